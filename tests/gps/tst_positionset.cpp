/*
 * Checks that two ways of constructing a GPSCoordinateSet agree: from the text
 * NumberText::positionText makes of two doubles, and from the doubles themselves. Both the
 * table-driven test and the random one pass each pair to compare(), which builds the two sets and
 * returns an empty string on agreement or a message that starts with the text. The tests share no
 * state, so they can run in any order.
 */
#include "app/gps/CoordinateFormatError.h"
#include "app/gps/GPSCoordinateSet.h"
#include "app/gps/NumberText.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <optional>
#include <random>

// The map builds a set from two reals; that set must be the set of their text, bit for bit,
// and must refuse exactly where the text is refused.
class TestPositionSet : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs this slot with sameAsTheText by the _data suffix and runs that test once per
    // row added here.
    void sameAsTheText_data();
    void sameAsTheText();
    void sameAsTheTextForRandomReals();

private:
    static QString compare(double lat, double lon);
};

namespace {
// Compares representations, not values: 0.0 and -0.0 count as different, while two NaNs with the
// same bits count as equal, the reverse of what == gives.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}
} // namespace

QString TestPositionSet::compare(double lat, double lon)
{
    const QString text = NumberText::positionText(lat, lon);
    // Optionals let a refused construction stay empty, so that the two outcomes can be compared
    // after both attempts. Only CoordinateFormatError counts as a refusal; another exception type
    // would leave compare().
    std::optional<GPSCoordinateSet> fromText;
    std::optional<GPSCoordinateSet> fromReals;
    try {
        fromText.emplace(text);
    } catch (const CoordinateFormatError &) {
    }
    try {
        fromReals.emplace(lat, lon);
    } catch (const CoordinateFormatError &) {
    }
    if (fromText.has_value() != fromReals.has_value())
        return QStringLiteral("%1: one refused, the other not").arg(text);
    // The check above has shown that both are filled or both empty, so testing one is enough
    // before dereferencing the two. A shared refusal is agreement.
    if (!fromText)
        return {};
    const GPSCoordinateSet &a = *fromText;
    const GPSCoordinateSet &b = *fromReals;
    const std::pair<const GPSCoordinate *, const GPSCoordinate *> halves[] = {{&a.getLat(), &b.getLat()}, {&a.getLong(), &b.getLong()}};
    for (const auto &[x, y] : halves) {
        if (!sameBits(x->getDeg(), y->getDeg()) || !sameBits(x->getDec(), y->getDec()) || !sameBits(x->getMin(), y->getMin())
            || !sameBits(x->getSec(), y->getSec()) || !sameBits(x->getWholeSec(), y->getWholeSec())
            || x->isNegative() != y->isNegative() || x->getDir() != y->getDir() || !sameBits(x->toDec(), y->toDec())
            || x->unparsed() != y->unparsed() || x->getType() != y->getType())
            return QStringLiteral("%1: the halves differ").arg(text);
    }
    // Equal halves don't settle this: the UTM values, zone, hemisphere and output strings are read
    // from the set itself.
    if (!sameBits(a.getUTMx(), b.getUTMx()) || !sameBits(a.getUTMy(), b.getUTMy()) || a.getZone() != b.getZone()
        || a.getHemi() != b.getHemi() || a.toDecString() != b.toDecString() || a.toGPSString() != b.toGPSString())
        return QStringLiteral("%1: the sets differ").arg(text);
    return {};
}

void TestPositionSet::sameAsTheText_data()
{
    // Column names and types must match the QFETCH lines in sameAsTheText.
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::newRow("in the park") << 60.4092939 << 14.7541715;
    QTest::newRow("full doubles") << 60.41234567891234 << 14.798765432198765;
    QTest::newRow("south and west") << -33.8688197 << -151.2092955;
    QTest::newRow("below one degree") << 0.5123 << -0.0456;
    // "refused" in a row name is only a label: the test passes whenever both constructors give the
    // same outcome.
    QTest::newRow("one decimal: refused") << 60.4 << 14.75;
    QTest::newRow("whole degrees: refused") << 60.0 << 15.0;
    QTest::newRow("tiny: an exponent") << 1e-7 << 14.75;
    QTest::newRow("tiny: an exponent with a point") << 60.41 << -3.25e-7;
    QTest::newRow("NaN") << qQNaN() << 14.75;
    QTest::newRow("infinity") << qInf() << 14.75;
    QTest::newRow("beyond the poles") << 123.456 << 14.75;
    QTest::newRow("three whole digits") << -179.99999999999997 << 999.9999999999999;
    QTest::newRow("four whole digits: refused") << 60.41 << 1000.25;
    QTest::newRow("sixteen decimals") << 0.1234567890123456 << 0.9999999999999999;
    QTest::newRow("past sixteen decimals") << 0.012345678901234568 << -0.00012345678901234567;
    QTest::newRow("smallest plain") << 1e-6 << -1.5e-6;
    QTest::newRow("negative zero: refused") << -0.0 << 14.75;
}

void TestPositionSet::sameAsTheText()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    const QString problem = compare(lat, lon);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestPositionSet::sameAsTheTextForRandomReals()
{
    // The fixed seed repeats the same engine sequence on every run. Draws depend on the branch
    // taken, so altering one branch shifts the values of later rounds.
    std::mt19937_64 rng(20261224);
    std::uniform_real_distribution<double> lat(-90, 90);
    std::uniform_real_distribution<double> lon(-180, 180);
    std::uniform_int_distribution<int> digits(2, 9);
    std::uniform_real_distribution<double> order(-7.5, 3.5);
    for (int i = 0; i < 200000; ++i) {
        double a = lat(rng);
        double b = lon(rng);
        // Also the short texts a receiver rounds its fixes to.
        if (i % 3 == 0) {
            // With 4 digits the scale is 10000, and 60.40929 becomes 60.4093.
            const double scale = std::pow(10.0, digits(rng));
            a = std::round(a * scale) / scale;
            b = std::round(b * scale) / scale;
        } else if (i % 3 == 1) {
            // Every order of magnitude the text can take, from exponents to four whole digits:
            // the fractions' lengths (from 2 past 16 digits) and the shapes that are refused.
            a = std::copysign(std::pow(10.0, order(rng)), a);
            // Magnitudes run from about 3.2e-8 to about 3162, with the sign of the earlier draw
            // kept. Rounds where i % 3 is 2 keep their full doubles.
            b = std::copysign(std::pow(10.0, order(rng)), b);
        }
        const QString problem = compare(a, b);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
}

// Supplies main(). The moc include after it is needed because the Q_OBJECT class is declared in a
// .cpp file.
QTEST_MAIN(TestPositionSet)
#include "tst_positionset.moc"
