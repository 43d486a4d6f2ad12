/*
 * Checks the linear mapping from UTM metres to pixels of a map picture. One calibration is built
 * from the picture's size and two opposite corners of the mapped area, and positions at, between
 * and beyond these corners are compared with pixels worked out by hand. A calibration whose
 * corners span no area must report itself invalid and answer NaN.
 */
#include "app/gps/MapCalibration.h"

#include <QtTest>

#include <cmath>

class TestMapCalibration : public QObject
{
    Q_OBJECT

private slots:
    void mapsLinearly_data();
    void mapsLinearly();
    void degenerateCornersHaveNoMapping();
};

namespace {
// North-west corner stored as bottomLeft, south-east as topRight, on a 2400 x 1840 map.
const QPointF kNorthWest(630000.25, 6580000.5);
const QPointF kSouthEast(640000.75, 6572000.125);
// The mapped area does not fill the picture. It is inset by 220 pixels on the left, 180 on the
// right, 280 at the top and 160 at the bottom, which leaves 2000 x 1400.
constexpr double kWidth = 2400;
constexpr double kHeight = 1840;
} // namespace

void TestMapCalibration::mapsLinearly_data()
{
    QTest::addColumn<double>("east");
    QTest::addColumn<double>("north");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");

    const double midE = (kNorthWest.x() + kSouthEast.x()) / 2;
    const double midN = (kNorthWest.y() + kSouthEast.y()) / 2;
    // The larger northing belongs to the smaller y, since pixels count downwards from the top.
    QTest::newRow("bottomLeft corner") << kNorthWest.x() << kNorthWest.y() << 220.0 << 280.0;
    QTest::newRow("topRight corner") << kSouthEast.x() << kSouthEast.y() << kWidth - 180 << kHeight - 160;
    // Half of the inner area from its corner: 220 + 2000 / 2 = 1220 and 280 + 1400 / 2 = 980.
    QTest::newRow("middle") << midE << midN << 220 + (kWidth - 400) / 2 << 280 + (kHeight - 440) / 2;
    // Not clamped: a position west of and north of the area lands outside the picture.
    QTest::newRow("outside") << kNorthWest.x() - (kSouthEast.x() - kNorthWest.x())
                             << kNorthWest.y() + (kNorthWest.y() - kSouthEast.y())
                             << 220 - (kWidth - 400) << 280 - (kHeight - 440);
}

void TestMapCalibration::mapsLinearly()
{
    QFETCH(double, east);
    QFETCH(double, north);
    QFETCH(double, x);
    QFETCH(double, y);
    const MapCalibration calibration = MapCalibration::forMap(kWidth, kHeight, kNorthWest, kSouthEast);
    QVERIFY(calibration.isValid());
    const QPointF p = calibration.toPixel(east, north);
    QVERIFY2(std::fabs(p.x() - x) < 1e-9, qPrintable(QString::number(p.x(), 'f', 12)));
    QVERIFY2(std::fabs(p.y() - y) < 1e-9, qPrintable(QString::number(p.y(), 'f', 12)));
}

void TestMapCalibration::degenerateCornersHaveNoMapping()
{
    const MapCalibration flat = MapCalibration::forMap(kWidth, kHeight, kNorthWest,
                                                       QPointF(kSouthEast.x(), kNorthWest.y()));
    // Both corners have the same northing, so there is no north span to divide by. One empty
    // direction is enough to make the calibration invalid.
    QVERIFY(!flat.isValid());
    const QPointF p = flat.toPixel(kNorthWest.x(), kNorthWest.y());
    // Both coordinates are NaN, even for a corner itself and although the east span alone would
    // allow an x.
    QVERIFY(std::isnan(p.x()) && std::isnan(p.y()));
    QVERIFY(!MapCalibration().isValid());
}

QTEST_APPLESS_MAIN(TestMapCalibration)
#include "tst_mapcalibration.moc"
