/*
 * Checks how GPSCoordinate reads text, formats it and moves, going only through its public
 * methods. Qt Test runs a slot ending in _data before the test of the same name, then calls that
 * test once per row. A row's values must therefore follow the order and types of its addColumn
 * calls, and the names fetched must match the column names. The tests share no state, so they can
 * run alone or in any order.
 */
#include "app/gps/CoordinateFormatError.h"
#include "app/gps/GPSCoordinate.h"

#include <QtTest>

#include <cmath>

// Qt Test finds tests by looking up private slots through the meta-object, so a test function that
// isn't declared under private slots never runs.
class TestGPSCoordinate : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void rejects_data();
    void rejects();
    void failedParseKeepsPreviousValue();
    void formats_data();
    void formats();
    void keepsUnparsedText();
    void convertDDD();
    void addGPS_data();
    void addGPS();
    void formGPSKeepsHemisphere();
    void moveRejectsNonFinite();
};

void TestGPSCoordinate::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("dir");
    // Whole minutes only; the remainder goes to wholeSec, so 30.5 minutes are listed as 30 and 30.
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("wholeSec");

    QTest::newRow("seconds form") << "N 45 30 00" << "lat" << 45.5 << "N" << 30.0 << 0.0;
    QTest::newRow("decimal minutes after a point")
        << "N 45 30.5" << "lat" << 45.0 + 30.5 / 60.0 << "N" << 30.0 << 30.0;
    // Three digits count as thousandths of a minute, not seconds: 500 gives 30.5 minutes.
    QTest::newRow("three digits are a fraction")
        << "N 45 30 500" << "lat" << 45.0 + 30.5 / 60.0 << "N" << 30.0 << 30.0;
    // Two digits are seconds only below 60. Here 75 becomes 0.75 minutes, which is 45 seconds.
    QTest::newRow("60 or more is a fraction")
        << "45 30 75" << "lat" << 45.0 + 30.75 / 60.0 << "N" << 30.0 << 45.0;
    // A letter touching the last digit sets the hemisphere and the sign; after a blank, as in the
    // next row, it is dropped and the value stays north.
    QTest::newRow("trailing letter right after the digits") << "45 30 00S" << "lat" << -45.5 << "S" << 30.0 << 0.0;
    QTest::newRow("trailing letter after a blank is ignored") << "45 30 00 S" << "lat" << 45.5 << "N" << 30.0 << 0.0;
    QTest::newRow("leading zeros of degrees") << "E 010 15 00" << "lon" << 10.25 << "E" << 15.0 << 0.0;
    QTest::newRow("lower-case letter") << "s 12 30 00" << "lat" << -12.5 << "S" << 30.0 << 0.0;
    // The minus sign fixes only the sign; the type chooses the letter, so the same text gives W
    // here and S in the next row.
    QTest::newRow("decimal, minus on a longitude") << "-10.25" << "lon" << -10.25 << "W" << 15.0 << 0.0;
    QTest::newRow("decimal, minus on a latitude") << "-10.25" << "lat" << -10.25 << "S" << 15.0 << 0.0;
    QTest::newRow("decimal, plus") << "+10.25" << "lon" << 10.25 << "E" << 15.0 << 0.0;
    // 0.0625 degrees are 3.75 minutes, hence 3 minutes and 45 seconds.
    QTest::newRow("decimal with letter and blanks") << "W 018.0625" << "lon" << -18.0625 << "W" << 3.0 << 45.0;
    QTest::newRow("map half with trailing blank") << "59.329323 " << "lat" << 59.329323 << "N" << 19.0 << 45.0;
    // No check that the letter fits the type.
    QTest::newRow("E on a latitude reads N") << "E 10.50" << "lat" << 10.5 << "N" << 30.0 << 0.0;
    QTest::newRow("N on a longitude reads E") << "N 10.50" << "lon" << 10.5 << "E" << 30.0 << 0.0;
    QTest::newRow("W on a latitude stays W") << "W 10.50" << "lat" << -10.5 << "W" << 30.0 << 0.0;
    QTest::newRow("degree sign and quotes") << "N 59\u00b0 19' 45\"" << "lat" << 59.0 + 19.0 / 60 + 45.0 / 3600
                                            << "N" << 19.0 << 45.0;
}

