// Frame times and memory of the map screen under scripted pans and pinches, for run.py.
//
//   bench_map_frames --mode map|track|baseline [--frames N] [--device iphone|android|desktop]
//
// "map" shows the real map screen (the app's model, waypoints and avatar) and moves it through
// the zoomable scroller's own drag and pinch steps; "track" does the same with a walked track of
// TRACK_POINTS points winding across the whole map; "baseline" shows the same picture as a bare
// Image in a Flickable and moves that. Both script the same pan and pinch, one step per frame,
// and print one JSON line: the frame times (ms between swapped frames) and the memory the screen
// added (anonymous resident memory, and all resident pages), with the decoded size of the map
// picture.
#include "FakeBenchPlatform.h"
#include "app/ApplicationFacade.h"
#include "app/ApplicationNotification.h"
#include "app/component/MapPicture.h"
#include "app/component/TrackLine.h"
#include "app/Vildra.h"
#include "app/view/Mediators.h"
#include "lib/scroller/ZoomableScroller.h"
#include "lib/util/GeoLocationFinder.h"
#include "lib/view/MediatedView.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextStream>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(VildraPlugin)

namespace {
// Drawn at twice its map pixels; both modes show this same picture at its size in map pixels.
const QString kMap = QStringLiteral(":/assets/map/park_map@2x.png");
constexpr int TRACK_POINTS = 10000;

// A long day's walk as the worst case for drawing: 10 000 points at about the track's thinning
// step apart (2 map pixels, 5 m), some 55 km, on a curve that winds over the whole map so that
// whatever part is in view crosses many of its segments.
std::vector<QPointF> windingTrack(QSizeF map)
{
    std::vector<QPointF> points;
    points.reserve(TRACK_POINTS);
    for (int i = 0; i < TRACK_POINTS; ++i) {
        const double t = double(i) / TRACK_POINTS * 2 * M_PI;
        points.emplace_back(map.width() * (0.5 + 0.45 * std::sin(5 * t)), map.height() * (0.5 + 0.45 * std::sin(6 * t + 0.5)));
    }
    return points;
}

double lengthOf(const std::vector<QPointF> &points)
{
    double length = 0;
    for (size_t i = 1; i < points.size(); ++i)
        length += std::hypot(points[i].x() - points[i - 1].x(), points[i].y() - points[i - 1].y());
    return length;
}

// A figure of /proc/self/status in KiB: "RssAnon" is the memory the process itself holds
// (heap, textures of the software renderer), "VmRSS" adds the pages of code and files it has
// touched, which the first use of a library's drawing paths brings in.
long statusKiB(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Renders frames one after another, calling `step` before each, and keeps the time between
// swapped frames.
class FrameDriver : public QObject
{
public:
    FrameDriver(QQuickWindow *window, int frames, std::function<void(int)> step)
        : m_window(window), m_frames(frames), m_step(std::move(step))
    {
        connect(window, &QQuickWindow::frameSwapped, this, [this] { swapped(); }, Qt::QueuedConnection);
    }
    void start()
    {
        m_clock.start();
        next();
    }
    const std::vector<double> &times() const { return m_times; }

private:
    void next()
    {
        m_step(m_index);
        m_window->update();
    }
    void swapped()
    {
        const double ms = m_clock.nsecsElapsed() / 1e6;
        m_clock.restart();
        if (m_index >= WARM_UP)
            m_times.push_back(ms);
        if (++m_index >= m_frames + WARM_UP) {
            QCoreApplication::quit();
            return;
        }
        next();
    }
    static constexpr int WARM_UP = 10;
    QQuickWindow *m_window;
    int m_frames;
    std::function<void(int)> m_step;
    int m_index = 0;
    QElapsedTimer m_clock;
    std::vector<double> m_times;
};

// One cycle of the script: a pan right and down, back, then a pinch out to twice the fit
// and back in, about the middle of the screen.
struct Script
{
    int frames;
    bool pinching(int i) const { return (i % 120) >= 60; }
    double panStep(int i) const { return (i % 60) < 30 ? 8.0 : -8.0; }
    double pinchFactor(int i) const { return (i % 60) < 30 ? 1.024 : 1 / 1.024; }
};

// The value below which `fraction` of the times lie (0.5: the median).
double percentile(std::vector<double> v, double fraction)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(fraction * v.size()))];
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption modeOption(QStringLiteral("mode"), QStringLiteral("map or baseline"), QStringLiteral("mode"), QStringLiteral("map"));
    const QCommandLineOption framesOption(QStringLiteral("frames"), QStringLiteral("frames to time"), QStringLiteral("n"), QStringLiteral("480"));
    const QCommandLineOption deviceOption(QStringLiteral("device"), QStringLiteral("device profile"), QStringLiteral("name"), QStringLiteral("iphone"));
    parser.addOptions({modeOption, framesOption, deviceOption});
    parser.process(app);
    const bool track = parser.value(modeOption) == QLatin1String("track");
    const bool map = track || parser.value(modeOption) == QLatin1String("map");
    const int frames = std::max(60, parser.value(framesOption).toInt());
    const auto profile = DeviceProfile::named(parser.value(deviceOption));
    if (!profile)
        return 2;

    // The app's model and hub, in both modes, so that only the screen differs.
    FakeBenchPlatform platform(*profile);
    Platform::setInstance(&platform);
    GeoLocationFinder::configure([] { return true; });
    Vildra vildra(&platform);
    registerMediators();
    ApplicationFacade::getInstance()->sendNotification(
        ApplicationNotification::SET_LANGUAGE, QVariantMap{{QStringLiteral("language"), QStringLiteral("english")}});

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQuickWindow window;
    window.resize(profile->windowSize);
    window.show();
    // Settle the window with an item of the same modules first (the QML engine, Qt Quick's
    // types, the app's module): their memory is the floor the screen adds to.
    QQmlComponent warmUp(&engine);
    warmUp.setData("import QtQuick\nimport Vildra\nItem { Image {} Flickable {} Text { text: \"x\" } }", QUrl(QStringLiteral("qrc:/bench/WarmUp.qml")));
    std::unique_ptr<QQuickItem> floor(qobject_cast<QQuickItem *>(warmUp.create()));
    if (floor)
        floor->setParentItem(window.contentItem());
    for (int i = 0; i < 5; ++i) {
        window.update();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    const long before = statusKiB("RssAnon");
    const long beforeAll = statusKiB("VmRSS");

    QQuickItem *screen = nullptr;
    ZoomableScroller *scroller = nullptr;
    QQuickItem *flickable = nullptr;
    QQuickItem *picture = nullptr;
    if (map) {
        QQmlComponent component(&engine, Vildra::viewUrl(QStringLiteral("MapView")));
        auto *view = qobject_cast<MediatedView *>(component.create());
        if (!view) {
            QTextStream(stderr) << component.errorString();
            return 1;
        }
        view->setParentItem(window.contentItem());
        view->setSize(window.size());
        view->setViewData(QVariantMap());
        view->setActive(true);
        screen = view;
        scroller = view->findChild<ZoomableScroller *>(QStringLiteral("scroller"));
        // The picture is decoded on a worker: time no frame drawn without it.
        if (auto *mapPicture = view->findChild<MapPicture *>(QStringLiteral("map")))
            while (mapPicture->isLoading())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (track) {
            auto *line = view->findChild<TrackLine *>(QStringLiteral("trackLine"));
            auto *group = view->findChild<QQuickItem *>(QStringLiteral("mapContainer"));
            if (!line || !group)
                return 1;
            line->setSize(group->size());
            std::vector<QPointF> points = windingTrack(group->size());
            QTextStream(stderr) << "track: " << points.size() << " points, " << lengthOf(points) / points.size() << " map pixels apart\n";
            line->setPoints(std::move(points));
        }
        scroller->setCanScroll(true);
        scroller->touchDown(QPointF(window.width() / 2.0, window.height() / 2.0), 1);
    } else {
        QQmlComponent component(&engine);
        component.setData(R"(
import QtQuick
Flickable {
    property alias picture: image
    contentWidth: image.width * image.scale
    contentHeight: image.height * image.scale
    Image { id: image; source: "qrc:/assets/map/park_map@2x.png"; transformOrigin: Item.TopLeft; smooth: true; mipmap: true }
}
)", QUrl(QStringLiteral("qrc:/bench/Baseline.qml")));
        flickable = qobject_cast<QQuickItem *>(component.create());
        if (!flickable) {
            QTextStream(stderr) << component.errorString();
            return 1;
        }
        flickable->setParentItem(window.contentItem());
        flickable->setSize(window.size());
        picture = flickable->property("picture").value<QQuickItem *>();
        // Its implicit size is the picture's in map pixels, as the map screen's; the same fit.
        picture->setScale(MapPicture::fitScale(QSizeF(window.size()), picture->size()));
        screen = flickable;
    }

    const Script script{frames};
    bool wasPinching = false;
    FrameDriver driver(&window, frames, [&](int i) {
        const bool pinch = script.pinching(i);
        if (map) {
            if (pinch && !wasPinching)
                scroller->pinchBegin(QPointF(window.width() / 2.0 + 40, window.height() / 2.0));
            if (!pinch && wasPinching)
                scroller->pinchEnd();
            if (pinch) {
                scroller->pinchUpdate(script.pinchFactor(i), script.pinchFactor(i));
                scroller->commitNow();
            } else {
                scroller->dragBy(QPointF(-script.panStep(i), -script.panStep(i)));
            }
        } else {
            if (pinch) {
                // The same about-the-middle zoom, by hand, as a pinch handler would do it.
                const double before = picture->scale();
                const double after = before * script.pinchFactor(i);
                const QPointF mid(window.width() / 2.0, window.height() / 2.0);
                const QPointF content = (QPointF(flickable->property("contentX").toDouble(), flickable->property("contentY").toDouble()) + mid) / before;
                picture->setScale(after);
                flickable->setProperty("contentX", std::max(0.0, content.x() * after - mid.x()));
                flickable->setProperty("contentY", std::max(0.0, content.y() * after - mid.y()));
            } else {
                flickable->setProperty("contentX", std::max(0.0, flickable->property("contentX").toDouble() + script.panStep(i)));
                flickable->setProperty("contentY", std::max(0.0, flickable->property("contentY").toDouble() + script.panStep(i)));
            }
        }
        wasPinching = pinch;
    });
    QTimer::singleShot(0, &driver, [&driver] { driver.start(); });
    app.exec();
    const long after = statusKiB("RssAnon");
    const long afterAll = statusKiB("VmRSS");

    const QSize size = QImageReader(kMap).size();
    const double decodedKiB = size.width() * size.height() * 4 / 1024.0;
    const auto &t = driver.times();
    double mean = 0;
    for (double v : t)
        mean += v;
    mean /= std::max<std::size_t>(1, t.size());
    QTextStream(stdout) << "{\"mode\": \"" << (track ? "track" : map ? "map" : "baseline") << "\", \"frames\": " << t.size()
                        << ", \"medianMs\": " << percentile(t, 0.5) << ", \"p95Ms\": " << percentile(t, 0.95)
                        << ", \"maxMs\": " << percentile(t, 1.0) << ", \"meanMs\": " << mean
                        << ", \"addedKiB\": " << (after - before) << ", \"addedResidentKiB\": " << (afterAll - beforeAll)
                        << ", \"decodedPictureKiB\": " << decodedKiB << "}\n";
    delete screen;
    ApplicationFacade::destroyInstance();
    GeoLocationFinder::destroyInstance();
    Platform::setInstance(nullptr);
    return 0;
}
