// The composition root: reads the options, picks the device profile and platform, sets up the
// storage and settings, and opens the window (or runs a scenario or the self-test).
#include "app/AppContext.h"
#include "app/ApplicationConst.h"
#include "app/Fonts.h"
#include "app/Settings.h"
#include "app/Vildra.h"
#include "app/scenario/ScenarioDriver.h"
#include "app/scenario/SelfTest.h"
#include "lib/util/DataStorage.h"
#include "lib/util/GeoLocationFinder.h"
#include "lib/util/ScriptedPositionSource.h"
#include "lib/view/FirstFrame.h"
#include "lib/view/NavigatorView.h"
#include "lib/view/SplashPicture.h"
#include "platform/DesktopPlatform.h"
#include "platform/DeviceProfile.h"
#include "platform/InstalledData.h"
#include "platform/SystemLocationService.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QGeoPositionInfoSource>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QTextStream>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdlib>

Q_IMPORT_QML_PLUGIN(VildraPlugin)

namespace {
const QUrl kMainFile(QStringLiteral("qrc:/Vildra/app/Main.qml"));

// Headless runs draw at the device's density, so screenshots show what the phone shows.
void applyDensityForHeadlessRuns(int argc, char *argv[])
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("offscreen") || qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        return;
    QString device = DeviceProfile::defaultName();
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--device")
            device = QString::fromLocal8Bit(argv[i + 1]);
    if (const auto profile = DeviceProfile::named(device))
        qputenv("QT_SCALE_FACTOR", QByteArray::number(profile->densityFactor));
}
} // namespace