void TestGPSCoordinate::parse()
{
    QFETCH(QString, text);
    QFETCH(QString, type);
    QFETCH(double, value);
    QFETCH(QString, dir);
    QFETCH(double, min);
    QFETCH(double, wholeSec);

    const GPSCoordinate c(text, type);
    // The negated form would let NaN through; as written, NaN fails because it is not below the
    // tolerance. The message prints 17 digits, enough to tell any two doubles apart.
    QVERIFY2(std::fabs(c.toDec() - value) < 1e-12, qPrintable(QString::number(c.toDec(), 'g', 17)));
    QCOMPARE(c.getDir(), dir);
    // A positive value has an empty sign, not a plus.
    QCOMPARE(c.getSign(), value < 0 ? QStringLiteral("-") : QString());
    QCOMPARE(c.getMin(), min);
    QCOMPARE(c.getWholeSec(), wholeSec);
    // getSec is the fraction left after the whole seconds, so it must stay below 1.
    QVERIFY(c.getSec() >= 0.0 && c.getSec() < 1.0);
}

void TestGPSCoordinate::rejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    // Two decimals are accepted elsewhere, as in 5.25, but one is not.
    QTest::newRow("one decimal") << "45.5";
    QTest::newRow("whole degrees and minutes only") << "N 45 30";
    QTest::newRow("exponent notation") << "1e-7";
    QTest::newRow("words") << "north";
}

void TestGPSCoordinate::rejects()
{
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(CoordinateFormatError, GPSCoordinate(text, QStringLiteral("lat")));
}

void TestGPSCoordinate::failedParseKeepsPreviousValue()
{
    GPSCoordinate c(QStringLiteral("S 12 30 00"));
    // Passing lon while the object holds lat exposes a parse that stores the type before the text
    // has proved valid.
    QVERIFY_THROWS_EXCEPTION(CoordinateFormatError, c.parse(QStringLiteral("garbage"), QStringLiteral("lon")));
    QCOMPARE(c.toDec(), -12.5);
    QCOMPARE(c.getType(), QStringLiteral("lat"));
    QCOMPARE(c.unparsed(), QStringLiteral("S 12 30 00"));
}

void TestGPSCoordinate::formats_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("decString");
    QTest::addColumn<QString>("gpsString");
    QTest::addColumn<QString>("dmsString");

    QTest::newRow("western longitude") << "-10.25" << "lon" << "-10.25" << "W 10 15.000" << "W10 15 00";
    QTest::newRow("degrees not padded") << "5.25" << "lat" << "5.25" << "N 5 15.000" << "N5 15 00";
    // The minutes field is six characters wide including the point, so 5.5 is written as 05.500.
    QTest::newRow("minutes padded to six") << "N 45 05 30" << "lat" << "45.09166666666667"
                                           << "N 45 05.500" << "N45 05 30";
    QTest::newRow("whole degrees") << "N 45 00 00" << "lat" << "45" << "N 45 00.000" << "N45 00 00";
}

void TestGPSCoordinate::formats()
{
    QFETCH(QString, text);
    QFETCH(QString, type);
    const GPSCoordinate c(text, type);
    QTEST(c.toDecString(), "decString");
    QTEST(c.toGPSString(), "gpsString");
    QTEST(c.toDMSString(), "dmsString");
}

void TestGPSCoordinate::keepsUnparsedText()
{
    const GPSCoordinate c(QStringLiteral("N 45 30 00"));
    QCOMPARE(c.cset().value(QStringLiteral("unparsed")).toString(), QStringLiteral("N 45 30 00"));
}

