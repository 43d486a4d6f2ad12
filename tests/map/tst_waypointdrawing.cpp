#include "SoftwareWindow.h"
#include "app/component/WayPoint.h"
#include "app/component/WayPointLayer.h"
#include "app/model/vo/SiteVo.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>
#include <vector>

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
    // The layer draws its markers as one node: the same pixels as each marker drawing itself,
    // at the map's scales and scroll positions, inside the viewport's clip, and after changes.
    void layerDrawsWhatTheMarkersDrew_data();
    void layerDrawsWhatTheMarkersDrew();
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

namespace {
// A viewport that clips, the map in it scaled about its top-left corner and scrolled, and the
// markers in `holder` (a plain item: each marker draws itself; a WayPointLayer: it draws them),
// each symbol at its own size in device pixels, as the map screen sets them.
struct MarkerScene
{
    QQuickWindow window;
    QQuickItem viewport{window.contentItem()};
    QQuickItem map{&viewport};
    std::unique_ptr<QQuickItem> holder;
    std::vector<std::unique_ptr<SiteVo>> sites;
    std::vector<std::unique_ptr<WayPoint>> markers;

    MarkerScene(bool layer, double mapScale, QPointF scroll, double markerScale)
    {
        viewport.setClip(true);
        viewport.setPosition(QPointF(10, 30));
        viewport.setSize(QSizeF(300, 250));
        map.setTransformOrigin(QQuickItem::TopLeft);
        map.setScale(mapScale);
        map.setPosition(scroll);
        holder.reset(layer ? new WayPointLayer(&map) : new QQuickItem(&map));
        // Four themes, two symbols overlapping, one across the viewport's left edge.
        const struct { const char *theme; QPointF at; } places[] = {
            {"geo", {300.3, 260.7}}, {"bio", {318.1, 271.4}}, {"vatten", {520.55, 333.2}}, {"kultur", {34.2, 180.9}},
            {"geo", {610.0, 95.25}}, {"kultur", {150.7, 420.1}}};
        int id = 1;
        for (const auto &place : places) {
            auto site = std::make_unique<SiteVo>();
            site->setLocationId(QString::number(id++));
            site->setTheme(QString::fromLatin1(place.theme));
            site->setLocationPoint(place.at);
            auto marker = std::make_unique<WayPoint>(holder.get());
            marker->setModel(site.get());
            marker->setTouchSize(88);
            marker->draw();
            marker->setScale(markerScale);
            sites.push_back(std::move(site));
            markers.push_back(std::move(marker));
        }
    }
    ~MarkerScene()
    {
        markers.clear(); // before their holder
    }
};

// How many pixels differ, and by how much at most in any channel.
QString difference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    int count = 0, most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (p == q)
                continue;
            ++count;
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return QStringLiteral("%1 pixels differ, by up to %2").arg(count).arg(most);
}
} // namespace

void TestWayPointDrawing::layerDrawsWhatTheMarkersDrew_data()
{
    QTest::addColumn<double>("mapScale");
    QTest::addColumn<QPointF>("scroll");
    QTest::addColumn<double>("markerScale"); // times 1 / (map scale x device pixel ratio)
    QTest::newRow("fit") << 0.4137 << QPointF(-12.3, -7.7) << 1.0;
    QTest::newRow("zoomed in, scrolled") << 1.73 << QPointF(-403.25, -311.6) << 1.0;
    QTest::newRow("mid-pinch, markers at the last scale") << 0.9 << QPointF(-150.5, -99.9) << 0.9 / 0.6;
}

void TestWayPointDrawing::layerDrawsWhatTheMarkersDrew()
{
    QFETCH(double, mapScale);
    QFETCH(QPointF, scroll);
    QFETCH(double, markerScale);
    // Each change the map makes to its markers, one after the other.
    double scale = 1;
    const std::vector<std::function<void(MarkerScene &)>> changes = {
        [](MarkerScene &s) { s.markers[1]->setPressed(true); },
        [](MarkerScene &s) { s.markers[0]->setVisible(false); },
        [](MarkerScene &s) { s.sites[2]->setCompleted(true); },
        [](MarkerScene &s) { s.markers[1]->setPressed(false); },
        [&scale](MarkerScene &s) { s.markers[3]->setScale(scale * 1.5); },
        [](MarkerScene &s) { s.markers[4]->setGreyed(true); },
        [](MarkerScene &s) {
            s.sites[5]->setLocationPoint(QPointF(400.4, 200.2));
            s.markers[5]->placeAtLocation();
        },
        [](MarkerScene &s) { s.markers[0]->setVisible(true); },
        // The viewport made shorter, as a bar coming in below it does: nothing of the
        // markers drawn over what it no longer holds.
        [](MarkerScene &s) { s.viewport.setHeight(130); },
    };
    // The markers drawing themselves, shown afresh with the first `done` changes made: their
    // pixels after a change depend a little (a unit of a channel here and there) on which part
    // of the window the renderer painted again, so each state is compared with a whole frame.
    const auto expected = [&](size_t done, QPointF at) {
        MarkerScene own(false, mapScale, at, 1);
        own.window.resize(340, 300);
        own.window.setColor(Qt::white);
        own.window.show();
        if (!QTest::qWaitForWindowExposed(&own.window))
            return QImage();
        for (auto &marker : own.markers)
            marker->setScale(scale);
        for (size_t i = 0; i < done; ++i)
            changes[i](own);
        return own.window.grabWindow();
    };

    MarkerScene layered(true, mapScale, scroll, 1);
    SHOW_SOFTWARE_WINDOW(layered.window, 340, 300);
    scale = markerScale / (mapScale * layered.window.effectiveDevicePixelRatio());
    for (auto &marker : layered.markers)
        marker->setScale(scale);
    const QImage first = expected(0, scroll);
    const QImage image = layered.window.grabWindow();
    QVERIFY2(image == first, qPrintable(difference(image, first)));
    QVERIFY2(first != QImage(first.size(), first.format()), "nothing drawn");

    // The layer follows each change as it comes.
    for (size_t i = 0; i < changes.size(); ++i) {
        changes[i](layered);
        const QImage expectedNow = expected(i + 1, scroll);
        const QImage imageNow = layered.window.grabWindow();
        QVERIFY2(imageNow == expectedNow, qPrintable(QStringLiteral("after change %1: ").arg(i) + difference(imageNow, expectedNow)));
    }

    // A pan, frame by frame, by whole device pixels: the markers' resampled symbols are kept
    // from one frame to the next and only blended in at their new places.
    const double step = 8 / layered.window.effectiveDevicePixelRatio();
    for (int k = 1; k <= 4; ++k) {
        const QPointF at = scroll + QPointF(-3 * step * k, 2 * step * k);
        layered.map.setPosition(at);
        const QImage expectedNow = expected(changes.size(), at);
        const QImage imageNow = layered.window.grabWindow();
        QVERIFY2(imageNow == expectedNow, qPrintable(QStringLiteral("pan step %1: ").arg(k) + difference(imageNow, expectedNow)));
    }
}

QTEST_MAIN(TestWayPointDrawing)
#include "tst_waypointdrawing.moc"
