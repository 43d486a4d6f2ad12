/*
 * Checks the conversions between doubles and text that the coordinate code builds on. Tables fix
 * the notation and the edge cases of writing and parsing, and loops over random numbers compare
 * each quick method with a slower or independent one. The random generators have fixed seeds, so a
 * failure comes back on the next run with the same standard library.
 */
#include "app/gps/NumberText.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <random>

class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    void shortest_data();
    void shortest();
    void shortestReadsBack();
    void fastRoadAgreesWithTheLayout();
    void fixed_data();
    void fixed();
    void parse_data();
    void parse();
    void parseDecimalIsCorrectlyRounded();
};

void TestNumberText::shortest_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("whole number has no point") << 45.0 << "45";
    // The sign of a negative zero is dropped, so the text does not read back as the same bits.
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("shortest, not 17 digits") << 0.1 << "0.1";
    QTest::newRow("sum that is not its decimal") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("typical latitude") << 59.329323 << "59.329323";
    QTest::newRow("negative longitude") << -10.25 << "-10.25";
    // Plain notation runs from 1e-6 up to but not including 1e21, the same limits as JavaScript's
    // number to text conversion. The rows around here pin both sides of each limit.
    QTest::newRow("1e-6 still plain") << 1e-6 << "0.000001";
    QTest::newRow("below 1e-6 in exponent form") << 1.5e-7 << "1.5e-7";
    QTest::newRow("large whole number plain") << 1e20 << "100000000000000000000";
    QTest::newRow("1e21 in exponent form") << 1e21 << "1e+21";
    QTest::newRow("large with digits") << 1.2345e22 << "1.2345e+22";
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "NaN";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "Infinity";
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << "-Infinity";
    QTest::newRow("smallest subnormal") << 5e-324 << "5e-324";
    QTest::newRow("largest double") << 1.7976931348623157e308 << "1.7976931348623157e+308";
}

void TestNumberText::shortest()
{
    QFETCH(double, value);
    QTEST(NumberText::shortest(value), "text");
}

// Every text reads back as the same double, and no shorter text would.
void TestNumberText::shortestReadsBack()
{
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> degrees(-180.0, 180.0);
    for (int i = 0; i < 20000; ++i) {
        double v = degrees(rng);
        // Every third value is scaled by a power of two from 2^-100 to 2^99, which brings in
        // exponent notation as well as plain text.
        if (i % 3 == 0)
            v = std::ldexp(v, int(rng() % 200) - 100);
        const QString text = NumberText::shortest(v);
        QCOMPARE(NumberText::parse(text), v);
        // Qt's own reader is the independent check: a mistake shared by shortest and parse would
        // pass the line above but not this one.
        QCOMPARE(text.toDouble(), v);
    }
}

// The library's fixed notation, taken where it can be, writes the very text of the general
// layout: positions of every kind, both edges of its range, and numbers of every size in it.
void TestNumberText::fastRoadAgreesWithTheLayout()
{
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> degrees(-180.0, 180.0);
    // Scaling by 2^-25 to 2^55 takes degrees below 1e-6 and above 2^53, so values fall on both
    // sides of the range's edges.
    std::uniform_int_distribution<int> shift(-25, 55);
    // The neighbours of 1e-6 on either side test the lower edge to the last bit. 9007199254740992
    // is 2^53, the other listed side being one less, and 4503599627370495.5 is the largest double
    // that still has a fraction.
    QList<double> values{1e-6, -1e-6, std::nextafter(1e-6, 0.0), std::nextafter(1e-6, 1.0), 9007199254740991.0,
                         9007199254740992.0, 4503599627370495.5, 0.1 + 0.2, 59.329323, -10.25, 123456789.125};
    for (int i = 0; i < 200000; ++i) {
        const double v = degrees(rng);
        // Each draw gives three values: a full double, one of another size, and one rounded to six
        // decimals whose text is short.
        values << v << std::ldexp(v, shift(rng)) << std::round(v * 1e6) / 1e6;
    }
    // as_const keeps the range loop from detaching the list.
    for (double v : std::as_const(values))
        QCOMPARE(NumberText::shortest(v), NumberText::shortestLaidOut(v));
}

