#include "FakePlatform.h"
#include "NotificationRecorder.h"
#include "QmlTestEngine.h"
#include "app/AppContext.h"
#include "app/ApplicationConst.h"
#include "app/ApplicationFacade.h"
#include "app/ApplicationNotification.h"
#include "app/Vildra.h"
#include "app/model/PersistedDataFile.h"
#include "app/scenario/ScenarioDriver.h"
#include "lib/util/DataStorage.h"
#include "lib/util/IndicatorManager.h"
#include "lib/util/PopUpUtil.h"
#include "lib/util/TimeScale.h"
#include "lib/util/ResourcePath.h"
#include "lib/view/FirstFrame.h"
#include "lib/view/NavigatorView.h"
#include "lib/view/SplashPicture.h"
#include "lib/view/StyleSheet.h"
#include "lib/view/ViewNavigator.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using N = ApplicationNotification;

// Starts the whole app (window, navigator, start-up view) on a fresh data directory, with the
// timers shortened, and watches where the start goes.
class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    // First: it reads which image plugins the process has loaded, before any other test reads a picture.
    void busyRingComesFromThePictureCache();
    void firstStart_data();
    void firstStart();
    void laterStartLoadsTheFile();
    void unreadableFileIsKeptAndStartIsFirst_data();
    void unreadableFileIsKeptAndStartIsFirst();
    void missingLogoStyleStillRoutes();
    void initializeAppCarriesTheApplication();
    void leavingTheForegroundSaves();
    void messageWindowOpensAgainAndAgain();
    void splashFillsTheFirstFrame_data();
    void splashFillsTheFirstFrame();
    void workAfterTheStartUpViewWaitsForTheFirstScreen_data();
    void workAfterTheStartUpViewWaitsForTheFirstScreen();

private:
    // With realLoad the app's own load runs; otherwise the test only records that it was asked.
    void launch(const QString &device, const QByteArray &seed = {}, bool seeded = false, bool realLoad = false);
    // File name of the view on top of the navigator's stack, such as "LanguageView.qml".
    QString topView() const;
    QString privateDir(const QString &device) const;

    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<AppContext> m_context;
    Vildra *m_app = nullptr;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
};

void TestStartup::init()
{
    // Set before launch(), so that the timers begun during start-up are already short.
    TimeScale::setFactor(0.02);
    NotificationRecorder::received().clear();
    m_root = std::make_unique<QTemporaryDir>();
}

void TestStartup::cleanup()
{
    m_engine.reset();
    m_context.reset();
    m_app = nullptr;
    m_platform.reset();
    StyleSheet::instance()->load(StyleSheet::DEFAULT_PATH);
}

QString TestStartup::privateDir(const QString &device) const
{
    return device == QLatin1String("iphone") ? m_root->filePath(QStringLiteral("Library/PrivateDocuments"))
                                             : m_root->filePath(QStringLiteral("AppData"));
}

