/*
 * Checks the conversion between degrees and UTM coordinates in both directions, together with the
 * splitting into degrees, minutes and seconds and the padding with zeros. Fixed positions pin the
 * forward conversion, and a round trip over a grid of latitudes and offsets pins the inverse
 * against it. Further tests fix the rules at the edges: the zone follows from the longitude alone,
 * a central meridian has easting 500000, and southern northings count down from 10000000.
 */
#include "app/gps/UTM.h"

#include <QtTest>

#include <cmath>

class TestUTM : public QObject
{
    Q_OBJECT

private slots:
    void dec2utm_data();
    void dec2utm();
    void roundTrip_data();
    void roundTrip();
    void centralMeridianHasFalseEasting();
    void zoneComesFromLongitudeAlone_data();
    void zoneComesFromLongitudeAlone();
    void justSouthOfEquator();
    void dec2dms_data();
    void dec2dms();
    void lz_data();
    void lz();
};

void TestUTM::dec2utm_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<int>("zone");
    QTest::addColumn<QString>("hemi");
    QTest::addColumn<double>("easting");
    QTest::addColumn<double>("northing");

    QTest::newRow("equator on a central meridian") << 0.0 << 3.0 << 31 << "N" << 500000.0 << 0.0;
    QTest::newRow("45N 10E") << 45.0 << 10.0 << 32 << "N" << 578815.303 << 4983436.768;
    // The southern northing is 10000000 less the distance to the equator: 10000000 - 3319206.223 =
    // 6680793.777.
    QTest::newRow("30S 20E") << -30.0 << 20.0 << 34 << "S" << 403549.847 << 6680793.777;
}

void TestUTM::dec2utm()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(int, zone);
    QFETCH(QString, hemi);
    QFETCH(double, easting);
    QFETCH(double, northing);

    const UTM::Position p = UTM::dec2utm(lat, lon);
    QCOMPARE(p.zone, zone);
    QCOMPARE(QString(p.hemisphere), hemi);
    // To the millimetre.
    QVERIFY2(std::fabs(p.easting - easting) < 0.0005, qPrintable(QString::number(p.easting, 'f', 4)));
    QVERIFY2(std::fabs(p.northing - northing) < 0.0005, qPrintable(QString::number(p.northing, 'f', 4)));
}

void TestUTM::roundTrip_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("offset"); // degrees east of the zone's central meridian

    const double lats[] = {-80.0, -61.3, -30.0, -0.0001, 0.0, 12.5, 45.0, 59.33, 72.1, 84.0};
    // An offset of 3.0 lies on the edge, which belongs to the next zone: for zone 1 the longitude
    // is -183 + 6 + 3 = -174, in zone 2.
    const double offsets[] = {-3.0, -1.7, 0.0, 0.4, 2.99, 3.0};
    for (double lat : lats)
        for (double off : offsets)
            QTest::addRow("lat %g off %g", lat, off) << lat << off;
}

// Forward then inverse returns the degrees, over the whole stated range, in both hemispheres.
void TestUTM::roundTrip()
{
    QFETCH(double, lat);
    QFETCH(double, offset);

    for (int zone : {1, 17, 33, 60}) {
        // The central meridian of a zone is -183 + 6 * zone, so 15 degrees for zone 33.
        const double lon = -183.0 + 6.0 * zone + offset;
        const UTM::Position p = UTM::dec2utm(lat, lon);
        UTM::Pair back{};
        // The zone must come from the position and not from the loop, because an offset of 3.0
        // moves the point into the next zone, up to 61 from zone 60.
        UTM::UTMXYToLatLon(p.easting, p.northing, p.zone, p.hemisphere == QLatin1Char('S'), back);
        // The inverse gives radians, latitude at index 0 and longitude at index 1.
        const double backLat = UTM::RadToDeg(back[0]);
        double backLon = UTM::RadToDeg(back[1]);
        // 1e-9 degrees of latitude is about a tenth of a millimetre on the ground.
        QVERIFY2(std::fabs(backLat - lat) < 1e-9, qPrintable(QString::number(backLat - lat)));
        QVERIFY2(std::fabs(backLon - lon) < 1e-9, qPrintable(QString::number(backLon - lon)));
    }
}

