#include "app/gps/Sweref99TM.h"
#include "app/gps/UTM.h"

#include <QtTest>

#include <cmath>

// SWEREF 99 TM on GRS 80, worked by the UTM series with that ellipsoid.
class TestSweref99TM : public QObject
{
    Q_OBJECT
private slots:
    void againstReference_data();
    void againstReference();
    void roundTrip_data();
    void roundTrip();
    void notTheWgs84Grid();
    void nanStaysNan();
};

void TestSweref99TM::againstReference_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("northing");
    QTest::addColumn<double>("easting");
    QTest::addColumn<double>("tolerance");
    // Worked by an independent transverse Mercator (Poder/Engsager's exact series, PROJ's
    // tmerc on GRS 80 with the grid's constants) to a tenth of a millimetre, from the park to
    // the corners of Sweden, where the series is furthest from its central meridian.
    QTest::newRow("the park") << 60.4185 << 14.77 << 6698042.17515 << 487333.52425 << 0.001;
    QTest::newRow("on the central meridian") << 63.0 << 15.0 << 6985589.21496 << 500000.0 << 0.001;
    QTest::newRow("south-west, Skåne") << 55.0 << 12.0 << 6098907.82501 << 308124.36786 << 0.001;
    QTest::newRow("west of the zone, Öresund") << 55.4 << 11.0 << 6146585.95042 << 246750.74845 << 0.001;
    QTest::newRow("Västergötland") << 58.5 << 13.0 << 6486113.68026 << 383444.72528 << 0.001;
    QTest::newRow("Småland") << 56.0 << 16.5 << 6207094.86870 << 593547.72429 << 0.001;
    QTest::newRow("Norrbotten") << 67.0 << 20.0 << 7440136.00937 << 717819.82541 << 0.001;
    QTest::newRow("north-east, Treriksröset way") << 69.0 << 24.0 << 7680742.08687 << 858846.04317 << 0.001;
    QTest::newRow("east of the zone, Haparanda") << 65.8 << 24.1 << 7327768.60921 << 915084.45065 << 0.001;
    // Published for Stockholm Central Station, to the metre.
    QTest::newRow("Stockholm C, published") << 59.330231 << 18.059196 << 6580822.0 << 674032.0 << 0.5;
}

void TestSweref99TM::againstReference()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(double, northing);
    QFETCH(double, easting);
    QFETCH(double, tolerance);
    const Sweref99TM::GridPoint grid = Sweref99TM::fromLatLon(latitude, longitude);
    QVERIFY2(std::abs(grid.northing - northing) <= tolerance,
             qPrintable(QStringLiteral("northing %1, expected %2").arg(grid.northing, 0, 'f', 4).arg(northing, 0, 'f', 4)));
    QVERIFY2(std::abs(grid.easting - easting) <= tolerance,
             qPrintable(QStringLiteral("easting %1, expected %2").arg(grid.easting, 0, 'f', 4).arg(easting, 0, 'f', 4)));
}

void TestSweref99TM::roundTrip_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("metres"); // how far the way back may land on the ground
    QTest::newRow("park") << 60.41 << 14.78 << 0.001;
    QTest::newRow("far west") << 55.3 << 10.9 << 0.001;
    QTest::newRow("far north") << 69.06 << 20.5 << 0.001;
    // The inverse series in powers of the distance from the meridian: 9° east it comes back
    // 1.7 cm off. Only the forward way is shown to the visitor.
    QTest::newRow("far east") << 65.9 << 24.2 << 0.02;
}

void TestSweref99TM::roundTrip()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(double, metres);
    const Sweref99TM::GridPoint grid = Sweref99TM::fromLatLon(latitude, longitude);
    const Sweref99TM::Geodetic back = Sweref99TM::toLatLon(grid.northing, grid.easting);
    const double degree = 111320.0; // metres, near enough for a tolerance
    const double north = (back.latitude - latitude) * degree;
    const double east = (back.longitude - longitude) * degree * std::cos(latitude * M_PI / 180);
    QVERIFY2(std::hypot(north, east) <= metres,
             qPrintable(QStringLiteral("%1 m off").arg(std::hypot(north, east))));
}

void TestSweref99TM::notTheWgs84Grid()
{
    // Same central meridian as UTM zone 33, but GRS 80's polar radius is 0.14 mm longer than
    // the rounded WGS 84 one the map's UTM uses: the grids part by a fraction of a millimetre
    // only, and the GRS 80 series is the one taken (the northing at the park differs).
    const Sweref99TM::GridPoint grid = Sweref99TM::fromLatLon(60.4185, 14.77);
    const UTM::Position utm = UTM::dec2utm(60.4185, 14.77);
    QCOMPARE(utm.zone, 33);
    QVERIFY(std::abs(grid.northing - utm.northing) < 0.01);
    QVERIFY(grid.northing != utm.northing);
}

void TestSweref99TM::nanStaysNan()
{
    const Sweref99TM::GridPoint grid = Sweref99TM::fromLatLon(qQNaN(), 15.0);
    QVERIFY(std::isnan(grid.northing));
}

QTEST_APPLESS_MAIN(TestSweref99TM)
#include "tst_sweref99tm.moc"