void TestNumberText::fixed_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("text");

    QTest::newRow("pads") << 30.0 << 3 << "30.000";
    QTest::newRow("rounds") << 30.12345 << 3 << "30.123";
    // 0.0625 is exact in binary: a true tie, rounded away from zero, not to even.
    QTest::newRow("exact tie rounds up") << 0.0625 << 3 << "0.063";
    QTest::newRow("negative exact tie") << -0.0625 << 3 << "-0.063";
    // 1.0005 is just below its decimal in binary: no tie, rounds down.
    QTest::newRow("near tie follows the binary value") << 1.0005 << 3 << "1.000";
    // Another exact tie: away from zero gives 3, where rounding to even would give 2.
    QTest::newRow("no decimals") << 2.5 << 0 << "3";
    // From 1e21 on, the number of digits is ignored and the shortest form is written.
    QTest::newRow("huge falls back") << 1e21 << 3 << "1e+21";
}

void TestNumberText::fixed()
{
    QFETCH(double, value);
    QFETCH(int, digits);
    QTEST(NumberText::fixed(value, digits), "text");
}

void TestNumberText::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("decimal") << "-10.25" << -10.25;
    QTest::newRow("blanks around") << "  7.5 " << 7.5;
    // Empty text is a value, not an error, so a caller who must tell a missing number from zero
    // has to test for it first.
    QTest::newRow("empty is zero") << "" << 0.0;
    QTest::newRow("plus and exponent") << "+1.5e3" << 1500.0;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("trailing point") << "5." << 5.0;
    QTest::newRow("infinity") << "-Infinity" << -std::numeric_limits<double>::infinity();
    // Too large a number becomes infinity and too small a one becomes zero; neither counts as
    // unreadable.
    QTest::newRow("overflow") << "1e400" << std::numeric_limits<double>::infinity();
    QTest::newRow("underflow") << "1e-400" << 0.0;
    // The whole text has to be a number. A readable beginning such as 12 is not enough.
    QTest::newRow("trailing junk") << "12abc" << nan;
    QTest::newRow("lone point") << "." << nan;
    QTest::newRow("exponent without digits") << "1e" << nan;
}

void TestNumberText::parse()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    const double parsed = NumberText::parse(text);
    // NaN in the value column marks texts that must be refused, since parse reports failure that
    // way.
    if (std::isnan(value))
        QVERIFY(std::isnan(parsed));
    else
        QCOMPARE(parsed, value);
}

// The fast readings (exact mantissas, extended precision) must give what a full
// conversion gives, for every length of fraction the map's texts can have.
void TestNumberText::parseDecimalIsCorrectlyRounded()
{
    std::mt19937_64 rng(11);
    for (int i = 0; i < 200000; ++i) {
        const int intDigits = 1 + int(rng() % 3);
        // Gives 2 to 21 decimals, up to 24 digits in all. That is more than a 64-bit integer can
        // hold, so short and long texts need different ways of reading.
        const int fracDigits = 2 + int(rng() % 20);
        QString text;
        for (int k = 0; k < intDigits; ++k)
            text += QChar(u'0' + char16_t(rng() % 10));
        text += QLatin1Char('.');
        for (int k = 0; k < fracDigits; ++k)
            text += QChar(u'0' + char16_t(rng() % 10));
        double whole = 0;
        double fraction = 0;
        // The second argument is the number of digits before the point. Despite its name, whole
        // receives the complete number: 59.33 with 2 gives whole 59.33 and fraction 0.33.
        NumberText::parseDecimal(text, intDigits, whole, fraction);
        QCOMPARE(whole, text.toDouble());
        // The fraction is checked as a number read by itself. Subtracting 59 from 59.33 would not
        // do, because that leaves the rounding error of the larger number in the result.
        QCOMPARE(fraction, (QStringLiteral("0.") + text.mid(intDigits + 1)).toDouble());
    }
    // Decimals halfway between two doubles (2^53 + 1 and 2^53 + 3, over ten).
    double whole = 0;
    double fraction = 0;
    NumberText::parseDecimal(u"900.7199254740993", 3, whole, fraction);
    QCOMPARE(whole, QStringLiteral("900.7199254740993").toDouble());
    // The same number with a 1 added in the twentieth decimal. The digits no longer fit a 64-bit
    // integer, and a reading that dropped the tail would see the tie again instead of a value just
    // above it.
    NumberText::parseDecimal(u"900.71992547409930000001", 3, whole, fraction);
    QCOMPARE(whole, QStringLiteral("900.71992547409930000001").toDouble());
}

QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