void TestUTM::centralMeridianHasFalseEasting()
{
    for (double lat : {-70.0, -12.0, 0.0, 33.3, 80.0}) {
        const UTM::Position p = UTM::dec2utm(lat, 15.0);
        QCOMPARE(p.zone, 33);
        QCOMPARE(p.easting, 500000.0);
    }
}

void TestUTM::zoneComesFromLongitudeAlone_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<int>("zone");

    QTest::newRow("-180") << 10.0 << -180.0 << 1;
    QTest::newRow("just below a zone edge") << 10.0 << 5.999999 << 31;
    // Zones are six degrees wide, counted from -180, and own their western edge: (6 + 180) / 6 =
    // 31 whole zones lie before it, so this is zone 32.
    QTest::newRow("on a zone edge") << 10.0 << 6.0 << 32;
    QTest::newRow("180 is zone 61") << 10.0 << 180.0 << 61;
    // No special zones (Norway, Svalbard) and no latitude limits.
    QTest::newRow("south-west Norway") << 60.0 << 4.0 << 31;
    QTest::newRow("Svalbard") << 78.0 << 10.0 << 32;
    QTest::newRow("beyond 84N") << 88.0 << 10.0 << 32;
}

void TestUTM::zoneComesFromLongitudeAlone()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(int, zone);
    const UTM::Position p = UTM::dec2utm(lat, lon);
    QCOMPARE(p.zone, zone);
    QVERIFY(std::isfinite(p.easting));
    QVERIFY(std::isfinite(p.northing));
    if (zone == 61) {
        // Zone 61's central meridian is 183 degrees: 180 lies three degrees west of it.
        QCOMPARE(UTM::RadToDeg(UTM::UTMCentralMeridian(61)), 183.0);
        QVERIFY(p.easting < 500000.0);
    }
}

void TestUTM::justSouthOfEquator()
{
    const UTM::Position p = UTM::dec2utm(-0.0001, 20.0);
    QCOMPARE(p.hemisphere, QLatin1Char('S'));
    QVERIFY(p.northing < 10000000.0);
    // 0.0001 degrees is about 11 metres, so the northing must lie a little below 10000000 and
    // within 20 metres of it.
    QVERIFY(p.northing > 10000000.0 - 20.0);
}

void TestUTM::dec2dms_data()
{
    QTest::addColumn<double>("v");
    QTest::addColumn<double>("d");
    QTest::addColumn<double>("m");
    QTest::addColumn<double>("s");

    QTest::newRow("45.5") << 45.5 << 45.0 << 30.0 << 0.0;
    // Only the degrees carry the sign: -13.25 is -14 degrees plus 0.75 of a degree, which is 45
    // minutes.
    QTest::newRow("negative floors towards minus infinity") << -13.25 << -14.0 << 45.0 << 0.0;
    // 0.265625 * 60 = 15.9375 minutes, and 0.9375 * 60 = 56.25 seconds, of which the fraction is
    // dropped.
    QTest::newRow("seconds") << 10.265625 << 10.0 << 15.0 << 56.0;
}

void TestUTM::dec2dms()
{
    QFETCH(double, v);
    const UTM::DMS r = UTM::dec2dms(v);
    QTEST(r.d, "d");
    QTEST(r.m, "m");
    QTEST(r.s, "s");
}

void TestUTM::lz_data()
{
    // The calls are made while the table is built, so one column can hold results from both
    // numbers and texts.
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("expected");

    QTest::newRow("number padded") << UTM::lz(7, 2) << "07";
    // The width counts the whole text with its point and decimals: "2.196" has five characters and
    // gets one zero.
    QTest::newRow("text padded") << UTM::lz(QStringLiteral("2.196"), 6) << "02.196";
    QTest::newRow("never shortened") << UTM::lz(123, 2) << "123";
    QTest::newRow("fraction number") << UTM::lz(2.5, 4) << "02.5";
}

void TestUTM::lz()
{
    QFETCH(QString, result);
    QFETCH(QString, expected);
    QCOMPARE(result, expected);
}

QTEST_APPLESS_MAIN(TestUTM)
#include "tst_utm.moc"