int main(int argc, char *argv[])
{
    applyDensityForHeadlessRuns(argc, argv);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Vildra"));
    QGuiApplication::setOrganizationName(QStringLiteral("Lindmora"));
    // The desktop (a Wayland compositor, the launcher) knows the window by its desktop entry.
    QGuiApplication::setDesktopFileName(ApplicationConst::DESKTOP_ID);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Vildra, the visitor's guide to Lindmora national park"));
    parser.addHelpOption();
    const QCommandLineOption deviceOption(QStringLiteral("device"),
        QStringLiteral("Device profile: %1 (default %2).").arg(DeviceProfile::names().join(QStringLiteral(", ")), DeviceProfile::defaultName()),
        QStringLiteral("name"), DeviceProfile::defaultName());
    const QCommandLineOption dataDirOption(QStringLiteral("data-dir"), QStringLiteral("Root of all storage directories."), QStringLiteral("dir"));
    const QCommandLineOption gpsReplayOption(QStringLiteral("gps-replay"), QStringLiteral("Replay a walk from an NMEA log, as if walked now."), QStringLiteral("file.nmea"));
    const QCommandLineOption serverOption(QStringLiteral("server"), QStringLiteral("Park server (scheme and host)."), QStringLiteral("url"));
    const QCommandLineOption scenarioOption(QStringLiteral("scenario"), QStringLiteral("Run a scripted session and exit."), QStringLiteral("file.json"));
    const QCommandLineOption selfTestOption(QStringLiteral("self-test"), QStringLiteral("Load every QML file and exit."));
    const QCommandLineOption firstFrameOption(QStringLiteral("exit-after-first-frame"),
        QStringLiteral("Quit as soon as the window has shown its first frame (start-up benchmark)."));
    const QCommandLineOption homeFrameOption(QStringLiteral("exit-after-home"),
        QStringLiteral("Quit as soon as the home screen has shown its first frame (later-start benchmark)."));
    parser.addOptions({deviceOption, dataDirOption, gpsReplayOption, serverOption, scenarioOption, selfTestOption,
                       firstFrameOption, homeFrameOption});
    parser.process(app);

    QTextStream err(stderr);
    const auto profile = DeviceProfile::named(parser.value(deviceOption));
    if (!profile) {
        err << "vildra: unknown device \"" << parser.value(deviceOption) << "\"; use one of "
            << DeviceProfile::names().join(QStringLiteral(", ")) << '\n';
        return 2;
    }
    if (parser.isSet(serverOption) && !Settings::instance().setServerUrl(parser.value(serverOption))) {
        err << "vildra: --server takes an http or https address\n";
        return 2;
    }

    // The splash is read while the window loads.
    if (!parser.isSet(selfTestOption))
        SplashPicture::prepare(Vildra::splashPicture());

    // The texts are drawn in the embedded faces only, and their files are registered on a worker
    // while the window loads; the screens after the start-up one need them (Fonts::install()
    // waits for this).
    Fonts::useOwnFacesOnly();
    Fonts::prepare();

    DesktopPlatform platform(*profile);
    const QString dataDir = parser.isSet(dataDirOption) ? QDir(parser.value(dataDirOption)).absolutePath() : QString();
    DataStorage::configure(profile->osDescription, profile->runtimeVersion, dataDir);
    // The app-wide objects, made in order and ended in reverse when main returns (the window and
    // the engine, made below, end first).
    AppContext context(platform);
    Vildra &vildra = context.app();

    // Location: a --gps-replay walk stands in for the sensor on any profile; otherwise the profile
    // decides. A scenario without a replay feeds its "position" steps through a scripted source
    // instead of the device's; with a replay the walk is the only source.
    GeoLocationFinder *finder = &context.locationFinder();
    QGeoPositionInfoSource *locationSource = nullptr;
    QPointer<ScriptedPositionSource> scriptedSource;
    if (parser.isSet(gpsReplayOption)) {
        // A bare name that is no file here is one of the walks installed with the app.
        QString walk = parser.value(gpsReplayOption);
        if (const QString installed = InstalledData::walk(walk); !QFileInfo::exists(walk) && !installed.isEmpty())
            walk = installed;
        QString problem;
        locationSource = GeoLocationFinder::createReplaySource(walk, &problem);
        if (!locationSource) {
            err << "vildra: --gps-replay: " << problem << "; running without location\n" << Qt::flush;
            finder->setSourceMissing();
        }
    } else if (parser.isSet(scenarioOption)) {
        locationSource = scriptedSource = new ScriptedPositionSource();
    }
    // The device's own source (its plugins) is looked for once the window shows; see below.
    const bool deviceSensor = !locationSource && !parser.isSet(gpsReplayOption) && profile->has(DeviceProfile::LocationSensor);
    const bool replaying = parser.isSet(gpsReplayOption) && locationSource;
    GeoLocationFinder::configure([&platform, replaying] { return replaying || platform.has(DeviceProfile::LocationSensor); });
    finder->setSource(locationSource);
    ScenarioDriver::setPositionHandler([scriptedSource](const QJsonObject &position) {
        return scriptedSource ? scriptedSource->pushJson(position)
                              : QStringLiteral("positions come from the --gps-replay walk in this run");
    });

    int code = 0;
    {
        QQmlApplicationEngine engine;
        // The app's QML module lives at qrc:/Vildra; Qt 6.4 does not look there by itself.
        engine.addImportPath(QStringLiteral("qrc:/"));
        if (parser.isSet(selfTestOption)) {
            Fonts::install();
            code = SelfTest::run(engine, kMainFile);
        } else {
            engine.load(kMainFile);
            auto *window = engine.rootObjects().isEmpty() ? nullptr
                                                          : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
            if (!window) {
                code = 1; // QML has printed why; the teardown below still runs
            } else {
                if (vildra.fullScreen()) {
                    // The screen's size first: without a window manager (a kiosk) nothing else
                    // would make the window fill it.
                    if (const QScreen *screen = window->screen())
                        window->setGeometry(screen->geometry());
                    window->showFullScreen();
                }
                vildra.start();
                // The window's icon once the first screen past the start-up view is shown: its SVG
                // engine is a plugin of its own, and the window manager takes the icon as well once
                // the window shows.
                FirstFrame::afterLeaving(window, vildra.navigator(), QStringLiteral("developerView"), [] {
                    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/icons/org.lindmora.Vildra.svg")));
                });
                // The device's location source (its plugin, and geoclue's bus) once the first
                // screen past the start-up view is shown: no screen before the map draws a position.
                FirstFrame::afterLeaving(window, vildra.navigator(), QStringLiteral("developerView"), [finder, deviceSensor] {
                    // The finder was started with the app; a source given now starts at once. The
                    // system's location service (geoclue) asks for the app by its desktop id.
                    if (!deviceSensor)
                        return;
                    const QVariantMap parameters{{QStringLiteral("desktopId"), ApplicationConst::DESKTOP_ID}};
                    QGeoPositionInfoSource *source = QGeoPositionInfoSource::createDefaultSource(parameters, nullptr);
                    finder->setSource(source);
                    // No position plugin at all, or geoclue's without geoclue on the system bus (kept:
                    // a position from it after all ends the notice).
                    if (!source || (source->sourceName() == SystemLocationService::PLUGIN && !SystemLocationService::isReachable()))
                        finder->setSourceMissing();
                });
                // The start-up benchmark's end: the process ends the moment a frame that shows the
                // splash is shown, so what it measures is the way there, not the work after it or the
                // teardown, and an empty first frame does not count.
                if (parser.isSet(firstFrameOption))
                    QObject::connect(window, &QQuickWindow::frameSwapped, window, [] {
                        if (SplashPicture::drawnOnce())
                            std::_Exit(0);
                    }, Qt::DirectConnection);
                // The later-start benchmark's end: the first frame once the home screen is the
                // active one (its slide has ended).
                if (ViewNavigator *navigator = vildra.navigator(); navigator && parser.isSet(homeFrameOption)) {
                    QObject::connect(navigator, &ViewNavigator::activeViewChanged, window, [navigator, window] {
                        const NavigatorView *active = navigator->activeView();
                        if (!active || active->objectName() != QLatin1String("homeView"))
                            return;
                        QObject::connect(window, &QQuickWindow::frameSwapped, window, [] { std::_Exit(0); },
                                         Qt::DirectConnection);
                        window->update();
                    });
                }
                std::unique_ptr<ScenarioDriver> driver;
                if (parser.isSet(scenarioOption)) {
                    driver = std::make_unique<ScenarioDriver>(engine, parser.value(scenarioOption), context);
                    driver->start();
                }
                code = app.exec();
            }
        }
    }
    // The context ends now: the hub, then the last saves (the screens' own, made as they went)
    // land on disk before the app ends.
    return code;
}
