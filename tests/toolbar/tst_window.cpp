/*
 * Loads the application's QML window over a fake platform and measures where its parts lie and
 * when they show. Each test calls launch() itself, because the device profile differs, and then
 * looks the parts up by name with find(). Times are shortened throughout, and cleanup() takes the
 * window down before the objects it was built on. Checks with QTRY_ wait for something that
 * settles over time; the plain ones demand that the change is there at once.
 */
#include "FakePlatform.h"
#include "QmlTestEngine.h"
#include "app/AppContext.h"
#include "app/ApplicationFacade.h"
#include "app/Fonts.h"
#include "app/Vildra.h"
#include "app/component/Toolbar.h"
#include "app/skins/ActionBarSkin.h"
#include "app/skins/ApplicationSkin.h"
#include "lib/util/DataStorage.h"
#include "lib/util/TimeScale.h"
#include "lib/view/ViewNavigator.h"

#include <QFontInfo>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The real window (Main.qml) on each device profile: the view area, the toolbar under it, the
// action bar over it and the toast, as the screens will see them.
class TestWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void textsAfterTheFirstFrameHaveTheEmbeddedFace();
    void toolbarTakesItsPlaceUnderTheViews_data();
    void toolbarTakesItsPlaceUnderTheViews();
    void actionBarFollowsTheActiveView();
    void toastShowsAboveTheToolbar();

private:
    void launch(const QString &device);
    // Searches the window's object tree by object name and type, and gives null when either does
    // not match, so callers verify the pointer first. Needs a window from launch().
    template <class T> T *find(const char *name) const
    {
        return m_window->findChild<T *>(QString::fromLatin1(name));
    }

    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<AppContext> m_context;
    // Borrowed from m_context, which owns it; cleared once the context is gone.
    Vildra *m_app = nullptr;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // A root object of m_engine, which deletes it, so the pointer is stale from the engine's reset
    // on.
    QQuickWindow *m_window = nullptr;
};

void TestWindow::init()
{
    TimeScale::setFactor(0.05);
    // A new directory for each test and data row, so nothing stored by one run is found by the
    // next.
    m_root = std::make_unique<QTemporaryDir>();
}

void TestWindow::cleanup()
{
    // Reverse of the order in launch(): the QML objects go first, then the context, and last the
    // platform, which the context was given by reference. Resetting an empty pointer does nothing,
    // so this also holds when launch() stopped halfway.
    m_engine.reset();
    m_context.reset();
    m_app = nullptr;
    m_platform.reset();
    m_window = nullptr;
}

void TestWindow::launch(const QString &device)
{
    // The result is dereferenced directly, so `device` must be a name that DeviceProfile knows.
    const DeviceProfile profile = *DeviceProfile::named(device);
    m_platform = std::make_unique<FakePlatform>(profile);
    // Set before the context is built, so that storage already points to the test's directory when
    // the application's objects are made.
    DataStorage::configure(profile.osDescription, profile.runtimeVersion, m_root->path());
    m_context = std::make_unique<AppContext>(*m_platform);
    m_app = &m_context->app();
    m_engine = std::make_unique<QQmlApplicationEngine>();
    prepareEngine(*m_engine);
    m_engine->load(QUrl(QStringLiteral("qrc:/Vildra/app/Main.qml")));
    // A QML file that fails to load leaves this list empty.
    QVERIFY(!m_engine->rootObjects().isEmpty());
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
    QVERIFY(m_window);
    // The window lays itself out when shown; its title and toast come after the first frame.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QTRY_VERIFY(m_app->firstFrameShown());
}

void TestWindow::toolbarTakesItsPlaceUnderTheViews_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<qreal>("toolbarHeight");
    QTest::addColumn<qreal>("statusBar"); // the top edge the system draws over
    QTest::newRow("iphone: 110 device px, 20 pt status bar") << "iphone" << 55.0 << 20.0;
    // Heights are in logical pixels: 82 device pixels at 1.5 per logical one give about 54.67,
    // kept as a fraction, while the iphone's 110 at 2 give 55.
    QTest::newRow("android: 82 device px, 24 dp status bar") << "android" << 82 / 1.5 << 24.0;
    QTest::newRow("desktop: 55, no status bar") << "desktop" << 55.0 << 0.0;
}

