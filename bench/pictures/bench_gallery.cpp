// The gallery's cost against its baselines, in one run, on camera-like 12-megapixel JPEGs made
// by tools/camera-pictures (3-4 MB of textured picture with a phone's EXIF block):
//  - a thumbnail's decode against a full decode of the same file (goal <= 0.25), for a phone's
//    file (its EXIF thumbnail, 512 x 384, is large enough for the tile) and for one whose
//    camera wrote only a small thumbnail (160 x 120: the picture itself is decoded, at an
//    eighth of its size by the JPEG's own scaling, the first time, and the square kept in the
//    cache directory read every later time);
//  - the gallery's opening, from the screen made to every tile in view showing its picture,
//    over 200 distinct phone's pictures (and 48 with small thumbnails), against a bare GridView
//    of Qt's own asynchronous Images with the tile's source size over the same files; each in a
//    process of its own, interleaved; the gallery's first opening on empty storage and a later
//    one on what the first kept;
//  - its memory with those 200 pictures against one decoded full picture held in memory
//    (goal <= 1: the gallery holds thumbnails only).
//
//   bench_gallery [--pictures N] [--openings N] [Google Benchmark options]

#include "CameraPicture.h"
#include "app/AppContext.h"
#include "app/ApplicationFacade.h"
#include "app/Vildra.h"
#include "app/model/proxy/ImagesInfoVo.h"
#include "app/model/proxy/LanguagesVo.h"
#include "app/renderers/PhotoThumbItemRenderer.h"
#include "app/view/PictureViewMediator.h"
#include "lib/util/DataStorage.h"
#include "lib/util/ExifThumbnail.h"
#include "lib/util/ThumbnailCache.h"
#include "lib/view/MediatedView.h"
#include "platform/DesktopPlatform.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentMap>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

// The app's QML module is linked statically; without this import the linker may drop its plugin
// and the engine would not find the module's types.
Q_IMPORT_QML_PLUGIN(VildraPlugin)