void TestGPSCoordinate::convertDDD()
{
    // 45 seconds are 0.75 minutes, and 19.75 minutes are about 0.32917 degrees.
    QCOMPARE(GPSCoordinate::convertDDD(59, 19, 45), 59.0 + (19.0 + 45.0 / 60.0) / 60.0);
}

void TestGPSCoordinate::addGPS_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<double>("d");
    QTest::addColumn<double>("m");
    QTest::addColumn<QString>("gpsString");

    QTest::newRow("within the degree") << "N 45 30 00" << 0.0 << 29.5 << "N 45 59.500";
    QTest::newRow("carries into the next degree") << "N 45 30 00" << 0.0 << 31.25 << "N 46 01.250";
    // Whole minutes would be written without a fraction and the text would not parse.
    QTest::newRow("exactly 60 minutes carries") << "N 45 30 00" << 0.0 << 30.0 << "N 46 00.000";
    QTest::newRow("whole minutes") << "N 45 30 00" << 0.0 << -10.0 << "N 45 20.000";
    // The sum, 59.9999999, is below 60 but rounds to 60.000 at three decimals, so the carry has to
    // take rounding into account.
    QTest::newRow("rounds up to 60") << "N 45 30 00" << 0.0 << 29.9999999 << "N 46 00.000";
    QTest::newRow("borrows from the degree") << "N 45 30 00" << 0.0 << -31.0 << "N 44 59.000";
    QTest::newRow("many minutes") << "N 45 30 00" << 0.0 << 150.0 << "N 48 00.000";
    QTest::newRow("degrees and minutes") << "E 10 15 00" << 2.0 << 1.5 << "E 12 16.500";
    // Offsets apply to the distance from the equator or prime meridian, not to the signed value,
    // so a positive one moves a southern point south.
    QTest::newRow("south moves further south") << "S 12 30 00" << 1.0 << 0.0 << "S 13 30.000";
    // 0.5 minus 1 degree is -0.5, which flips the letter and leaves 30 minutes as the magnitude.
    QTest::newRow("crosses the equator") << "N 0 30 00" << -1.0 << 0.0 << "S 0 30.000";
    QTest::newRow("crosses the prime meridian") << "E 0 10 00" << 0.0 << -25.0 << "W 0 15.000";
}

void TestGPSCoordinate::addGPS()
{
    QFETCH(QString, start);
    QFETCH(double, d);
    QFETCH(double, m);
    // The type must suit the letter, because an E on a latitude would be read as N.
    const QString type = start.startsWith(QLatin1Char('E')) || start.startsWith(QLatin1Char('W'))
        ? QStringLiteral("lon")
        : QStringLiteral("lat");
    GPSCoordinate c(start, type);
    c.addGPS(d, m);
    QTEST(c.toGPSString(), "gpsString");
    QCOMPARE(c.getType(), type);
}

void TestGPSCoordinate::formGPSKeepsHemisphere()
{
    GPSCoordinate c(QStringLiteral("-10.25"), QStringLiteral("lon"));
    // The third argument is a fraction of a minute, giving 4.125 minutes. No sign is passed, so W
    // must come from the earlier value.
    c.formGPS(18, 4, 0.125);
    QCOMPARE(c.toGPSString(), QStringLiteral("W 18 04.125"));
    QCOMPARE(c.toDec(), -(18.0 + 4.125 / 60.0));
}

void TestGPSCoordinate::moveRejectsNonFinite()
{
    GPSCoordinate c(QStringLiteral("N 45 30 00"));
    // The throw must come before anything is stored, as the next check expects the old position.
    QVERIFY_THROWS_EXCEPTION(CoordinateFormatError, c.addGPS(0, std::nan("")));
    QCOMPARE(c.toGPSString(), QStringLiteral("N 45 30.000"));
}

// Runs without an application object, so a test added here can't rely on an event loop. The moc
// include has to follow because the Q_OBJECT class is defined in a source file.
QTEST_APPLESS_MAIN(TestGPSCoordinate)
#include "tst_gpscoordinate.moc"
