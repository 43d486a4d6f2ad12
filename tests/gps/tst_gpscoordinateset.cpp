/*
 * Checks a latitude and longitude pair from its text through to the distance between two such
 * pairs. Qt Test calls a function ending in _data first, then runs its partner once per row, which
 * fetches the columns by name. The sets are built from strings here, and the halves, the UTM
 * values and the cartesian point are then read back from them. The distance cases take two sets
 * and compare ellipsoid, sphere and straight-line results with fixed numbers. No state passes
 * between the tests, so their order does not matter.
 */
#include "app/gps/CoordinateFormatError.h"
#include "app/gps/GPSCoordinateSet.h"
#include "app/gps/NumberText.h"

#include <QtTest>

#include <cmath>

class TestGPSCoordinateSet : public QObject
{
    Q_OBJECT

private slots:
    void splitsPairs_data();
    void splitsPairs();
    void rejects_data();
    void rejects();
    void mapPositionText();
    void utmAndRect();
    void isValid_data();
    void isValid();
    void sortKeys();
    void addGPSMovesBothAndKeepsUTM();
    void deg2radTakesText();

    void distances_data();
    void distances();
    void azimuths();
    void sameDegreeMinuteTextIsZero();
    void longerThanQuarterCircle();
    void bothOnEquator_data();
    void bothOnEquator();
    void nearlyAntipodalGivesUpHonestly();
    void identicalPointsGreatCircleIsZero();
};

void TestGPSCoordinateSet::splitsPairs_data()
{
    // Expected values are signed decimal degrees, south and west negative. A text in degrees,
    // minutes and seconds is worked out by hand: 45 30 00 is 45 + 30/60 = 45.5, and 10 15 00 is 10
    // + 15/60 = 10.25.
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");

    QTest::newRow("decimal pair") << "45.50 10.25" << 45.5 << 10.25;
    QTest::newRow("negative decimal pair") << "-33.8688 -151.2093" << -33.8688 << -151.2093;
    QTest::newRow("decimal pair with letters") << "N 59.3293, E 18.0686" << 59.3293 << 18.0686;
    QTest::newRow("letters before both") << "N45 30 00 W10 15 00" << 45.5 << -10.25;
    // Middle marker with a trailing one: the middle belongs to the latitude.
    QTest::newRow("middle and trailing markers") << "45 30 00 S 10 15 00 W" << -45.5 << -10.25;
    // The W could close the first half or open the second. With no letter at the end of the text
    // it opens the longitude, so the latitude stays at +45.5 and the longitude becomes -10.25.
    QTest::newRow("middle marker only") << "45 30 00 W10 15 00" << 45.5 << -10.25;
    QTest::newRow("leading marker only") << "S45 30 00 10 15 00" << -45.5 << 10.25;
    QTest::newRow("no markers") << "45 30 00 10 15 00" << 45.5 << 10.25;
    QTest::newRow("minus markers") << "-45 30 00 -10 15 00" << -45.5 << -10.25;
    // Text copied from a web page: the entity must not be taken as part of a number, and the line
    // break may separate the halves.
    QTest::newRow("line break and degree entity")
        << "N 45&deg; 30 00\r\nE 10 15 00" << 45.5 << 10.25;
}

void TestGPSCoordinateSet::splitsPairs()
{
    QFETCH(QString, text);
    QFETCH(double, lat);
    QFETCH(double, lon);
    const GPSCoordinateSet set(text);
    // The tolerance allows for rounding when minutes and seconds are divided and added; on failure
    // the message shows both values as read.
    QVERIFY2(std::fabs(set.getLat().toDec() - lat) < 1e-12, qPrintable(set.toDecString()));
    QVERIFY2(std::fabs(set.getLong().toDec() - lon) < 1e-12, qPrintable(set.toDecString()));
    QCOMPARE(set.getLat().getType(), QStringLiteral("lat"));
    QCOMPARE(set.getLong().getType(), QStringLiteral("lon"));
}

void TestGPSCoordinateSet::rejects_data()
{
    QTest::addColumn<QString>("text");
    // One decimal is too few for the latitude, which is why the other texts in these tests write
    // whole degrees as 45.00 and not 45 or 45.0.
    QTest::newRow("one decimal on the latitude") << "45.5 10.25";
    QTest::newRow("exponent notation") << "1e-7 10.25";
    QTest::newRow("one number") << "45.123";
    QTest::newRow("empty") << "";
}

void TestGPSCoordinateSet::rejects()
{
    QFETCH(QString, text);
    // The braces matter. The macro places its argument as a statement, and GPSCoordinateSet(text);
    // would declare a new variable called text instead of building a set from the string.
    QVERIFY_THROWS_EXCEPTION(CoordinateFormatError, GPSCoordinateSet{text});
}