void TestStartup::launch(const QString &device, const QByteArray &seed, bool seeded, bool realLoad)
{
    const DeviceProfile profile = *DeviceProfile::named(device);
    if (seeded) {
        QDir().mkpath(privateDir(device));
        QFile f(privateDir(device) + QStringLiteral("/data.json"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(seed);
    }
    m_platform = std::make_unique<FakePlatform>(profile);
    DataStorage::configure(profile.osDescription, profile.runtimeVersion, m_root->path());
    m_context = std::make_unique<AppContext>(*m_platform);
    m_app = &m_context->app();
    // The hub exists before the app's first send, so a test can listen where nothing is bound yet.
    if (!realLoad)
        NotificationRecorder::bind(ApplicationFacade::getInstance(), N::LOAD_PERSISTED_DATA);
    NotificationRecorder::bind(ApplicationFacade::getInstance(), N::INITIALIZE_APP);
    NotificationRecorder::bind(ApplicationFacade::getInstance(), N::SAVE_PERSISTED_DATA);

    m_engine = std::make_unique<QQmlApplicationEngine>();
    prepareEngine(*m_engine);
    m_engine->load(QUrl(QStringLiteral("qrc:/Vildra/app/Main.qml")));
    QVERIFY(!m_engine->rootObjects().isEmpty());
    m_app->start();
    QVERIFY(m_app->navigator());
}

QString TestStartup::topView() const
{
    ViewNavigator *nav = m_app->navigator();
    // The last entry of the stack is the top one: with a depth of 2 that is index 1. Without a
    // navigator the name is empty, so a waiting check fails instead of crashing.
    return nav ? nav->urlAt(nav->depth() - 1).fileName() : QString();
}

void TestStartup::firstStart_data()
{
    QTest::addColumn<QString>("device");
    // Whether the private directory must be reported as excluded from backup, which is expected on
    // the iphone profile alone.
    QTest::addColumn<bool>("excludes");
    QTest::newRow("iphone") << "iphone" << true;
    QTest::newRow("android") << "android" << false;
    QTest::newRow("desktop") << "desktop" << false;
}

void TestStartup::firstStart()
{
    QFETCH(QString, device);
    QFETCH(bool, excludes);
    launch(device);
    QTRY_COMPARE(topView(), QStringLiteral("LanguageView.qml"));
    QCOMPARE(m_app->navigator()->depth(), 2);
    QCOMPARE(m_app->navigator()->urlAt(0).fileName(), QStringLiteral("DeveloperView.qml")); // the start went through it
    QCOMPARE(NotificationRecorder::count(N::LOAD_PERSISTED_DATA), 0);
    QCOMPARE(m_platform->excludedFromBackup,
             excludes ? QStringList{QDir::toNativeSeparators(privateDir(device))} : QStringList());
    QVERIFY(!PersistedDataFile::exists());
}

void TestStartup::laterStartLoadsTheFile()
{
    launch(QStringLiteral("iphone"), R"({"language": "english", "imagesInfo": []})", true);
    QTRY_COMPARE(NotificationRecorder::count(N::LOAD_PERSISTED_DATA), 1);
    QCOMPARE(m_app->navigator()->depth(), 1);
    QCOMPARE(topView(), QStringLiteral("DeveloperView.qml")); // the load decides what comes next
    QVERIFY(m_platform->excludedFromBackup.isEmpty());
    QVERIFY(PersistedDataFile::exists());
}

void TestStartup::unreadableFileIsKeptAndStartIsFirst_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("cut short") << QByteArray(R"({"language": "english", "imagesInfo": [)");
    // Valid JSON, but the outermost value is an array where the other tests' file has an object.
    QTest::newRow("an array") << QByteArray(R"([{"language": "english"}])");
    QTest::newRow("empty") << QByteArray();
    // The length is given because the bytes include a zero, at which the constructor would
    // otherwise stop after two.
    QTest::newRow("not text") << QByteArray("\xff\xfe\x00\x01", 4);
}

void TestStartup::unreadableFileIsKeptAndStartIsFirst()
{
    QFETCH(QByteArray, contents);
    // The file exists, so the start loads it; the load finds it unusable and starts afresh.
    launch(QStringLiteral("android"), contents, true, true);
    QTRY_COMPARE(topView(), QStringLiteral("LanguageView.qml"));
    // The failed load must not leave a half-filled proxy behind.
    QVERIFY(!ApplicationFacade::getInstance()->hasProxy(ApplicationConst::PROXY_PERSIST_DATA));
    QVERIFY(!PersistedDataFile::exists());
    // The file is set aside under a new name that starts with the old one, so the name data.json
    // is free again.
    const QStringList aside = QDir(privateDir(QStringLiteral("android")))
                                  .entryList({QStringLiteral("data.json.unreadable-*")}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QFile kept(QDir(privateDir(QStringLiteral("android"))).filePath(aside.first()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), contents); // every byte the visitor had is still there
}

void TestStartup::missingLogoStyleStillRoutes()
{
    QVERIFY(!StyleSheet::instance()->load(QStringLiteral(":/no/such/style.json")));
    TimeScale::setFactor(0.5); // the start-up view stays long enough to be looked at
    launch(QStringLiteral("desktop"));
    // Made once the window has shown its first frame, the splash.
    QTRY_VERIFY(m_app->navigator()->viewAt(0));
    QObject *logo = m_engine->rootObjects().first()->findChild<QObject *>(QStringLiteral("logo"));
    if (!logo) // the start-up view lives in the navigator, not under the window object
        logo = m_app->navigator()->viewAt(0)->findChild<QObject *>(QStringLiteral("logo"));
    QVERIFY(logo);
    QVERIFY(logo->property("source").toUrl().isEmpty());
    QTRY_COMPARE(topView(), QStringLiteral("LanguageView.qml"));
}

void TestStartup::initializeAppCarriesTheApplication()
{
    launch(QStringLiteral("desktop"));
    QCOMPARE(NotificationRecorder::count(N::INITIALIZE_APP), 1);
    const Notification &note = NotificationRecorder::received().first();
    QCOMPARE(note.getType(), ApplicationConst::LANG_SELECTION_VIEW);
    QCOMPARE(note.getBody().value<QObject *>(), m_app);
}

void TestStartup::leavingTheForegroundSaves()
{
    launch(QStringLiteral("desktop"));
    // Begins in the foreground, so that the next state is a real departure. Only the step from
    // active to another state saves.
    m_app->handleApplicationState(Qt::ApplicationActive);
    const int before = NotificationRecorder::count(N::SAVE_PERSISTED_DATA);
    m_app->handleApplicationState(Qt::ApplicationInactive);
    m_app->handleApplicationState(Qt::ApplicationSuspended); // still away: no second save
    QCOMPARE(NotificationRecorder::count(N::SAVE_PERSISTED_DATA), before + 1);
    m_app->handleApplicationState(Qt::ApplicationActive); // coming back does nothing
    QCOMPARE(NotificationRecorder::count(N::SAVE_PERSISTED_DATA), before + 1);
    m_app->handleApplicationState(Qt::ApplicationHidden);
    QCOMPARE(NotificationRecorder::count(N::SAVE_PERSISTED_DATA), before + 2);
}

void TestStartup::messageWindowOpensAgainAndAgain()
{
    launch(QStringLiteral("desktop"));
    auto *window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Made at the first message, kept for the next one.
    for (const QString &title : {QStringLiteral("First"), QStringLiteral("Second")}) {
        PopUpUtil::getInstance()->showPopup(title, QStringLiteral("Text"), {}, {QStringLiteral("Ok")});
        QTRY_VERIFY(!ScenarioDriver::findText(window, title, false).isEmpty());
        // The message has a single button. Pressing it must close the window, which shows in its
        // title no longer being found.
        PopUpUtil::getInstance()->pressButton(QStringLiteral("1"));
        QTRY_VERIFY(ScenarioDriver::findText(window, title, false).isEmpty());
    }
}

void TestStartup::splashFillsTheFirstFrame_data()
{
    QTest::addColumn<QString>("device");
    // The iPhone's window has nearly the picture's aspect; the desktop's is wider, so a stretched
    // picture would differ from a cropped one all over.
    QTest::newRow("iphone") << "iphone";
    QTest::newRow("android") << "android";
    QTest::newRow("desktop") << "desktop";
}

void TestStartup::splashFillsTheFirstFrame()
{
    QFETCH(QString, device);
    launch(device);
    auto *window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
    QVERIFY(window);
    auto *loader = window->findChild<QObject *>(QStringLiteral("splashLoader"));
    QVERIFY(loader);
    // What the first frame shows, and what the app holds at that moment.
    QImage firstFrame;
    bool splashAtFirstFrame = false;
    int depthAtFirstFrame = -1;
    bool seen = false;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (seen)
            return;
        seen = true;
        splashAtFirstFrame = loader->property("item").value<QObject *>() != nullptr;
        depthAtFirstFrame = m_app->navigator()->depth();
    }, Qt::DirectConnection);
    firstFrame = window->grabWindow();
    QTRY_VERIFY(seen);
    QVERIFY(splashAtFirstFrame);
    QCOMPARE(depthAtFirstFrame, 0); // the start-up view comes after the splash's frame

    // The splash picture filling the window, its aspect kept and the overflow cut off evenly.
    const QImage picture(ResourcePath::of(Vildra::splashPicture()));
    QVERIFY(!picture.isNull());
    QCOMPARE(firstFrame.size(), window->size() * window->effectiveDevicePixelRatio());
    const QRectF crop = SplashPicture::cropFor(picture.size(), firstFrame.size());
    int off = 0;
    for (int i = 0; i < 12; ++i) {
        for (int j = 0; j < 12; ++j) {
            const QPointF at((i + 0.5) / 12, (j + 0.5) / 12);
            const QColor shown = firstFrame.pixelColor(int(at.x() * firstFrame.width()), int(at.y() * firstFrame.height()));
            const QColor want = picture.pixelColor(int(crop.x() + at.x() * crop.width()), int(crop.y() + at.y() * crop.height()));
            if (qAbs(shown.red() - want.red()) > 24 || qAbs(shown.green() - want.green()) > 24 || qAbs(shown.blue() - want.blue()) > 24)
                ++off;
        }
    }
    // A few samples may sit on an edge of the artwork that scaling blurs.
    QVERIFY2(off <= 6, qPrintable(QStringLiteral("%1 of 144 samples differ from the cropped picture").arg(off)));

    // It goes as soon as the start-up view has been made.
    QTRY_VERIFY(m_app->navigator()->depth() > 0);
    QTRY_VERIFY(!loader->property("item").value<QObject *>());
}

