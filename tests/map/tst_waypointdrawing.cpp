#include "SoftwareWindow.h"
#include "app/component/WayPoint.h"
#include "app/model/vo/SiteVo.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

// A marker as the software renderer draws it, read back from the window's pixels: its symbol
// shows where the marker is after every change of its look (grey, pressed, completed), and
// nothing of it appears at the window's corner, where a node added to the drawn tree showed
// without the map's transform.
class TestWayPointDrawing : public QObject
{
    Q_OBJECT
private slots:
    void symbolStaysOnItsPoint_data();
    void symbolStaysOnItsPoint();
};

namespace {
bool isBackground(const QImage &image, QPointF at)
{
    return image.pixelColor((at * image.devicePixelRatio()).toPoint()) == QColor(Qt::white);
}

// Whether any pixel of the square is not the window's white.
bool anythingIn(const QImage &image, const QRectF &square)
{
    for (double y = square.top(); y < square.bottom(); y += 1)
        for (double x = square.left(); x < square.right(); x += 1)
            if (!isBackground(image, QPointF(x, y)))
                return true;
    return false;
}
} // namespace

void TestWayPointDrawing::symbolStaysOnItsPoint_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("greyed") << "grey";
    QTest::newRow("pressed") << "press";
    QTest::newRow("completed") << "complete";
}

void TestWayPointDrawing::symbolStaysOnItsPoint()
{
    QFETCH(QString, change);
    QQuickWindow window;
    SHOW_SOFTWARE_WINDOW(window, 400, 400);

    // The map, scaled about its top-left corner and scrolled, as the scroller does.
    QQuickItem map(window.contentItem());
    map.setTransformOrigin(QQuickItem::TopLeft);
    map.setScale(0.5);
    map.setPosition(QPointF(-100, -60));
    QQuickItem holder(&map);
    SiteVo site;
    site.setLocationId(QStringLiteral("9"));
    site.setTheme(QStringLiteral("geo"));
    site.setLocationPoint(QPointF(600, 500));
    WayPoint marker(&holder);
    marker.setModel(&site);
    marker.draw();
    QVERIFY(marker.hasIcon());
    marker.setScale(2); // the symbol at its own size on screen
    auto shown = [&map](QPointF p) { return p * map.scale() + map.position(); };
    const QPointF centre = shown(site.locationPoint());
    const QRectF corner(0, 0, marker.width() + 2, marker.height() + 2);

    QImage image = window.grabWindow();
    QVERIFY(!isBackground(image, centre));
    QVERIFY(!anythingIn(image, corner));

    if (change == QLatin1String("grey")) {
        marker.setGreyed(true);
    } else if (change == QLatin1String("press")) {
        // The marker layer decides which marker a finger presses; the drawing follows the state.
        marker.setPressed(true);
    } else {
        site.setCompleted(true);
    }
    image = window.grabWindow();
    QVERIFY2(!isBackground(image, centre), "the symbol left its point");
    QVERIFY2(!anythingIn(image, corner), "something of the marker is drawn at the window's corner");
    if (change == QLatin1String("press")) {
        // The disc reaches a symbol's width beyond the symbol; it goes with the release.
        const QPointF rim = centre + QPointF(marker.iconSize().width() * 0.8, 0);
        QVERIFY(!isBackground(image, rim));
        marker.setPressed(false);
        image = window.grabWindow();
        QVERIFY(isBackground(image, rim));
        QVERIFY(!isBackground(image, centre));
    }
}

QTEST_MAIN(TestWayPointDrawing)
#include "tst_waypointdrawing.moc"