// The text the map forms from a position: number texts joined by one blank.
void TestGPSCoordinateSet::mapPositionText()
{
    const double lat = 59.329323;
    const double lon = -18.068581;
    const GPSCoordinateSet set(NumberText::shortest(lat) + QLatin1Char(' ') + NumberText::shortest(lon));
    QCOMPARE(set.getLat().toDec(), 59.0 + 0.329323);
    QCOMPARE(set.getLong().toDec(), -(18.0 + 0.068581));
    // The blank between the numbers stays with the latitude's own text, so joining the two
    // unparsed halves gives back the whole input.
    QCOMPARE(set.getLat().unparsed(), QStringLiteral("59.329323 "));
    QCOMPARE(set.getLong().unparsed(), QStringLiteral("-18.068581"));
    // UTM zones are 6 degrees wide and counted from 180 west: (-18.068581 + 180) / 6 is about
    // 26.99, so 26 whole zones lie to the west and this is number 27.
    QCOMPARE(set.getZone(), 27);
}

void TestGPSCoordinateSet::utmAndRect()
{
    const GPSCoordinateSet set(QStringLiteral("45.00 10.00"));
    QCOMPARE(set.getZone(), 32);
    QCOMPARE(set.getHemi(), QStringLiteral("N"));
    // Zone 32 has its central meridian at 9 east, which carries the easting 500000. A longitude of
    // 10 lies east of it, hence an easting above that. The tolerance is half a millimetre.
    QVERIFY(std::fabs(set.getUTMx() - 578815.303) < 0.0005);
    QVERIFY(std::fabs(set.getUTMy() - 4983436.768) < 0.0005);
    // The text rounds to whole metres and does not cut off: 4983436.768 becomes 4983437, while
    // 578815.303 becomes 578815.
    QCOMPARE(set.toUTMString(), QStringLiteral("N32 578815 4983437"));
    QCOMPARE(set.getAltitude(), 0.0);
    // The cartesian point lies on the ellipsoid's surface.
    const double a = 6378137.0, f = 1 / 298.25722356, b = a * (1 - f);
    // Distance from the earth's axis. With altitude 0 the point must satisfy r²/a² + z²/b² = 1,
    // which tests all three coordinates together without fixed numbers for them.
    const double r = std::hypot(set.getRectX(), set.getRectY());
    QVERIFY(std::fabs(r * r / (a * a) + set.getRectZ() * set.getRectZ() / (b * b) - 1.0) < 1e-12);
    QCOMPARE(set.toRectString(), NumberText::shortest(set.getRectX()) + ", "
                                     + NumberText::shortest(set.getRectY()) + ", "
                                     + NumberText::shortest(set.getRectZ()));

    // South of the equator UTM adds 10000000 to the northing so that it stays positive: 6680794
    // means 3319206 metres south. The easting is below 500000 because 20 east lies west of zone
    // 34's central meridian, 21 east.
    const GPSCoordinateSet south(QStringLiteral("-30.00 20.00"));
    QCOMPARE(south.getHemi(), QStringLiteral("S"));
    QCOMPARE(south.toUTMString(), QStringLiteral("S34 403550 6680794"));
}

void TestGPSCoordinateSet::isValid_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // Zero in both halves stands for no position. One zero is not enough, as the equator row below
    // shows.
    QTest::newRow("null position") << "0.00 0.00" << false;
    QTest::newRow("ordinary") << "45.00 10.00" << true;
    // The values only cancel out; the position is real.
    QTest::newRow("10N 10W") << "10.00 -10.00" << true;
    QTest::newRow("on the equator") << "0.00 10.00" << true;
}

void TestGPSCoordinateSet::isValid()
{
    QFETCH(QString, text);
    QTEST(GPSCoordinateSet(text).isValid(), "valid");
}

void TestGPSCoordinateSet::sortKeys()
{
    GPSCoordinateSet a(QStringLiteral("45.00 10.00"));
    GPSCoordinateSet b(QStringLiteral("46.00 11.00"));
    // A new set starts with key 0, so sets compare as equal until a key is given, however far
    // apart their positions are.
    QCOMPARE(a.getSortKey(), 0.0);
    QCOMPARE(GPSCoordinateSet::compareBySortKey(a, b), 0);
    QCOMPARE(a.setSortKey(2.5), 2.5);
    // The order comes from the keys alone, 2.5 against 0, although a lies south and west of b.
    QCOMPARE(GPSCoordinateSet::compareBySortKey(a, b), 1);
    QCOMPARE(GPSCoordinateSet::compareBySortKey(b, a), -1);
}

