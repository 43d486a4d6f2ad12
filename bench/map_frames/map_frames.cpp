// Frame times and memory of the map screen under scripted pans and pinches, for run.py.
//
//   bench_map_frames --mode map|track|baseline [--frames N] [--device iphone|android|desktop]
//
// "map" shows the real map screen (the app's model, waypoints and avatar) and moves it through
// the zoomable scroller's own drag and pinch steps; "track" does the same with a walked track of
// TRACK_POINTS points winding across the whole map; "baseline" shows the same picture as a bare
// Image in a Flickable and moves that. Both start zoomed in to twice the fit (at the fit the
// map's drag is clamped and would time frames that show nothing new), script the same pan and
// pinch, one step per frame, and print one JSON line: the frame times (ms between swapped
// frames), how many steps left the picture where it was (run.py fails the run on any), and the
// memory the screen added (anonymous resident memory, and all resident pages), with the decoded
// size of the map picture. Under callgrind (run.py --instructions) the counts cover the timed
// frames only.
#include "FakeBenchPlatform.h"
#include "app/AppContext.h"
#include "app/ApplicationFacade.h"
#include "app/ApplicationNotification.h"
#include "app/component/MapPicture.h"
#include "app/component/TrackLine.h"
#include "app/Vildra.h"
#include "lib/scroller/ZoomableScroller.h"
#include "lib/util/GeoLocationFinder.h"
#include "lib/view/MediatedView.h"
#include "app/model/LanguageChoiceBody.h"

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

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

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
    static constexpr int WARM_UP = 10;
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
        if (m_index + 1 == WARM_UP)
            CALLGRIND_ZERO_STATS;
        if (++m_index >= m_frames + WARM_UP) {
            CALLGRIND_DUMP_STATS_AT("timed frames");
            QCoreApplication::quit();
            return;
        }
        next();
    }
    QQuickWindow *m_window;
    int m_frames;
    std::function<void(int)> m_step;
    int m_index = 0;
    QElapsedTimer m_clock;
    std::vector<double> m_times;
};

// One cycle of the script, from twice the fit about the middle: a pan 15 steps right and down,
// 30 back and 15 on to where it began (120 px either way, inside the room that 2x leaves on
// each side), then a pinch out to about four times the fit and back in.
struct Script
{
    static constexpr double START_ZOOM = 2;
    bool pinching(int i) const { return (i % 120) >= 60; }
    double panStep(int i) const
    {
        const int k = i % 60;
        return k < 15 || k >= 45 ? 8.0 : -8.0;
    }
    double pinchFactor(int i) const { return (i % 60) < 30 ? 1.024 : 1 / 1.024; }
};

// Where the picture lies on the screen: two of its points in scene coordinates, so that a
// pan or a zoom of any kind changes it.
QLineF placeOf(const QQuickItem *picture)
{
    return QLineF(picture->mapToScene(QPointF(0, 0)), picture->mapToScene(QPointF(100, 100)));
}

bool samePlace(const QLineF &a, const QLineF &b)
{
    return std::abs(a.x1() - b.x1()) < 0.01 && std::abs(a.y1() - b.y1()) < 0.01 && std::abs(a.x2() - b.x2()) < 0.01
           && std::abs(a.y2() - b.y2()) < 0.01;
}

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
    // Qt waits this long between frames on the offscreen platform (5 ms by default): a floor
    // under every frame, in the app and the baseline alike, that would hide what the frames cost.
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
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
    GeoLocationFinder::configure([] { return true; });
    AppContext context(platform);
    ApplicationFacade::getInstance()->sendNotification(
        ApplicationNotification::SET_LANGUAGE, QVariant::fromValue(LanguageChoiceBody{QStringLiteral("english")}));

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
        picture = view->findChild<MapPicture *>(QStringLiteral("map"));
        if (!scroller || !picture)
            return 1;
        scroller->setCanScroll(true);
        scroller->zoomAbout(QPointF(window.width() / 2.0, window.height() / 2.0), Script::START_ZOOM);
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
        const double fit = MapPicture::fitScale(QSizeF(window.size()), picture->size());
        picture->setScale(fit * Script::START_ZOOM);
        // Zoomed in about the middle, as the map's scroller does it.
        const QPointF mid(window.width() / 2.0, window.height() / 2.0);
        flickable->setProperty("contentX", mid.x() * Script::START_ZOOM - mid.x());
        flickable->setProperty("contentY", mid.y() * Script::START_ZOOM - mid.y());
        screen = flickable;
    }

    const Script script;
    bool wasPinching = false;
    // The pinch's middle, between the finger at the middle and the one 40 px right of it.
    const QPointF pinchMiddle(window.width() / 2.0 + 20, window.height() / 2.0);
    int stillSteps = 0;
    QStringList stillAt; // the first few, for the failure's message
    QLineF lastPlace;
    FrameDriver driver(&window, frames, [&](int i) {
        // What the previous step did is on the frame just swapped.
        const QLineF place = placeOf(picture);
        if (i > 0 && samePlace(place, lastPlace) && ++stillSteps <= 10)
            stillAt.append(QString::number(i - 1));
        lastPlace = place;
        const bool pinch = script.pinching(i);
        if (map) {
            if (pinch && !wasPinching)
                scroller->pinchBegin(QPointF(window.width() / 2.0 + 40, window.height() / 2.0));
            if (!pinch && wasPinching) {
                // Both fingers lift, and the pan is a new touch (seconds later: no double tap).
                scroller->pinchEnd();
                scroller->touchReleased();
                scroller->setCanScroll(true);
                scroller->touchDown(QPointF(window.width() / 2.0, window.height() / 2.0), 1 + 10000 * (i / 120));
            }
            if (pinch) {
                scroller->pinchUpdate(script.pinchFactor(i), script.pinchFactor(i));
                scroller->commitNow();
            } else {
                scroller->dragBy(QPointF(-script.panStep(i), -script.panStep(i)));
            }
        } else {
            if (pinch) {
                // The same zoom about the pinch's middle, by hand, as a pinch handler would do it.
                const double before = picture->scale();
                const double after = before * script.pinchFactor(i);
                const QPointF mid = pinchMiddle;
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
    // Let the start zoom land before the timing starts.
    for (int i = 0; i < 3; ++i) {
        window.update();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    QTimer::singleShot(0, &driver, [&driver] { driver.start(); });
    app.exec();
    if (samePlace(placeOf(picture), lastPlace) && ++stillSteps <= 10)
        stillAt.append(QString::number(frames + FrameDriver::WARM_UP - 1));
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
                        << ", \"steps\": " << (frames + FrameDriver::WARM_UP) << ", \"stillSteps\": " << stillSteps << ", \"stillAt\": [" << stillAt.join(QStringLiteral(", ")) << "]"
                        << ", \"addedKiB\": " << (after - before) << ", \"addedResidentKiB\": " << (afterAll - beforeAll)
                        << ", \"decodedPictureKiB\": " << decodedKiB << "}\n";
    delete screen;
    return 0;
}
