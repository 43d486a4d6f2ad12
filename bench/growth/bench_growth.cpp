// What grows with a visitor's day, each measured against its baseline in the same run, the
// cases interleaved run by run:
//
//   save:   the interface thread's time for one "savePersistedData" with 10 000 pictures,
//           against serialising the same state in memory (QJsonDocument::toJson), the least
//           any save that writes the whole state can cost there; beside it what the worker
//           then does (the text, and the write with its sync).
//   track save: the interface thread's time to hand a 100 000-point track to the writer,
//           against a plain copy of its points.
//   fix:    the frame after one more track point at 100 000 points, against the same at
//           1 000 points (the same figure over the map, drawn with fewer points), and beside it
//           a bare window's frame.
//   pinch:  the frame after a pinch ends (a new scale and line width) at 100 000 points,
//           against the same at 1 000 points and against a bare window.
//
//   bench_growth [--runs N] [--iterations N]
//
// Each run gives the median of its iterations; the figures are the min, median and max over
// the runs of that median's ratio, with the slowest single iteration beside them.
#include "FakePlatform.h"
#include "app/AppContext.h"
#include "app/ApplicationFacade.h"
#include "app/ApplicationNotification.h"
#include "app/Vildra.h"
#include "app/component/TrackLine.h"
#include "app/model/PersistedDataFile.h"
#include "app/model/TrackFile.h"
#include "app/model/TrailTrack.h"
#include "app/model/proxy/ImagesInfoVo.h"
#include "lib/util/BackgroundFileWriter.h"
#include "lib/util/DataStorage.h"
#include "lib/util/GeoLocationFinder.h"
#include "platform/DeviceProfile.h"
#include "app/model/LanguageChoiceBody.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace {
constexpr int PICTURES = 10000;
constexpr int LONG_TRACK = 100000;
constexpr int SHORT_TRACK = 1000;
const QSizeF MAP(1500, 2000); // map pixels, about the park map's picture
const QSize WINDOW(375, 600); // the map's viewport on a phone, logical pixels

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One picture's record as the gallery stores it: a camera's name and date, a caption, a place.
QJsonObject picture(int i)
{
    return {{QStringLiteral("name"), QStringLiteral("Sat Jun %1 10:%2:%3 GMT+0200 2026").arg(1 + i % 28).arg(i % 60, 2, 10, QLatin1Char('0')).arg(i % 59, 2, 10, QLatin1Char('0'))},
            {QStringLiteral("comments"), QStringLiteral("Utsikt över sjön vid rastplats %1, fin kväll").arg(i)},
            {QStringLiteral("url"), QStringLiteral("file:///var/mobile/Containers/Data/Application/Vildra/Documents/%1.jpg").arg(1000000 + i)},
            {QStringLiteral("latitude"), QString::number(60.41 + (i % 97) * 1e-4, 'f', 6)},
            {QStringLiteral("longitude"), QString::number(14.76 + (i % 89) * 1e-4, 'f', 6)},
            {QStringLiteral("orientation"), i % 4 ? 1 : 6},
            {QStringLiteral("uploadId"), QStringLiteral("%1").arg(quint64(i) * 2654435761u, 32, 16, QLatin1Char('0'))}};
}

// A long day's walk winding over the whole map in n points, as the frame benchmark's track,
// going on round the same figure to `count` points.
std::vector<QPointF> windingTrack(int n, int count)
{
    std::vector<QPointF> points;
    points.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / n * 2 * M_PI;
        points.emplace_back(MAP.width() * (0.5 + 0.45 * std::sin(5 * t)), MAP.height() * (0.5 + 0.45 * std::sin(6 * t + 0.5)));
    }
    return points;
}