void TestGPSCoordinateSet::addGPSMovesBothAndKeepsUTM()
{
    GPSCoordinateSet set(QStringLiteral("N45 30 00 E10 15 00"));
    const double x = set.getUTMx();
    const double rectZ = set.getRectZ();
    // Arguments are degrees and minutes for the latitude, then for the longitude, each with its
    // own sign: 45 30 + 0 15 = 45 45, and 10 15 + 1 00 - 0 15 = 11 00.
    set.addGPS(0, 15, 1, -15);
    QCOMPARE(set.toGPSString(), QStringLiteral("N 45 45.000  E 11 00.000"));
    QCOMPARE(set.getUTMx(), x);
    // The cartesian point follows the move while the UTM values above keep the old position. Going
    // north raises z, so a stale point would fail here.
    QVERIFY(set.getRectZ() > rectZ);

    // A failing half leaves both as they were.
    QVERIFY_THROWS_EXCEPTION(CoordinateFormatError, set.addGPS(1, 0, 0, std::nan("")));
    // The latitude step of one degree was valid by itself. Had it been applied before the
    // longitude failed, this would read N 46 45.000.
    QCOMPARE(set.toGPSString(), QStringLiteral("N 45 45.000  E 11 00.000"));
}

void TestGPSCoordinateSet::deg2radTakesText()
{
    QCOMPARE(GPSCoordinateSet::deg2rad(QStringLiteral("-45")), -3.141592653589793 / 4);
    QCOMPARE(GPSCoordinateSet::deg2rad(180.0), 3.141592653589793);
}

void TestGPSCoordinateSet::distances_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("expected");

    // The ellipsoid result in kilometres is the base for the next two rows: 135.869091 / 1.609344
    // = 84.4251 miles and 135.869091 / 1.852 = 73.3634 nautical miles.
    QTest::newRow("vincenty K") << "vincenty" << "K" << 135.869091;
    // The unit m gives statute miles, not metres.
    QTest::newRow("vincenty default is miles") << "vincenty" << "m" << 84.4251;
    QTest::newRow("vincenty NM, lower case") << "vincenty" << "nm" << 73.3634;
    QTest::newRow("great circle K") << "gc" << "K" << 135.7796;
    QTest::newRow("great circle N") << "gc" << "N" << 73.2665;
    // The straight line cuts through the earth, so it must come out slightly shorter than the
    // 135.8691 km along the ellipsoid.
    QTest::newRow("straight line K") << "3d" << "K" << 135.8665;
}

void TestGPSCoordinateSet::distances()
{
    QFETCH(QString, kind);
    QFETCH(QString, unit);
    QFETCH(double, expected);

    const GPSCoordinateSet here(QStringLiteral("45.00 10.00"));
    const GPSCoordinateSet there(QStringLiteral("46.00 11.00"));
    double got = 0;
    if (kind == QLatin1String("vincenty"))
        got = here.distance(there, unit).distance;
    else if (kind == QLatin1String("gc"))
        got = here.gcDistance(there, unit);
    else
        got = here.distance3D(there, unit);
    // Half a unit in the fourth decimal, the precision to which most of the expected numbers are
    // written.
    QVERIFY2(std::fabs(got - expected) < 5e-5, qPrintable(QString::number(got, 'f', 6)));
}

void TestGPSCoordinateSet::azimuths()
{
    const GPSCoordinateSet here(QStringLiteral("45.00 10.00"));
    const GPSCoordinateSet there(QStringLiteral("46.00 11.00"));
    const GeodesicDistance d = here.vincentyDistance(there, QStringLiteral("K"));
    QVERIFY(d.converged);
    QVERIFY2(std::fabs(d.forward - 34.7604) < 5e-5, qPrintable(QString::number(d.forward, 'f', 6)));
    // The bearing from the far point back. It is not simply 34.7604 + 180 = 214.7604, because
    // meridians converge: one degree of longitude near latitude 45.5 turns the bearing by about
    // sin(45.5°) = 0.7133 degrees more.
    QVERIFY2(std::fabs(d.reverse - 215.4737) < 5e-5, qPrintable(QString::number(d.reverse, 'f', 6)));
    // Compared in metres, so the kilometre result has to hold to half a millimetre.
    QVERIFY(std::fabs(d.distance * 1000 - 135869.091) < 0.0005);
}

