/*
 * Checks a map picture item against pictures built into the test's resources. Setting a source
 * must give the size at once, while the pixels arrive later and end the loading state, so the
 * tests wait for that before they look at anything drawn. One test grabs a software-rendered
 * window and samples points just inside and just outside the expected edges. The last takes no
 * item at all: it checks the static scale calculation that makes a map cover its viewport.
 */
#include "SoftwareWindow.h"
#include "app/component/MapPicture.h"

#include <QImageReader>
#include <QQuickWindow>
#include <QtTest>

// The map picture: its size in map pixels from the file's header at once, its pixels decoded on
// a worker and then drawn at that size, whatever the picture's own ratio.
class TestMapPicture : public QObject
{
    Q_OBJECT
private slots:
    void sizeAtOnceAndPixelsLater_data();
    void sizeAtOnceAndPixelsLater();
    void drawnAtItsSizeInMapPixels();
    void fitScaleCovers_data();
    void fitScaleCovers();
};

// The expected sizes are read from the same files, so redrawn art needs no new numbers here. A
// file named @2x counts half its pixels, and a missing one must report 0 by 0.
void TestMapPicture::sizeAtOnceAndPixelsLater_data()
{
    QTest::addColumn<QUrl>("source");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("decodes");
    const QSize pixels = QImageReader(QStringLiteral(":/assets/map/park_map@2x.png")).size();
    QTest::newRow("the park map, at twice its map pixels") << QUrl(QStringLiteral("qrc:/assets/map/park_map@2x.png"))
                                                           << QSizeF(pixels) / 2 << true;
    QTest::newRow("a picture of one pixel a map pixel") << QUrl(QStringLiteral("qrc:/assets/images/ui/splash.png"))
                                                        << QSizeF(QImageReader(QStringLiteral(":/assets/images/ui/splash.png")).size())
                                                        << true;
    QTest::newRow("no such file") << QUrl(QStringLiteral("qrc:/assets/map/none@2x.png")) << QSizeF(0, 0) << false;
}

void TestMapPicture::sizeAtOnceAndPixelsLater()
{
    QFETCH(QUrl, source);
    QFETCH(QSizeF, size);
    QFETCH(bool, decodes);
    MapPicture picture;
    QSignalSpy loading(&picture, &MapPicture::loadingChanged);
    picture.setSource(source);
    QCOMPARE(picture.pictureSize(), size);
    QCOMPARE(QSizeF(picture.implicitWidth(), picture.implicitHeight()), size);
    QCOMPARE(picture.isLoading(), decodes);
    if (decodes)
        QTRY_VERIFY(!picture.isLoading());
    // Holds for the missing file too: it is no longer loading by now, yet a change must have been
    // signalled.
    QVERIFY(!loading.isEmpty());
}

void TestMapPicture::drawnAtItsSizeInMapPixels()
{
    QQuickWindow window;
    SHOW_SOFTWARE_WINDOW(window, 400, 600);
    MapPicture picture(window.contentItem());
    picture.setSource(QUrl(QStringLiteral("qrc:/assets/map/park_map@2x.png")));
    picture.setSize(picture.pictureSize());
    picture.setTransformOrigin(QQuickItem::TopLeft);
    // Scaling about the top left keeps that corner in place, so the drawn picture ends at a
    // quarter of its size.
    picture.setScale(0.25);
    QTRY_VERIFY(!picture.isLoading());
    const QImage image = window.grabWindow();
    const QSizeF shown = picture.pictureSize() * 0.25;
    // The grabbed image is in device pixels, so a point in window units is multiplied by the
    // device pixel ratio first.
    auto white = [&image](QPointF at) { return image.pixelColor((at * image.devicePixelRatio()).toPoint()) == QColor(Qt::white); };
    QVERIFY(!white(QPointF(shown.width() / 2, shown.height() / 2)));
    QVERIFY(!white(QPointF(shown.width() - 2, shown.height() - 2)));
    // Not at its pixels' size: nothing beyond its size in map pixels.
    QVERIFY(white(QPointF(shown.width() + 3, shown.height() / 2)));
    QVERIFY(white(QPointF(shown.width() / 2, shown.height() + 3)));
}

void TestMapPicture::fitScaleCovers_data()
{
    QTest::addColumn<QSizeF>("viewport");
    QTest::addColumn<QSizeF>("map");
    QTest::addColumn<double>("scale");
    QTest::newRow("a taller screen: the height decides") << QSizeF(400, 800) << QSizeF(1000, 1000) << 0.8;
    QTest::newRow("a wider screen: the width decides") << QSizeF(800, 400) << QSizeF(1000, 1000) << 0.8;
    // A close case: 375 / 1040 is about 0.3606 and 592 / 1644 about 0.3601, so the width decides.
    QTest::newRow("the phone and the portrait map") << QSizeF(375, 592) << QSizeF(1040, 1644) << 375.0 / 1040;
    QTest::newRow("no viewport yet") << QSizeF(0, 0) << QSizeF(1040, 1644) << 0.0;
    QTest::newRow("no picture") << QSizeF(375, 592) << QSizeF() << 0.0;
}

void TestMapPicture::fitScaleCovers()
{
    QFETCH(QSizeF, viewport);
    QFETCH(QSizeF, map);
    QFETCH(double, scale);
    const double fit = MapPicture::fitScale(viewport, map);
    QCOMPARE(fit, scale);
    // A scale of 0 means there is nothing to cover. The 1e-9 allows for rounding in the division.
    if (fit > 0)
        QVERIFY(map.width() * fit >= viewport.width() - 1e-9 && map.height() * fit >= viewport.height() - 1e-9);
}

QTEST_MAIN(TestMapPicture)
#include "tst_mappicture.moc"
