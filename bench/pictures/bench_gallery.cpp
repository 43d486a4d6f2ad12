// The gallery's cost against a full decode of the same camera picture, in one run:
//  - time: one gallery thumbnail of a 12-megapixel photo-like JPEG against a full decode of
//    the same file (goal <= 0.25);
//  - memory: the gallery open on 200 such pictures against one decoded full picture held in
//    memory (goal <= 1: the gallery holds thumbnails only).

#include "JpegFixture.h"
#include "app/ApplicationConst.h"
#include "app/ApplicationFacade.h"
#include "app/Vildra.h"
#include "app/model/proxy/ImagesInfoVo.h"
#include "app/model/proxy/LanguagesVo.h"
#include "app/renderers/PhotoThumbItemRenderer.h"
#include "app/view/Mediators.h"
#include "lib/view/MediatedView.h"
#include "platform/DesktopPlatform.h"

#include "RatioReporter.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <map>

// The app's QML module is linked statically; without this import the linker may drop its plugin
// and the engine would not find the module's types.
Q_IMPORT_QML_PLUGIN(VildraPlugin)

namespace {
// 12 000 000 pixels, which at four bytes each decode to 48 000 000 bytes, about 45.8 MiB.
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kPictures = 200;

QTemporaryDir &scratch()
{
    // Made on first use; the directory and the picture in it are removed when this static is
    // destroyed at exit.
    static QTemporaryDir dir;
    return dir;
}

// The picture is drawn, encoded and written on the first call, and later calls just return its
// path. Both benchmarks call this before their loop, so that cost stays out of the timings.
const QString &cameraFile()
{
    static const QString path = [] {
        const QString p = scratch().filePath(QStringLiteral("camera.jpg"));
        QFile f(p);
        if (f.open(QIODevice::WriteOnly))
            f.write(JpegFixture::withExif(JpegFixture::plainJpeg(JpegFixture::photoLike(kWidth, kHeight), 90),
                                          JpegFixture::cameraExif().block(), true));
        return p;
    }();
    return path;
}

// A cell's side on the iPhone profile: (750 - 10) / 4 - 10 device pixels.
constexpr int kSide = 175;

void BM_FullDecode(benchmark::State &state)
{
    const QString &path = cameraFile();
    for (auto _ : state) {
        QImageReader reader(path);
        // The EXIF orientation is not applied, so the loop times reading and decoding without a
        // rotation.
        reader.setAutoTransform(false);
        QImage image = reader.read();
        // Keeps the compiler from treating the decoded picture as unused.
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FullDecode)->Unit(benchmark::kMillisecond);

void BM_GalleryThumbnail(benchmark::State &state)
{
    const QString &path = cameraFile();
    for (auto _ : state) {
        QImage square = PhotoThumbItemRenderer::makeThumbnail(path, {}, kSide);
        benchmark::DoNotOptimize(square.constBits());
    }
}
BENCHMARK(BM_GalleryThumbnail)->Unit(benchmark::kMillisecond);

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

// The real gallery screen in a window of the iPhone's size, before and after its list holds
// 200 camera pictures; then one full decode held beside it.
void measureMemory()
{
    // Declared first and so destroyed last, after the app, engine and window below.
    DesktopPlatform platform(*DeviceProfile::named(QStringLiteral("iphone")));
    Platform::setInstance(&platform);
    Vildra app(&platform);
    registerMediators();
    ApplicationFacade *hub = ApplicationFacade::getInstance();
    auto *language = new LanguagesVo(LanguagesVo::NAME);
    language->setLanguageLabel(LanguagesVo::ENGLISH);
    hub->registerProxy(language);
    // The pointer is kept because the pictures are added only after the empty screen has been
    // measured.
    auto *images = new ImagesInfoVo();
    hub->registerProxy(images);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQuickWindow window;
    window.resize(375, 667);
    window.show();
    QQmlComponent component(&engine, Vildra::viewUrl(QStringLiteral("PictureView")));
    // Creation is split in two so that the view has its parent and size before completeCreate()
    // runs the completion handlers.
    auto *view = qobject_cast<MediatedView *>(component.beginCreate(engine.rootContext()));
    if (!view) {
        std::printf("gallery memory: not measured (%s)\n", qPrintable(component.errorString()));
        return;
    }
    view->setParentItem(window.contentItem());
    view->setSize(QSizeF(375, 667));
    component.completeCreate();
    view->setActive(true);
    // Lets the empty screen finish its start-up work first, so that this is part of the base
    // reading and not charged to the pictures.
    settle(300);
    const qint64 before = residentBytes();

    const QString url = QUrl::fromLocalFile(cameraFile()).toString();
    // Every record names the same file, so one JPEG on disk serves for all 200 entries.
    for (int i = 0; i < kPictures; ++i) {
        auto *record = new ImageInfoVo();
        record->setUrl(url);
        images->addImage(record);
    }
    // The screen reacts to the new records from the event loop; a reading taken too early would
    // miss memory it has yet to claim.
    settle(4000);
    const qint64 gallery = residentBytes() - before;

    QImageReader reader(cameraFile());
    // Has to stay alive until the next reading, or its pixels would no longer be resident.
    QImage full = reader.read();
    settle(100);
    // Growth since the gallery reading. With readings of 100, 120 and 166 MiB the gallery is 20
    // and the picture 166 - 100 - 20 = 46, a ratio of 0.43. If the process did not grow, the ratio
    // is printed as -1.
    const qint64 decoded = residentBytes() - before - gallery;
    std::printf("gallery memory with %d pictures / one full decode: %.2f (gallery %.1f MiB, full picture %.1f MiB "
                "resident, %.1f MiB of pixels; goal <= 1)\n",
                kPictures, decoded > 0 ? double(gallery) / double(decoded) : -1.0, gallery / 1048576.0,
                decoded / 1048576.0, full.sizeInBytes() / 1048576.0);
    // The view goes first, while the hub and the platform still exist.
    delete view;
    ApplicationFacade::destroyInstance();
    Platform::setInstance(nullptr);
}
} // namespace

int main(int argc, char **argv)
{
    // The phone's pixels, as a headless run of the app draws them.
    qputenv("QT_SCALE_FACTOR", "2");
    // Just a default: a platform set by the caller wins. Both variables must be set before
    // QGuiApplication is constructed, which reads them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication qapp(argc, argv);
    // Qt has already taken its own options out of argv and this call removes the benchmark ones,
    // so whatever is left is a mistake and ends the run.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Wall time, so that decoding work done on another thread would count too.
    RatioReporter reporter(RatioReporter::Real);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto thumb = reporter.perIteration.find("BM_GalleryThumbnail");
    const auto full = reporter.perIteration.find("BM_FullDecode");
    // A benchmark filter can leave either entry out. The stored values are seconds: 0.030 against
    // 0.150 prints 0.200, with 30.0 ms and 150.0 ms.
    if (thumb != reporter.perIteration.end() && full != reporter.perIteration.end() && full->second > 0)
        std::printf("gallery thumbnail / full decode time: %.3f (thumbnail %.1f ms, full decode %.1f ms; goal <= 0.25)\n",
                    thumb->second / full->second, thumb->second * 1e3, full->second * 1e3);
    else
        std::printf("gallery thumbnail / full decode time: not measured (both benchmarks must run)\n");
    measureMemory();
    return 0;
}