// Until the window system has exposed the window: before that a grab renders a scene of its own,
// anew each time, and never the frames the screen shows.
void showUp(QQuickWindow &window)
{
    QElapsedTimer waited;
    waited.start();
    while (!window.isExposed() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A window showing a track over the map area at the fit scale, drawn as the app draws it.
struct TrackWindow {
    QQuickWindow window;
    QQuickItem map;
    TrackLine line;
    std::vector<QPointF> walk;
    size_t shown = 0;
    double scale = WINDOW.width() / MAP.width();

    explicit TrackWindow(int points) : line(&map), walk(windingTrack(points, points + 4000))
    {
        window.resize(WINDOW);
        window.setColor(Qt::white);
        window.show();
        showUp(window);
        map.setParentItem(window.contentItem());
        map.setTransformOrigin(QQuickItem::TopLeft);
        map.setSize(MAP);
        line.setSize(MAP);
        shown = size_t(points);
        line.setPoints(std::vector<QPointF>(walk.begin(), walk.begin() + std::ptrdiff_t(shown)));
        setScale(scale);
        frame();
        frame();
    }
    void setScale(double s)
    {
        scale = s;
        map.setScale(s);
        line.setLineWidth(4 / s); // four logical pixels wide, as the map keeps it
    }
    double frame()
    {
        QElapsedTimer t;
        t.start();
        window.grabWindow();
        return double(t.nsecsElapsed()) / 1e6;
    }
};

struct Figures {
    std::vector<double> medians; // per run, ms
    double slowest = 0;
    void add(const std::vector<double> &samples)
    {
        medians.push_back(median(samples));
        slowest = std::max(slowest, *std::max_element(samples.begin(), samples.end()));
    }
};

void printRatio(QTextStream &out, const QString &what, const Figures &case_, const Figures &base)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < case_.medians.size(); ++i)
        ratios.push_back(case_.medians[i] / base.medians[i]);
    std::sort(ratios.begin(), ratios.end());
    out << what << ": " << QString::number(ratios.front(), 'f', 2) << " / " << QString::number(median(ratios), 'f', 2) << " / "
        << QString::number(ratios.back(), 'f', 2) << " (min / median / max over " << ratios.size() << " runs; "
        << QString::number(median(case_.medians), 'f', 3) << " ms against " << QString::number(median(base.medians), 'f', 3)
        << " ms, slowest " << QString::number(case_.slowest, 'f', 3) << " ms against " << QString::number(base.slowest, 'f', 3)
        << " ms)\n";
    out.flush();
}
} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2"); // a phone's device pixels
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("runs"), QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption iterationsOption(QStringLiteral("iterations"), QStringLiteral("iterations per run"), QStringLiteral("n"), QStringLiteral("15"));
    parser.addOptions({runsOption, iterationsOption});
    parser.process(app);
    const int runs = std::max(1, parser.value(runsOption).toInt());
    const int iterations = std::max(2, parser.value(iterationsOption).toInt());
    QTextStream out(stdout);

    // The app's hub and model with a full gallery, writing into a directory of its own.
    QTemporaryDir root;
    DataStorage::configure(QStringLiteral("iOS 17"), QStringLiteral("iOS 17"), root.path());
    DataStorage::init();
    FakePlatform platform(*DeviceProfile::named(QStringLiteral("iphone")));
    GeoLocationFinder::configure([] { return true; });
    AppContext context(platform);
    Facade *hub = ApplicationFacade::getInstance();
    hub->sendNotification(ApplicationNotification::SET_LANGUAGE, QVariant::fromValue(LanguageChoiceBody{QStringLiteral("english")}));
    QJsonArray pictures;
    for (int i = 0; i < PICTURES; ++i)
        pictures.append(picture(i));
    hub->registerProxy(new ImagesInfoVo(pictures));
    hub->sendNotification(ApplicationNotification::SAVE_PERSISTED_DATA);
    BackgroundFileWriter::waitForIdle();
    const QString dataFile = PersistedDataFile::path();
    const QJsonObject state = QJsonDocument::fromJson(*PersistedDataFile::read(dataFile)).object();
    out << "data.json: " << state.value(QStringLiteral("imagesInfo")).toArray().size() << " pictures, "
        << QFileInfo(dataFile).size() / 1024 << " KiB\n";

    TrailTrack longTrack;
    const QDate today = QDate::currentDate();
    // Back and forth across the park in 7 m steps, a lane further east at each turn.
    for (int i = 0; longTrack.size() < LONG_TRACK && i < 2 * LONG_TRACK; ++i) {
        const int leg = i % 4000 < 2000 ? i % 2000 : 2000 - i % 2000;
        longTrack.add(60.40 + 6e-5 * leg, 14.70 + 1e-4 * (i / 2000), today, qint64(i) * 1000);
    }
    TrackFile trackFile(longTrack);

    std::map<QString, Figures> figures;
    auto timed = [](const std::function<void()> &work) {
        QElapsedTimer t;
        t.start();
        work();
        return double(t.nsecsElapsed()) / 1e6;
    };

    TrackWindow longWindow(LONG_TRACK), shortWindow(SHORT_TRACK);
    QQuickWindow bare;
    bare.resize(WINDOW);
    bare.setColor(Qt::white);
    bare.show();
    showUp(bare);
    bare.grabWindow();

    for (int run = 0; run < runs; ++run) {
        std::map<QString, std::vector<double>> samples;
        for (int i = 0; i < iterations; ++i) {
            // The save, with the writer idle as between a visitor's taps.
            samples[QStringLiteral("save")].push_back(timed([hub] { hub->sendNotification(ApplicationNotification::SAVE_PERSISTED_DATA); }));
            BackgroundFileWriter::waitForIdle();
            samples[QStringLiteral("serialise")].push_back(timed([&state] { QJsonDocument(state).toJson(QJsonDocument::Indented); }));
            samples[QStringLiteral("worker")].push_back(timed([&state, &dataFile] {
                DataStorage::writeFile(dataFile, QJsonDocument(state).toJson(QJsonDocument::Indented));
            }));
            trackFile.changed();
            samples[QStringLiteral("track save")].push_back(timed([&trackFile] { trackFile.saveNow(); }));
            BackgroundFileWriter::waitForIdle();
            samples[QStringLiteral("track copy")].push_back(timed([&longTrack] {
                std::vector<TrailTrack::Point> copy = longTrack.points();
                if (copy.empty())
                    std::abort();
            }));

            // One more point, then the frame that shows it.
            for (TrackWindow *w : {&longWindow, &shortWindow}) {
                w->line.append(w->walk[w->shown++]);
                samples[w == &longWindow ? QStringLiteral("fix long") : QStringLiteral("fix short")].push_back(w->frame());
            }

            // A pinch step: a frame at the new scale while it changes, then the one after it
            // ends, with the line's new width; the scale goes back and forth by a fifth.
            const double fit = WINDOW.width() / MAP.width();
            const double next = i % 2 ? fit : fit * 1.2;
            for (TrackWindow *w : {&longWindow, &shortWindow}) {
                w->map.setScale(next);
                w->frame();
                w->setScale(next);
                samples[w == &longWindow ? QStringLiteral("pinch long") : QStringLiteral("pinch short")].push_back(w->frame());
            }
            QElapsedTimer t;
            t.start();
            bare.grabWindow();
            samples[QStringLiteral("bare")].push_back(double(t.nsecsElapsed()) / 1e6);
        }
        for (auto &[name, s] : samples)
            figures[name].add(s);
    }

    printRatio(out, QStringLiteral("data.json save of %1 pictures on the interface thread / serialising it in memory").arg(PICTURES),
               figures[QStringLiteral("save")], figures[QStringLiteral("serialise")]);
    printRatio(out, QStringLiteral("what the worker does for it (the text and the write with its sync) / serialising it in memory"),
               figures[QStringLiteral("worker")], figures[QStringLiteral("serialise")]);
    printRatio(out, QStringLiteral("track save of %1 points on the interface thread / a plain copy of its points").arg(LONG_TRACK),
               figures[QStringLiteral("track save")], figures[QStringLiteral("track copy")]);
    printRatio(out, QStringLiteral("frame after a fix at %1 points / at %2 points").arg(LONG_TRACK).arg(SHORT_TRACK),
               figures[QStringLiteral("fix long")], figures[QStringLiteral("fix short")]);
    printRatio(out, QStringLiteral("frame after a fix at %1 points / a bare window").arg(LONG_TRACK),
               figures[QStringLiteral("fix long")], figures[QStringLiteral("bare")]);
    printRatio(out, QStringLiteral("frame after a pinch ends at %1 points / at %2 points").arg(LONG_TRACK).arg(SHORT_TRACK),
               figures[QStringLiteral("pinch long")], figures[QStringLiteral("pinch short")]);
    printRatio(out, QStringLiteral("frame after a pinch ends at %1 points / a bare window").arg(LONG_TRACK),
               figures[QStringLiteral("pinch long")], figures[QStringLiteral("bare")]);

    return 0;
}