namespace {
constexpr int kPicturesByDefault = 200;
constexpr int kOpeningsByDefault = 3;
// More than a screen of tiles: the opening decodes only those in view.
constexpr int kSmallThumbnailPictures = 48;

QTemporaryDir &scratch()
{
    // Made on first use; the directory and the picture in it are removed when this static is
    // destroyed at exit.
    static QTemporaryDir dir;
    return dir;
}

QString writeCamera(const QString &name, QSize thumbnail)
{
    const QString path = scratch().filePath(name);
    CameraPicture::Options o;
    o.thumbnail = thumbnail;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(CameraPicture::make(o));
    return path;
}

// The same picture, as a phone writes it and as a camera with a small thumbnail does.
const QString &phoneFile()
{
    static const QString path = writeCamera(QStringLiteral("phone.jpg"), QSize(512, 384));
    return path;
}
const QString &smallThumbnailFile()
{
    static const QString path = writeCamera(QStringLiteral("small-thumbnail.jpg"), QSize(160, 120));
    return path;
}

// A cell's side on the iPhone profile in the screen's pixels, as the gallery's cells decode it.
int g_side = 175;

void BM_FullDecode(benchmark::State &state)
{
    const QString &path = phoneFile();
    for (auto _ : state) {
        QImageReader reader(path);
        reader.setAutoTransform(false);
        QImage image = reader.read();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FullDecode)->Unit(benchmark::kMillisecond);

void BM_ThumbnailPhoneFile(benchmark::State &state)
{
    const QString &path = phoneFile();
    for (auto _ : state) {
        QImage square = PhotoThumbItemRenderer::makeThumbnail(path, {}, g_side);
        benchmark::DoNotOptimize(square.constBits());
    }
}
BENCHMARK(BM_ThumbnailPhoneFile)->Unit(benchmark::kMillisecond);

// The first time: decoded from the picture, and the square kept (which is timed too); the kept
// square is removed between iterations, so that each is a first time.
void BM_ThumbnailSmallCameraThumbnail(benchmark::State &state)
{
    const QString &path = smallThumbnailFile();
    const QString kept = ThumbnailCache::entryPath(path, g_side);
    for (auto _ : state) {
        QImage square = PhotoThumbItemRenderer::makeThumbnail(path, {}, g_side);
        benchmark::DoNotOptimize(square.constBits());
        state.PauseTiming();
        QFile::remove(kept);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ThumbnailSmallCameraThumbnail)->Unit(benchmark::kMillisecond);

// Every later time: the square kept at the first.
void BM_ThumbnailSmallCameraThumbnailKept(benchmark::State &state)
{
    const QString &path = smallThumbnailFile();
    const QString kept = ThumbnailCache::entryPath(path, g_side);
    for (auto _ : state) {
        state.PauseTiming();
        if (!QFileInfo::exists(kept))
            PhotoThumbItemRenderer::makeThumbnail(path, {}, g_side);
        state.ResumeTiming();
        QImage square = PhotoThumbItemRenderer::makeThumbnail(path, {}, g_side);
        benchmark::DoNotOptimize(square.constBits());
    }
}
BENCHMARK(BM_ThumbnailSmallCameraThumbnailKept)->Unit(benchmark::kMillisecond);

// Resident memory of the whole process, or -1 when the figure cannot be read. The kernel gives it
// in KiB: "VmRSS:  123456 kB" loses its six-character label, is trimmed and cut at the space, and
// gives 123456 * 1024 = 126418944.
qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Files under /proc report a size of zero, so the text is read in one go instead of looping
    // until atEnd().
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

// Runs the event loop for at least this long. processEvents() returns early once nothing is
// pending, so it is called again until the time is up.
void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QStringList galleryFiles(const QString &dir)
{
    QStringList files;
    for (const QString &name : QDir(dir).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
        files.append(QDir(dir).filePath(name));
    return files;
}

// The app's model with the gallery's pictures, as both openings and the memory figure have it.
struct GalleryApp
{
    explicit GalleryApp(const QStringList &files)
        : platform(*DeviceProfile::named(QStringLiteral("iphone")))
    {
        context = std::make_unique<AppContext>(platform);
        ApplicationFacade *hub = ApplicationFacade::getInstance();
        auto *language = new LanguagesVo(LanguagesVo::NAME);
        language->setLanguageLabel(LanguagesVo::ENGLISH);
        hub->registerProxy(language);
        images = new ImagesInfoVo();
        hub->registerProxy(images);
        for (const QString &file : files)
            add(file);
        engine.addImportPath(QStringLiteral("qrc:/"));
        window.resize(375, 667);
        window.show();
        settle(200);
    }
    ~GalleryApp()
    {
        delete screen;
        context.reset();
    }
    void add(const QString &file)
    {
        auto *record = new ImageInfoVo();
        record->setUrl(QUrl::fromLocalFile(file).toString());
        images->addImage(record);
    }
    QQuickItem *openGallery()
    {
        QQmlComponent component(&engine, Vildra::viewUrl(QStringLiteral("PictureView")));
        auto *view = qobject_cast<MediatedView *>(component.beginCreate(engine.rootContext()));
        if (!view) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            return nullptr;
        }
        view->setParentItem(window.contentItem());
        view->setSize(QSizeF(375, 667));
        component.completeCreate();
        view->setActive(true);
        screen = view;
        return view;
    }
    // Qt's own thumbnails: asynchronous Images decoded at the tile's cover size, cropped from
    // the top-left corner, in a grid of the gallery's geometry.
    QQuickItem *openBaseline(const QStringList &files)
    {
        const double padding = PictureViewMediator::CELL_PADDING * context->app().unit();
        QQmlComponent component(&engine);
        component.setData(R"(
import QtQuick
GridView {
    id: grid
    property real padding
    property var files
    leftMargin: padding
    topMargin: padding
    cellWidth: Math.floor((width - padding) / 4)
    cellHeight: cellWidth
    clip: true
    model: files
    delegate: Image {
        required property string modelData
        readonly property int side: grid.cellWidth - grid.padding
        width: side
        height: side
        asynchronous: true
        autoTransform: false
        source: "file://" + modelData
        sourceSize: Qt.size(side, side)
        fillMode: Image.PreserveAspectCrop
        horizontalAlignment: Image.AlignLeft
        verticalAlignment: Image.AlignTop
    }
}
)", QUrl(QStringLiteral("qrc:/bench/BareGallery.qml")));
        QQuickItem *grid = qobject_cast<QQuickItem *>(component.beginCreate(engine.rootContext()));
        if (!grid) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            return nullptr;
        }
        grid->setProperty("padding", padding);
        grid->setProperty("files", files);
        grid->setParentItem(window.contentItem());
        grid->setSize(QSizeF(375, 667));
        component.completeCreate();
        screen = grid;
        return grid;
    }

    DesktopPlatform platform;
    std::unique_ptr<AppContext> context;
    ImagesInfoVo *images = nullptr;
    QQmlEngine engine;
    QQuickWindow window;
    QQuickItem *screen = nullptr;
};

void collect(QQuickItem *item, const char *className, QList<QQuickItem *> &found)
{
    for (QQuickItem *child : item->childItems()) {
        if (child->inherits(className))
            found.append(child);
        collect(child, className, found);
    }
}

// The shown tiles that lie in the window; done when each has its picture.
bool allShown(QQuickWindow &window, const char *className, int *count)
{
    QList<QQuickItem *> tiles;
    collect(window.contentItem(), className, tiles);
    const QRectF area(0, 0, window.width(), window.height());
    int inView = 0;
    bool done = true;
    for (QQuickItem *tile : tiles) {
        if (!tile->isVisible() || !area.intersects(tile->mapRectToScene(QRectF(0, 0, tile->width(), tile->height()))))
            continue;
        ++inView;
        // QQuickImage's status: Ready 1, Error 3 (Null 0 and Loading 2 are not shown yet).
        const int status = tile->property("status").toInt();
        const bool shown = tile->inherits("PhotoThumbItemRenderer")
                               ? tile->property("loaded").toBool() || tile->property("broken").toBool()
                               : status == 1 || status == 3;
        done = done && shown;
    }
    *count = inView;
    return done && inView > 0;
}

// One opening in this process: prints {"ms": ..., "tiles": ..., "side": ...}.
int measureOpening(const QString &what, const QString &dir, const QString &storage)
{
    // The app's storage, whose cache directory keeps the squares decoded at an earlier opening.
    DataStorage::configure(QStringLiteral("iOS 16.0"), QStringLiteral("IOS 16.0"), storage);
    DataStorage::init();
    const QStringList files = galleryFiles(dir);
    GalleryApp app(files);
    const bool gallery = what == QLatin1String("app");
    QElapsedTimer clock;
    clock.start();
    QQuickItem *screen = gallery ? app.openGallery() : app.openBaseline(files);
    if (!screen)
        return 1;
    const char *tileClass = gallery ? "PhotoThumbItemRenderer" : "QQuickImage";
    int tiles = 0;
    bool swapped = false;
    QObject::connect(&app.window, &QQuickWindow::frameSwapped, &app.window, [&swapped] { swapped = true; }, Qt::DirectConnection);
    while (!allShown(app.window, tileClass, &tiles)) {
        if (clock.elapsed() > 120000) {
            std::fprintf(stderr, "%s: the tiles were not shown within two minutes\n", qPrintable(what));
            return 1;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    // And drawn: the frame after the last tile got its picture.
    swapped = false;
    app.window.update();
    while (!swapped)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    const double ms = clock.nsecsElapsed() / 1e6;
    QList<QQuickItem *> cells;
    collect(app.window.contentItem(), tileClass, cells);
    const int side = cells.isEmpty() ? 0 : (gallery ? cells.first()->property("side").toInt() : int(cells.first()->width()));
    std::printf("{\"ms\": %.2f, \"tiles\": %d, \"side\": %d}\n", ms, tiles, side);
    return 0;
}

QJsonObject openingIn(const QString &what, const QString &dir, const QString &storage)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--opening"), what, dir, storage});
    if (!child.waitForFinished(180000) || child.exitCode() != 0)
        return {};
    for (const QByteArray &line : child.readAllStandardOutput().split('\n'))
        if (line.startsWith('{'))
            return QJsonDocument::fromJson(line).object();
    return {};
}

QString spread(std::vector<double> v, const char *format = "%.3f")
{
    if (v.empty())
        return QStringLiteral("not measured");
    std::sort(v.begin(), v.end());
    const double median = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    auto f = [format](double x) { return QString::asprintf(format, x); };
    return f(v.front()) + QStringLiteral(" / ") + f(median) + QStringLiteral(" / ") + f(v.back());
}

void measureOpenings(const QString &dir, int openings, int pictures, const char *what)
{
    // The first opening on empty storage, then a later one on what the first kept.
    std::vector<double> first, later, bare, firstRatios, laterRatios;
    int tiles = 0;
    for (int i = 0; i < openings; ++i) {
        QTemporaryDir storage;
        const QJsonObject b = openingIn(QStringLiteral("baseline"), dir, storage.path());
        const QJsonObject a = openingIn(QStringLiteral("app"), dir, storage.path());
        const QJsonObject again = openingIn(QStringLiteral("app"), dir, storage.path());
        if (a.isEmpty() || b.isEmpty() || again.isEmpty()) {
            std::printf("gallery opening: not measured (a run failed)\n");
            return;
        }
        first.push_back(a.value(QStringLiteral("ms")).toDouble());
        later.push_back(again.value(QStringLiteral("ms")).toDouble());
        bare.push_back(b.value(QStringLiteral("ms")).toDouble());
        firstRatios.push_back(first.back() / bare.back());
        laterRatios.push_back(later.back() / bare.back());
        tiles = a.value(QStringLiteral("tiles")).toInt();
    }
    std::printf("gallery opening to %d tiles shown, %d pictures, %s (min / median / max of %d): first %s ms, later %s ms, "
                "bare GridView of Images %s ms; ratios first %s, later %s\n",
                tiles, pictures, what, openings, qPrintable(spread(first, "%.0f")), qPrintable(spread(later, "%.0f")),
                qPrintable(spread(bare, "%.0f")), qPrintable(spread(firstRatios, "%.2f")),
                qPrintable(spread(laterRatios, "%.2f")));
}

// The real gallery screen before and after its list holds the pictures; then one full decode
// held beside it.
void measureMemory(const QStringList &files)
{
    GalleryApp app({});
    if (!app.openGallery()) {
        std::printf("gallery memory: not measured\n");
        return;
    }
    settle(300);
    const qint64 before = residentBytes();
    for (const QString &file : files)
        app.add(file);
    settle(4000);
    const qint64 gallery = residentBytes() - before;
    int shown = 0;
    if (!allShown(app.window, "PhotoThumbItemRenderer", &shown)) {
        std::printf("gallery memory: not measured (the tiles in view were not all shown)\n");
        return;
    }

    QImageReader reader(files.first());
    QImage full = reader.read();
    settle(100);
    const qint64 decoded = residentBytes() - before - gallery;
    std::printf("gallery memory with %d distinct pictures, %d tiles in view / one full decode: %.2f (gallery %.1f MiB, "
                "full picture %.1f MiB resident, %.1f MiB of pixels; goal <= 1)\n",
                int(files.size()), shown, decoded > 0 ? double(gallery) / double(decoded) : -1.0, gallery / 1048576.0,
                decoded / 1048576.0, full.sizeInBytes() / 1048576.0);
}

// Refuses a fixture that would flatter: not the size of a camera's file, or without the
// thumbnail it is meant to carry.
bool cameraLike(const QString &path, QSize thumbnail)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    const QSize size = QImageReader(path).size();
    const QSize thumb = QImage::fromData(ExifThumbnail::jpegOf(bytes)).size();
    std::printf("fixture %s: %d x %d, %.2f MB, EXIF thumbnail %d x %d\n", qPrintable(QFileInfo(path).fileName()),
                size.width(), size.height(), bytes.size() / 1e6, thumb.width(), thumb.height());
    return size == QSize(4000, 3000) && bytes.size() >= 3000000 && bytes.size() <= 4000000 && thumb == thumbnail;
}
} // namespace

int main(int argc, char **argv)
{
    // The phone's pixels, as a headless run of the app draws them.
    qputenv("QT_SCALE_FACTOR", "2");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QGuiApplication qapp(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 5 && arguments.at(1) == QLatin1String("--opening"))
        return measureOpening(arguments.at(2), arguments.at(3), arguments.at(4));

    int pictures = kPicturesByDefault;
    int openings = kOpeningsByDefault;
    std::vector<char *> rest{argv[0]};
    bool repetitions = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--pictures" && i + 1 < argc)
            pictures = std::max(1, atoi(argv[++i]));
        else if (a == "--openings" && i + 1 < argc)
            openings = std::max(1, atoi(argv[++i]));
        else {
            repetitions = repetitions || a.startsWith("--benchmark_repetitions");
            rest.push_back(argv[i]);
        }
    }
    // Several interleaved runs by default: the ratios are given as min / median / max.
    static char repeat[] = "--benchmark_repetitions=5";
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (!repetitions) {
        rest.push_back(repeat);
        rest.push_back(interleave);
    }
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data()))
        return 1;

    if (!cameraLike(phoneFile(), QSize(512, 384)) || !cameraLike(smallThumbnailFile(), QSize(160, 120))) {
        std::printf("the fixtures are not camera-like: no figures\n");
        return 1;
    }
    // Storage of the app's kind, whose cache directory keeps decoded squares.
    DataStorage::configure(QStringLiteral("iOS 16.0"), QStringLiteral("IOS 16.0"), scratch().filePath(QStringLiteral("storage")));
    DataStorage::init();
    // The gallery's real cell side, measured on its screen.
    {
        GalleryApp app({phoneFile()});
        if (app.openGallery()) {
            QList<QQuickItem *> cells;
            collect(app.window.contentItem(), "PhotoThumbItemRenderer", cells);
            if (!cells.isEmpty())
                g_side = int(std::ceil(cells.first()->property("side").toInt() * app.window.effectiveDevicePixelRatio() - 0.01));
        }
    }
    std::printf("tile side: %d pixels\n", g_side);

    RatioReporter reporter(RatioReporter::Real);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto ratios = [&reporter](const char *name) {
        std::vector<double> r;
        const auto thumb = reporter.all.find(name);
        const auto full = reporter.all.find("BM_FullDecode");
        if (thumb == reporter.all.end() || full == reporter.all.end())
            return r;
        for (size_t i = 0; i < std::min(thumb->second.size(), full->second.size()); ++i)
            r.push_back(thumb->second[i] / full->second[i]);
        return r;
    };
    const auto ms = [&reporter](const char *name) {
        std::vector<double> r;
        for (double s : reporter.all[name])
            r.push_back(s * 1e3);
        return r;
    };
    std::printf("full decode: %s ms (min / median / max)\n", qPrintable(spread(ms("BM_FullDecode"), "%.1f")));
    std::printf("gallery thumbnail / full decode, a phone's file (its 512 x 384 EXIF thumbnail): %s (%s ms; goal <= 0.25)\n",
                qPrintable(spread(ratios("BM_ThumbnailPhoneFile"))), qPrintable(spread(ms("BM_ThumbnailPhoneFile"), "%.2f")));
    std::printf("gallery thumbnail / full decode, a 160 x 120 EXIF thumbnail, first time (the picture decoded at 1/8, "
                "the square kept): %s (%s ms)\n",
                qPrintable(spread(ratios("BM_ThumbnailSmallCameraThumbnail"))),
                qPrintable(spread(ms("BM_ThumbnailSmallCameraThumbnail"), "%.1f")));
    std::printf("gallery thumbnail / full decode, a 160 x 120 EXIF thumbnail, later (the kept square): %s (%s ms; goal <= 0.25)\n",
                qPrintable(spread(ratios("BM_ThumbnailSmallCameraThumbnailKept"))),
                qPrintable(spread(ms("BM_ThumbnailSmallCameraThumbnailKept"), "%.2f")));

    // A gallery of distinct pictures, so that no decode is another's; made on every core.
    const QString dir = scratch().filePath(QStringLiteral("gallery"));
    QDir().mkpath(dir);
    QList<quint32> seeds;
    for (int i = 0; i < pictures; ++i)
        seeds.append(quint32(100 + i));
    QElapsedTimer made;
    made.start();
    QtConcurrent::blockingMap(seeds, [&dir](quint32 seed) {
        CameraPicture::Options o;
        o.seed = seed;
        // Every fourth held upright, as phones save it: turned by the tag.
        o.orientation = seed % 4 == 0 ? 6 : 1;
        QFile f(QDir(dir).filePath(QStringLiteral("camera-%1.jpg").arg(seed, 4, 10, QLatin1Char('0'))));
        if (f.open(QIODevice::WriteOnly))
            f.write(CameraPicture::make(o));
    });
    // As many again from a camera that wrote only a small thumbnail: each tile decodes its picture.
    const QString smallDir = scratch().filePath(QStringLiteral("small-thumbnails"));
    QDir().mkpath(smallDir);
    const int small = std::min(pictures, kSmallThumbnailPictures);
    QtConcurrent::blockingMap(seeds.mid(0, small), [&smallDir](quint32 seed) {
        CameraPicture::Options o;
        o.seed = seed;
        o.thumbnail = QSize(160, 120);
        QFile f(QDir(smallDir).filePath(QStringLiteral("camera-%1.jpg").arg(seed, 4, 10, QLatin1Char('0'))));
        if (f.open(QIODevice::WriteOnly))
            f.write(CameraPicture::make(o));
    });
    std::printf("%d + %d distinct pictures made in %.1f s\n", pictures, small, made.elapsed() / 1000.0);
    measureOpenings(dir, openings, pictures, "phone's files");
    measureOpenings(smallDir, openings, small, "160 x 120 EXIF thumbnails");
    measureMemory(galleryFiles(dir));
    return 0;
}