void TestGPSCoordinateSet::sameDegreeMinuteTextIsZero()
{
    // 0.0004 minutes apart: the same text to three decimals of a minute.
    const GPSCoordinateSet a(QStringLiteral("45.50 10.25"));
    const GPSCoordinateSet b(QStringLiteral("45.5000066 10.25"));
    // These two checks secure the premise: equal texts but different values. Without the second,
    // the zero distance would prove nothing.
    QCOMPARE(a.toGPSString(), b.toGPSString());
    QVERIFY(a.getLat().toDec() != b.getLat().toDec());
    const GeodesicDistance d = a.distance(b, QStringLiteral("K"));
    // The points are about 0.7 metres apart, yet the result is exactly zero, since equality is
    // decided on the degree and minute text. Both bearings are then 0 as well.
    QCOMPARE(d.distance, 0.0);
    QCOMPARE(d.forward, 0.0);
    QCOMPARE(d.reverse, 0.0);
}

void TestGPSCoordinateSet::longerThanQuarterCircle()
{
    const GPSCoordinateSet a(QStringLiteral("10.00 0.00"));
    const GPSCoordinateSet b(QStringLiteral("-10.00 150.00"));
    // The two points are about 150 degrees of arc apart. An angle taken from its sine alone would
    // fold back to about 30 degrees and give a far shorter distance.
    const GeodesicDistance d = a.distance(b, QStringLiteral("K"));
    QVERIFY(d.converged);
    QVERIFY2(std::fabs(d.distance - 16748) < 1.0, qPrintable(QString::number(d.distance)));
}

void TestGPSCoordinateSet::bothOnEquator_data()
{
    QTest::addColumn<double>("lon2");
    QTest::newRow("short") << 1.0;
    QTest::newRow("a quarter") << 90.0;
    // Going west must give the same kind of arc length but a forward bearing of 270 instead of 90.
    QTest::newRow("westwards") << -45.0;
}

// Along the equator the distance is the arc of the equatorial circle.
void TestGPSCoordinateSet::bothOnEquator()
{
    QFETCH(double, lon2);
    const GPSCoordinateSet a(QStringLiteral("0.00 0.00"));
    // Two fixed decimals keep the usual form, as in 0.00 1.00; the shortest text would write 1
    // without a point.
    const GPSCoordinateSet b(QStringLiteral("0.00 ") + NumberText::fixed(lon2, 2));
    const GeodesicDistance d = a.distance(b, QStringLiteral("K"));
    // Vincenty's formula divides by the squared cosine of the path's azimuth at the equator. That
    // is zero for a path along the equator, so this case needs its own treatment to avoid NaN.
    QVERIFY(d.converged);
    // For one degree this is 6378137 * pi / 180 / 1000, about 111.319 km. The result may differ by
    // a millimetre.
    const double arcKm = 6378137.0 * std::fabs(lon2) * 3.141592653589793 / 180.0 / 1000.0;
    QVERIFY2(std::fabs(d.distance - arcKm) < 1e-6, qPrintable(QString::number(d.distance, 'f', 9)));
    QCOMPARE(d.forward, lon2 > 0 ? 90.0 : 270.0);
}

void TestGPSCoordinateSet::nearlyAntipodalGivesUpHonestly()
{
    const GPSCoordinateSet a(QStringLiteral("0.00 0.00"));
    // The point opposite 0, 0 is 0, 180. This one lies half a degree north and 0.3 degrees short
    // of it, where Vincenty's iteration does not settle.
    const GPSCoordinateSet b(QStringLiteral("0.50 179.70"));
    const GeodesicDistance d = a.distance(b, QStringLiteral("K"));
    QVERIFY(!d.converged);
    // NaN in all three values keeps a caller who ignores the converged flag from using the last
    // iterate as a real distance.
    QVERIFY(std::isnan(d.distance));
    QVERIFY(std::isnan(d.forward));
    QVERIFY(std::isnan(d.reverse));
}

void TestGPSCoordinateSet::identicalPointsGreatCircleIsZero()
{
    // The cosine rounds above 1 for these; without clamping the arc cosine is NaN.
    for (const char *text : {"-50.06 -14.46", "73.16 -102.76", "-1.83 -168.41", "45.00 10.00"}) {
        const GPSCoordinateSet a{QString::fromLatin1(text)};
        const double d = a.gcDistance(a, QStringLiteral("K"));
        // NaN fails the first comparison, so it is caught too. The upper limit is a metre and not
        // zero because a cosine rounded just below 1 gives an angle of about 1.5e-8, which is some
        // 10 centimetres on the earth.
        QVERIFY2(d >= 0.0 && d < 1e-3, text);
    }
}

// No application object is created for these tests. The include below must stay after the class,
// because it holds the meta-object code that Q_OBJECT needs for a class defined in a source file.
QTEST_APPLESS_MAIN(TestGPSCoordinateSet)
#include "tst_gpscoordinateset.moc"