void TestStartup::workAfterTheStartUpViewWaitsForTheFirstScreen_data()
{
    QTest::addColumn<QByteArray>("seed");
    QTest::addColumn<QString>("firstScreen");
    QTest::newRow("first start") << QByteArray() << "languageView";
    QTest::newRow("later start") << QByteArray(R"({"language": "english", "imagesInfo": []})") << "homeView";
}

void TestStartup::workAfterTheStartUpViewWaitsForTheFirstScreen()
{
    QFETCH(QByteArray, seed);
    QFETCH(QString, firstScreen);
    launch(QStringLiteral("desktop"), seed, !seed.isEmpty(), true);
    auto *window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
    QVERIFY(window);
    ViewNavigator *navigator = m_app->navigator();
    // What the first screen's frame shows, and where the task runs.
    QStringList shownViews;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        shownViews << (navigator->activeView() ? navigator->activeView()->objectName() : QString());
    }, Qt::DirectConnection);
    QStringList runs;
    qsizetype framesBeforeRun = -1;
    FirstFrame::afterLeaving(window, navigator, QStringLiteral("developerView"), [&] {
        runs << navigator->activeView()->objectName();
        framesBeforeRun = shownViews.size();
    });
    QTRY_COMPARE(runs, QStringList{firstScreen});
    // Only after a frame of that screen is on the screen.
    QVERIFY(framesBeforeRun > 0);
    QCOMPARE(shownViews.at(framesBeforeRun - 1), firstScreen);
    QVERIFY(!shownViews.mid(0, framesBeforeRun - 1).contains(firstScreen));
    // Once: the screens after it do not run it again.
    window->update();
    QTest::qWait(50);
    QCOMPARE(runs.size(), 1);
}

void TestStartup::busyRingComesFromThePictureCache()
{
    // The ring turns while a view is made; a file Image of it would load every image plugin.
    launch(QStringLiteral("iphone"));
    IndicatorManager::showBusyIndicator(false, false);
    auto *window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
    QVERIFY(window);
    QObject *ring = window->findChild<QObject *>(QStringLiteral("busyRing"));
    QVERIFY(ring);
    QTRY_COMPARE(ring->property("status").toInt(), 1); // Image.Ready
    QCOMPARE(ring->property("source").toUrl().scheme(), QStringLiteral("image"));

    // At most the SVG reader, when the cache had no picture yet (a later start reads it back).
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    QStringList plugins;
    for (const QByteArray &line : maps.readAll().split('\n'))
        if (line.contains("/imageformats/") && !line.contains("/libqsvg."))
            plugins << QString::fromUtf8(line.mid(line.lastIndexOf('/') + 1));
    plugins.removeDuplicates();
    QVERIFY2(plugins.isEmpty(), qPrintable(QStringLiteral("image plugins loaded: ") + plugins.join(QStringLiteral(", "))));
    IndicatorManager::removeBusyIndicator();
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