void TestWindow::toolbarTakesItsPlaceUnderTheViews()
{
    QFETCH(QString, device);
    QFETCH(qreal, toolbarHeight);
    QFETCH(qreal, statusBar);
    launch(device);
    auto *navigator = find<ViewNavigator>("navigator");
    auto *bar = find<Toolbar>("toolbar");
    auto *safeArea = find<QQuickItem>("safeArea");
    QVERIFY(navigator && bar && safeArea);
    // Everything lies beneath the status bar: the layout's own coordinates start under it.
    QCOMPARE(safeArea->mapToScene(QPointF(0, 0)).y(), statusBar);
    QCOMPARE(navigator->mapToScene(QPointF(0, 0)).y(), statusBar);
    QCOMPARE(safeArea->height(), m_window->height() - statusBar);
    const qreal h = safeArea->height();
    QVERIFY(!bar->isVisible());
    // With the toolbar hidden the views reach the bottom of the safe area.
    QCOMPARE(navigator->y() + navigator->height(), h);

    Toolbar::showToolBar(QStringLiteral("mapLabel"));
    QCOMPARE(bar->height(), toolbarHeight);
    // The views give up the toolbar's height at once, while the bar itself may still be moving, so
    // its position below is waited for.
    QCOMPARE(navigator->y() + navigator->height(), h - toolbarHeight);
    QTRY_COMPARE(bar->y(), h - toolbarHeight);
    QVERIFY(bar->isVisible());
    // The button of the screen already open cannot be pressed.
    QVERIFY(!bar->button(QStringLiteral("mapLabel"))->isEnabled());
    // Five buttons a visitor can press, each named for assistive technology.
    for (QQuickItem *b : bar->buttons()) {
        QVERIFY(b->isVisible());
        QVERIFY(!b->property("accessibleName").toString().isEmpty());
        // The small allowance absorbs rounding when the bar's width is shared out in fractions.
        QVERIFY(b->x() >= 0 && b->x() + b->width() <= bar->width() + 0.001);
    }

    Toolbar::hideToolBar();
    // The views get the whole height back at once, before the bar has finished leaving.
    QCOMPARE(navigator->y() + navigator->height(), h);
    QTRY_VERIFY(!bar->isVisible());
}

void TestWindow::textsAfterTheFirstFrameHaveTheEmbeddedFace()
{
    // As the app starts: the font files are registered on a worker before the window loads, and
    // the action bar's title is made once the first frame is out. It must not get a fallback face.
    Fonts::prepare();
    launch(QStringLiteral("iphone"));
    auto *title = find<QQuickItem>("actionBarTitle");
    QVERIFY(title);
    const QString family = Fonts::install();
    QVERIFY(!family.isEmpty());
    // QFontInfo tells which face was really matched; the font property alone would still name the
    // requested family when a fallback is drawn.
    QCOMPARE(QFontInfo(title->property("font").value<QFont>()).family(), family);
}

void TestWindow::actionBarFollowsTheActiveView()
{
    launch(QStringLiteral("iphone"));
    auto *navigator = find<ViewNavigator>("navigator");
    auto *actionBar = find<ActionBarSkin>("actionBar");
    QVERIFY(navigator && actionBar);
    // The start-up view has no action bar.
    QTRY_VERIFY(navigator->activeView());
    QVERIFY(!navigator->activeView()->actionBarVisible());
    QVERIFY(!actionBar->isVisible());
    QCOMPARE(navigator->y(), 0.0);

    navigator->activeView()->setActionBarVisible(true);
    navigator->activeView()->setTitle(QStringLiteral("Turer"));
    QVERIFY(actionBar->isVisible());
    // The views start right below the action bar, where they began at 0 without it.
    QCOMPARE(navigator->y(), actionBar->barHeight());
    auto *title = find<QQuickItem>("actionBarTitle");
    QVERIFY(title);
    QCOMPARE(title->property("text").toString(), QStringLiteral("Turer"));

    navigator->setActionBarEnabled(false);
    QVERIFY(!actionBar->isEnabled());
    navigator->setActionBarEnabled(true);
    QVERIFY(actionBar->isEnabled());
}

void TestWindow::toastShowsAboveTheToolbar()
{
    launch(QStringLiteral("android"));
    auto *toast = find<QQuickItem>("toast");
    auto *navigator = find<ViewNavigator>("navigator");
    QVERIFY(toast && navigator);
    QVERIFY(!toast->isVisible());
    // Shown first, so that the bottom edge of the views, which the toast is measured against,
    // already stands at the toolbar's top.
    Toolbar::showToolBar(QStringLiteral("homeLabel"));
    m_platform->showToast(QStringLiteral("Waiting..."), 3000, Platform::ToastPosition::Bottom);
    QVERIFY(toast->isVisible());
    QVERIFY(toast->y() + toast->height() <= navigator->y() + navigator->height());
    QVERIFY(toast->width() <= m_window->width());
    // The limit is shorter than the 3000 ms asked for, so this passes only with the shortened
    // time: at a factor of 0.05 that is 150 ms.
    QTRY_VERIFY_WITH_TIMEOUT(!toast->isVisible(), 2000);
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
