#include "FakePlatform.h"
#include "NotificationRecorder.h"
#include "QmlTestEngine.h"
#include "app/AppContext.h"
#include "app/ApplicationConst.h"
#include "app/ApplicationFacade.h"
#include "app/ApplicationNotification.h"
#include "app/model/ActionBarStateBody.h"
#include "app/model/MapViewBody.h"
#include "app/model/SiteViewBody.h"
#include "app/Vildra.h"
#include "app/model/proxy/ImagesInfoVo.h"
#include "app/model/proxy/LanguagesVo.h"
#include "app/util/ApplicationStateManager.h"
#include "app/view/ViewCatalog.h"
#include "lib/util/IndicatorManager.h"
#include "lib/util/TimeScale.h"
#include "lib/view/MediatorFactory.h"
#include "lib/view/ViewNavigator.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQmlComponent>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using C = ApplicationConst;
using N = ApplicationNotification;
using V = ViewCatalog;

namespace {
// Stands in for the map screen's mediator: it exists once the map has been made, and takes
// the data of later requests for the map.
class MapStandInMediator : public Mediator
{
    Q_OBJECT
    Q_PROPERTY(QVariant body MEMBER body)
public:
    // The hub name is fixed to the real map's, while the factory knows the class as
    // MapStandInMediator. Code that looks up "MapViewMediator" therefore finds this object. The
    // view is passed on to the base class.
    explicit MapStandInMediator(QQuickItem *view) : Mediator(QStringLiteral("MapViewMediator"), view) {}
    // Stays invalid until a request reaches an existing map. Being a Qt property, it can be set by
    // name by code that knows just a QObject.
    QVariant body;
};

const QStringList kKeptClasses = {V::MAP_VIEW, V::TOURS_VIEW, V::PICTURE_VIEW, V::CAMERA_VIEW};
const QStringList kAllClasses = {V::LANGUAGE_VIEW, V::HOME_VIEW, V::TOURS_VIEW, V::MAP_VIEW, V::SITE_VIEW,
                                 V::INFO_VIEW, V::REWARD_VIEW, V::PICTURE_VIEW, V::FULLSCREEN_VIEW,
                                 V::UPLOADINFO_VIEW, V::CAMERA_VIEW};
} // namespace

// The view command over a real navigator whose screens are stand-ins: each screen class is a
// small QML file with the screen's own keep-alive policy, and the map stand-in raises a
// mediator named as the map's.
class TestViewCommand : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void routes_data();
    void routes();
    void infoPopsBackToTheKeptScreen_data();
    void infoPopsBackToTheKeptScreen();
    void sameScreenChangesNothing();
    void unknownNameChangesNothing();
    void aBodyOfAnotherTypeChangesNothing_data();
    void aBodyOfAnotherTypeChangesNothing();
    void onceTheMapExistsEveryChangeCutsBackToIt();
    void askingForTheShowingMapDoesNothing();
    void fullScreenAndUploadPairs();
    void backStackCourse();
    void toolbarHomeCutsTheStackBack();
    void galleryOffIphoneOpensTheLibrary();
    void galleryOnIphoneWithoutPictures_data();
    void galleryOnIphoneWithoutPictures();
    void galleryOnIphoneWithPictures();
    void actionBarSwitch();
    void popWithNothingBeneathTakesTheIndicatorAway();

private:
    // Not part of init, because tests choose the device, and the profile is fixed when the
    // platform is made.
    void start(const QString &device = QStringLiteral("iphone"));
    void go(const QString &viewName, const QVariant &data = {});
    // A slide runs through the event loop, so this polls until the navigator is at rest. Before
    // that, the outgoing screen may still be counted.
    void settle() { QTRY_VERIFY(!m_nav->isMoving()); }
    QString top() const { return V::classAt(m_nav); }
    QStringList navigatorClasses() const;
    QStringList backStack() const;
    void registerEnglish();

    // Lives as long as the test object, since the files are written once and loaded again in each
    // test.
    QTemporaryDir m_dir;
    // The context keeps working on this platform, so it is made first and released last.
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<AppContext> m_context;
    Vildra *m_app = nullptr;
    std::unique_ptr<QQmlEngine> m_engine;
    // Owned by the test: component.create() hands the object to its caller, and cleanup deletes
    // it.
    ViewNavigator *m_nav = nullptr;
};

// Runs once, before any context exists. The files and the factory registration do not depend on a
// device, so they serve all the tests.
void TestViewCommand::initTestCase()
{
    for (const QString &cls : kAllClasses) {
        QFile f(m_dir.filePath(cls + QStringLiteral(".qml")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray policy = kKeptClasses.contains(cls) ? "NavigatorView.Never" : "NavigatorView.Auto";
        // The map alone is a MediatedView, so creating it also creates its mediator. That is how
        // the tests can tell whether a map has been made. The counter property is a mark to set on
        // an instance and look for later.
        if (cls == V::MAP_VIEW)
            f.write("import Vildra\nMediatedView { mediatedClass: \"MapStandInMediator\"; destructionPolicy: "
                    + policy + "; property int counter: 0 }\n");
        else
            f.write("import Vildra\nNavigatorView { destructionPolicy: " + policy + "; property int counter: 0 }\n");
    }
    MediatorFactory::registerClass<MapStandInMediator>(QStringLiteral("MapStandInMediator"));
    // A function and not a pointer, because there is no AppContext yet at this point and each test
    // builds its own.
    MediatorFactory::setFacade([] { return static_cast<Facade *>(ApplicationFacade::getInstance()); });
}

void TestViewCommand::init()
{
    TimeScale::setFactor(0.05);
    // The recorder's list is static, so counts from an earlier test would otherwise be added to
    // this one's.
    NotificationRecorder::received().clear();
    // Must come before start, which reads the language screen's address from the catalogue.
    // cleanup puts the real addresses back.
    for (const QString &cls : kAllClasses)
        V::setUrl(cls, QUrl::fromLocalFile(m_dir.filePath(cls + QStringLiteral(".qml"))));
}

// The reverse of start: the screens go before the engine that runs them, the engine before the
// context, and the context before the platform it refers to.
void TestViewCommand::cleanup()
{
    delete m_nav;
    m_nav = nullptr;
    m_engine.reset();
    m_context.reset();
    m_app = nullptr;
    m_platform.reset();
    V::resetUrls();
}

void TestViewCommand::start(const QString &device)
{
    // The profile pointer is dereferenced at once, so the name must be one that DeviceProfile
    // knows.
    m_platform = std::make_unique<FakePlatform>(*DeviceProfile::named(device));
    m_context = std::make_unique<AppContext>(*m_platform);
    m_app = &m_context->app();
    m_engine = std::make_unique<QQmlEngine>();
    prepareEngine(*m_engine);
    QQmlComponent component(m_engine.get());
    // The language screen comes first, as at a first start.
    component.setData("import Vildra\nViewNavigator { width: 300; height: 500; slideDuration: 20; firstView: \""
                          + V::url(V::LANGUAGE_VIEW).toString().toUtf8() + "\" }\n",
                      QUrl());
    // create() returns null when the QML does not load, and the cast gives null for another type.
    // The check below catches both.
    m_nav = qobject_cast<ViewNavigator *>(component.create());
    QVERIFY(m_nav);
    // View changes act on this navigator, so it has to be set before the first call of go.
    m_app->setNavigator(m_nav);
    NotificationRecorder::bind(ApplicationFacade::getInstance(), N::INITIALIZE_CAMERA_ROLL);
}

// The view name travels as the notification's type and the data as its body. Callers can compare
// screens right after this returns, because it waits for the slide.
void TestViewCommand::go(const QString &viewName, const QVariant &data)
{
    ApplicationFacade::getInstance()->sendNotification(N::CHANGE_VIEW, data, viewName);
    settle();
}

// Listed from the bottom up, with the active screen last.
QStringList TestViewCommand::navigatorClasses() const
{
    QStringList out;
    for (int i = 0; i < m_nav->depth(); ++i)
        out.append(V::classAt(m_nav, i));
    return out;
}

// Names of requests and not of screen classes, oldest first. HOMEINFO, for example, shows as
// INFO_VIEW in the navigator but under its own name here.
QStringList TestViewCommand::backStack() const
{
    QStringList out;
    for (const auto &e : ApplicationStateManager::getInstance()->viewStack())
        out.append(e.viewName);
    return out;
}

// Not done in start, so that a test can also see what happens before a language table is there.
// Needs the running context, whose facade takes the proxy.
void TestViewCommand::registerEnglish()
{
    auto *language = new LanguagesVo();
    language->setLanguageLabel(QStringLiteral("english"));
    ApplicationFacade::getInstance()->registerProxy(language);
}

void TestViewCommand::routes_data()
{
    QTest::addColumn<QStringList>("path");       // view names asked for, in turn, after the language screen
    QTest::addColumn<QStringList>("navigator");  // screen classes in the navigator afterwards
    QTest::addColumn<QStringList>("recorded");   // the back stack afterwards

    // The language screen appears in neither list: home takes its place, and it is not something
    // to go back to.
    QTest::newRow("home") << QStringList{C::VIEW_HOME} << QStringList{V::HOME_VIEW} << QStringList{C::VIEW_HOME};
    // Home is gone from the navigator yet stays on the back stack, so going back to it means
    // building it again.
    QTest::newRow("home, tours") << QStringList{C::VIEW_HOME, C::VIEW_TOURS} << QStringList{V::TOURS_VIEW}
                                 << QStringList{C::VIEW_HOME, C::VIEW_TOURS};
    QTest::newRow("home, info keeps home") << QStringList{C::VIEW_HOME, C::VIEW_HOMEINFO}
                                           << QStringList{V::HOME_VIEW, V::INFO_VIEW}
                                           << QStringList{C::VIEW_HOME, C::VIEW_HOMEINFO};
    // Tours has the Never policy and is still released. The policy keeps a screen that lies
    // beneath another, not one that is replaced.
    QTest::newRow("tours, map: tours is let go") << QStringList{C::VIEW_HOME, C::VIEW_TOURS, C::VIEW_MAPS}
                                                 << QStringList{V::MAP_VIEW}
                                                 << QStringList{C::VIEW_HOME, C::VIEW_TOURS, C::VIEW_MAPS};
    // The site is put on top of the map, and the map stays alive below it. Home, asked for
    // earlier, was replaced by the map.
    QTest::newRow("site over the map") << QStringList{C::VIEW_HOME, C::VIEW_MAPS, C::VIEW_SITE}
                                       << QStringList{V::MAP_VIEW, V::SITE_VIEW}
                                       << QStringList{C::VIEW_HOME, C::VIEW_MAPS, C::VIEW_SITE};
    QTest::newRow("reward, camera") << QStringList{C::VIEW_HOME, C::VIEW_REWARDS, C::VIEW_CAMERA}
                                    << QStringList{V::CAMERA_VIEW}
                                    << QStringList{C::VIEW_HOME, C::VIEW_REWARDS, C::VIEW_CAMERA};
}

void TestViewCommand::routes()
{
    QFETCH(QStringList, path);
    QFETCH(QStringList, navigator);
    QFETCH(QStringList, recorded);
    start();
    for (const QString &name : path)
        go(name);
    QCOMPARE(navigatorClasses(), navigator);
    QCOMPARE(backStack(), recorded);
    // Looks at the end state of the slide: the screen on top must also have become active.
    QVERIFY(m_nav->activeView()->isActive());
}

void TestViewCommand::infoPopsBackToTheKeptScreen_data()
{
    QTest::addColumn<QString>("below");
    QTest::addColumn<QString>("belowClass");
    // Home has the Auto policy and tours the Never policy, so the two rows show that the info
    // screen keeps either one.
    QTest::newRow("home") << C::VIEW_HOME << V::HOME_VIEW;
    QTest::newRow("tours") << C::VIEW_TOURS << V::TOURS_VIEW;
}

void TestViewCommand::infoPopsBackToTheKeptScreen()
{
    QFETCH(QString, below);
    QFETCH(QString, belowClass);
    start();
    go(C::VIEW_HOME);
    if (below != C::VIEW_HOME)
        go(below);
    // A QPointer turns null if the view is destroyed, so the later check tells a kept screen from
    // one that was built anew.
    QPointer<NavigatorView> kept = m_nav->activeView();
    kept->setProperty("counter", 42);
    go(C::VIEW_HOMEINFO);
    QCOMPARE(top(), V::INFO_VIEW);
    QVERIFY(kept);

    go(below); // asking for the screen beneath goes back instead of building a new one
    QCOMPARE(navigatorClasses(), QStringList{belowClass});
    QCOMPARE(m_nav->activeView(), kept.data());
    QCOMPARE(kept->property("counter").toInt(), 42);
    // The info entry is taken off, so the next step back does not lead to it again.
    QCOMPARE(backStack().last(), below);
}

void TestViewCommand::sameScreenChangesNothing()
{
    start();
    go(C::VIEW_HOME);
    go(C::VIEW_TOURS, QStringLiteral("first"));
    NavigatorView *tours = m_nav->activeView();
    // The second request differs just in its data. Neither the view nor the back stack may take
    // "second", or the two would disagree about what is showing.
    go(C::VIEW_TOURS, QStringLiteral("second"));
    QCOMPARE(m_nav->activeView(), tours);
    QCOMPARE(tours->viewData().toString(), QStringLiteral("first"));
    QCOMPARE(ApplicationStateManager::getInstance()->viewStack().last().data.toString(), QStringLiteral("first"));
    QVERIFY(!IndicatorManager::instance()->isShowing());
}

void TestViewCommand::aBodyOfAnotherTypeChangesNothing_data()
{
    // Each screen that takes a body, asked with the untyped map its fields once travelled in
    // (or something else again): the change is refused whole.
    QTest::addColumn<QString>("viewName");
    // Held as a QVariant so that a row can carry a wrong type: a map, a list, a bare string, or a
    // typed body meant for another screen.
    QTest::addColumn<QVariant>("body");
    QTest::addColumn<bool>("mapBelow");
    const QVariant tourMap = QVariantMap{{QStringLiteral("tourId"), QStringLiteral("t002")}};
    QTest::newRow("map, not yet made") << C::VIEW_MAPS << tourMap << false;
    QTest::newRow("map, kept beneath") << C::VIEW_MAPS << tourMap << true;
    // A proper body type, but the site's. Testing that the body is merely some known type would
    // let it pass.
    QTest::newRow("map, a site body") << C::VIEW_MAPS << QVariant::fromValue(SiteViewBody{}) << true;
    QTest::newRow("site") << C::VIEW_SITE << QVariant(QVariantMap{{QStringLiteral("site"), QStringLiteral("9")}}) << true;
    QTest::newRow("viewer") << C::VIEW_FULLSCREEN << QVariant(QVariantMap{{QStringLiteral("index"), 0}}) << false;
    QTest::newRow("reward, a bare id") << C::VIEW_REWARDS << QVariant(QStringLiteral("r001")) << true;
    QTest::newRow("upload") << C::VIEW_UPLOADINFO << QVariant(QVariantList{}) << false;
}

void TestViewCommand::aBodyOfAnotherTypeChangesNothing()
{
    QFETCH(QString, viewName);
    QFETCH(QVariant, body);
    QFETCH(bool, mapBelow);
    start();
    go(C::VIEW_HOME);
    // With a map beneath, a wrong request could do harm in more ways: cut the screens back to the
    // map, or hand the body to its mediator. Tours goes on top so that the map is not the showing
    // screen, for which a request is ignored anyway.
    if (mapBelow) {
        go(C::VIEW_MAPS, QVariant::fromValue(MapViewBody{QStringLiteral("t001"), {}, {}}));
        go(C::VIEW_TOURS);
    }
    const QStringList screens = navigatorClasses();
    const QStringList stack = backStack();
    NavigatorView *active = m_nav->activeView();
    // Null in the rows without a map, where no mediator has been made.
    auto *map = ApplicationFacade::getInstance()->retrieveMediator<MapStandInMediator>(QStringLiteral("MapViewMediator"));
    const QVariant mapBody = map ? map->body : QVariant();
    // Takes away an indicator left from the setup, so that one seen after the request must come
    // from it.
    IndicatorManager::removeBusyIndicator();
    // Set after the valid requests and before the refused one. Qt Test also fails the test if the
    // expected warning does not arrive, so a silent refusal is not enough.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^changeView %1: refused a body").arg(viewName)));

    go(viewName, body);
    QCOMPARE(navigatorClasses(), screens);
    QCOMPARE(m_nav->activeView(), active);
    QCOMPARE(backStack(), stack);
    QVERIFY(!IndicatorManager::instance()->isShowing());
    // Comparing types suffices: the body is invalid before the request, as the map got its first
    // data when it was made, and a body let through would bring its own type.
    if (map)
        QCOMPARE(map->body.metaType(), mapBody.metaType());
}

void TestViewCommand::unknownNameChangesNothing()
{
    start();
    go(C::VIEW_HOME);
    NavigatorView *home = m_nav->activeView();
    IndicatorManager::removeBusyIndicator();
    // Two letters swapped. The name has no screen, so the request must end without a change and
    // without an indicator left waiting for one.
    go(QStringLiteral("homeVeiw"));
    QCOMPARE(m_nav->activeView(), home);
    QCOMPARE(backStack(), QStringList{C::VIEW_HOME});
    QVERIFY(!IndicatorManager::instance()->isShowing());
}

void TestViewCommand::onceTheMapExistsEveryChangeCutsBackToIt()
{
    start();
    go(C::VIEW_HOME);
    go(C::VIEW_MAPS);
    QPointer<NavigatorView> map = m_nav->activeView();
    auto *mediator = ApplicationFacade::getInstance()->retrieveMediator<MapStandInMediator>(QStringLiteral("MapViewMediator"));
    QVERIFY(mediator);

    // Without a map, tours would have replaced home. Now the change first cuts back to the map,
    // then puts the new screen on it, so the map lives on.
    go(C::VIEW_TOURS);
    QCOMPARE(navigatorClasses(), (QStringList{V::MAP_VIEW, V::TOURS_VIEW}));
    // Home takes the place of tours and does not pile up on it: the depth stays at two.
    go(C::VIEW_HOME);
    QCOMPARE(navigatorClasses(), (QStringList{V::MAP_VIEW, V::HOME_VIEW}));

    go(C::VIEW_MAPS, QVariant::fromValue(MapViewBody{QStringLiteral("t002"), {}, {}}));
    QCOMPARE(navigatorClasses(), QStringList{V::MAP_VIEW});
    QCOMPARE(m_nav->activeView(), map.data()); // revealed, not built again
    // The map is not built again, so its new data has to arrive through the mediator and not with
    // the view.
    QCOMPARE(mediator->body.value<MapViewBody>().tourId, QStringLiteral("t002"));
}

void TestViewCommand::askingForTheShowingMapDoesNothing()
{
    start();
    go(C::VIEW_HOME);
    go(C::VIEW_MAPS, QVariant::fromValue(MapViewBody{QStringLiteral("t001"), {}, {}}));
    auto *mediator = ApplicationFacade::getInstance()->retrieveMediator<MapStandInMediator>(QStringLiteral("MapViewMediator"));
    go(C::VIEW_MAPS, QVariant::fromValue(MapViewBody{QStringLiteral("t003"), {}, {}}));
    // Invalid means two things here: the first data, t001, came with the new view and not through
    // the mediator, and the second request, t003, was dropped.
    QVERIFY(!mediator->body.isValid());
    QCOMPARE(ApplicationStateManager::getInstance()->viewStack().last().data.value<MapViewBody>().tourId, QStringLiteral("t001"));
}

void TestViewCommand::fullScreenAndUploadPairs()
{
    start();
    go(C::VIEW_HOME);
    go(C::VIEW_MAPS);
    go(C::VIEW_SITE);
    QPointer<NavigatorView> site = m_nav->activeView();
    go(C::VIEW_FULLSCREEN);
    // The viewer goes on top of the site, although a map exists. Cutting back to the map here
    // would lose the site screen that the viewer returns to.
    QCOMPARE(navigatorClasses(), (QStringList{V::MAP_VIEW, V::SITE_VIEW, V::FULLSCREEN_VIEW}));
    QPointer<NavigatorView> full = m_nav->activeView();
    go(C::VIEW_UPLOADINFO);
    QCOMPARE(navigatorClasses(), (QStringList{V::MAP_VIEW, V::SITE_VIEW, V::FULLSCREEN_VIEW, V::UPLOADINFO_VIEW}));

    go(C::VIEW_FULLSCREEN); // from the upload screen: back to the kept viewer
    QCOMPARE(m_nav->activeView(), full.data());
    go(C::VIEW_SITE); // from the viewer: back to the kept site screen
    QCOMPARE(m_nav->activeView(), site.data());
    QCOMPARE(navigatorClasses(), (QStringList{V::MAP_VIEW, V::SITE_VIEW}));
}

void TestViewCommand::backStackCourse()
{
    start();
    go(C::VIEW_HOME);
    go(C::VIEW_MAPS, QVariant::fromValue(MapViewBody{QStringLiteral("t001"), {QStringLiteral("9")}, {}}));
    go(C::VIEW_SITE, QVariant::fromValue(SiteViewBody{}));
    QCOMPARE(backStack(), (QStringList{C::VIEW_HOME, C::VIEW_MAPS, C::VIEW_SITE}));

    // Going back drops the site entry and asks again for the one below it, with the data stored
    // there. The map is revealed with t001 and its site 9.
    ApplicationStateManager::getInstance()->performBackOperation();
    settle();
    QCOMPARE(backStack(), (QStringList{C::VIEW_HOME, C::VIEW_MAPS}));
    QCOMPARE(navigatorClasses(), QStringList{V::MAP_VIEW});
    auto *mediator = ApplicationFacade::getInstance()->retrieveMediator<MapStandInMediator>(QStringLiteral("MapViewMediator"));
    // The map gets its stored data again.
    QCOMPARE(mediator->body.value<MapViewBody>().tourId, QStringLiteral("t001"));
    QCOMPARE(mediator->body.value<MapViewBody>().sites, QStringList{QStringLiteral("9")});

    ApplicationStateManager::getInstance()->performBackOperation();
    settle();
    QCOMPARE(backStack(), QStringList{C::VIEW_HOME});
    // Home had been replaced when the map came, so it is built anew and laid over the map, which
    // stays beneath. The back stack shrinks while the navigator grows from one screen to two.
    QCOMPARE(navigatorClasses(), (QStringList{V::MAP_VIEW, V::HOME_VIEW}));

    // The home screen as the only recorded screen: going back does nothing.
    NavigatorView *home = m_nav->activeView();
    ApplicationStateManager::getInstance()->performBackOperation();
    settle();
    QCOMPARE(m_nav->activeView(), home);
    QCOMPARE(backStack(), QStringList{C::VIEW_HOME});
}

void TestViewCommand::toolbarHomeCutsTheStackBack()
{
    start();
    go(C::VIEW_HOME);
    go(C::VIEW_TOURS);
    go(C::VIEW_MAPS);
    // Home is already on the back stack, so the entries above it are dropped: home, tours, maps
    // becomes home, not a fourth entry.
    go(C::VIEW_HOME);
    QCOMPARE(backStack(), QStringList{C::VIEW_HOME});
    QCOMPARE(navigatorClasses(), (QStringList{V::MAP_VIEW, V::HOME_VIEW}));
}

void TestViewCommand::galleryOffIphoneOpensTheLibrary()
{
    start(QStringLiteral("android"));
    go(C::VIEW_HOME);
    NavigatorView *home = m_nav->activeView();
    go(C::VIEW_PICTURE);
    // Off the iphone the gallery request turns into this notification and no screen change, so
    // view, back stack and indicator must be as before.
    QCOMPARE(NotificationRecorder::count(N::INITIALIZE_CAMERA_ROLL), 1);
    QCOMPARE(m_nav->activeView(), home);
    QCOMPARE(backStack(), QStringList{C::VIEW_HOME});
    QVERIFY(!IndicatorManager::instance()->isShowing());
}

void TestViewCommand::galleryOnIphoneWithoutPictures_data()
{
    QTest::addColumn<bool>("withLanguage");
    QTest::addColumn<QString>("toast");
    QTest::newRow("English") << true << "There are no images to display";
    // With no LanguagesVo registered there is no translated text to fetch, and the toast falls
    // back to a fixed one.
    QTest::newRow("no table yet") << false << "Waiting...";
}

void TestViewCommand::galleryOnIphoneWithoutPictures()
{
    QFETCH(bool, withLanguage);
    QFETCH(QString, toast);
    start();
    go(C::VIEW_HOME);
    if (withLanguage)
        registerEnglish();
    // An empty array gives a picture list that exists but has nothing in it. It is registered
    // after start, because the facade belongs to the running context.
    ApplicationFacade::getInstance()->registerProxy(new ImagesInfoVo(QJsonArray()));
    // Must be listening before the request, as a spy records just the signals sent after it is
    // made.
    QSignalSpy toasts(m_platform.get(), &Platform::toastRequested);
    NavigatorView *home = m_nav->activeView();
    go(C::VIEW_PICTURE);
    QCOMPARE(toasts.count(), 1);
    QCOMPARE(toasts.first().at(0).toString(), toast);
    QCOMPARE(toasts.first().at(1).toInt(), 3000);
    QCOMPARE(toasts.first().at(2).value<Platform::ToastPosition>(), Platform::ToastPosition::Bottom);
    QCOMPARE(m_nav->activeView(), home);
    QCOMPARE(backStack(), QStringList{C::VIEW_HOME});
    QVERIFY(!IndicatorManager::instance()->isShowing());
    // The iphone must not fall back to the library, the way the android test above expects it.
    QCOMPARE(NotificationRecorder::count(N::INITIALIZE_CAMERA_ROLL), 0);
}

void TestViewCommand::galleryOnIphoneWithPictures()
{
    start();
    go(C::VIEW_HOME);
    const QJsonObject picture{{QStringLiteral("name"), QStringLiteral("Tue May 1 09:05:03 GMT+0200 2001")},
                              {QStringLiteral("url"), QStringLiteral("file:///tmp/a.jpg")}};
    ApplicationFacade::getInstance()->registerProxy(new ImagesInfoVo(QJsonArray{picture}));
    go(C::VIEW_PICTURE);
    QCOMPARE(top(), V::PICTURE_VIEW);
    go(C::VIEW_FULLSCREEN);
    // The gallery keeps its place below the viewer, which is what lets the next request go back to
    // it.
    QCOMPARE(navigatorClasses(), (QStringList{V::PICTURE_VIEW, V::FULLSCREEN_VIEW}));
    go(C::VIEW_PICTURE); // from the viewer the gallery request goes back to the kept gallery
    QCOMPARE(navigatorClasses(), QStringList{V::PICTURE_VIEW});
}

void TestViewCommand::actionBarSwitch()
{
    start();
    // Off comes first and on second, so the refused body at the end, which asks for off, would
    // show as a change if it were taken.
    ApplicationFacade::getInstance()->sendNotification(N::APPLICATION_ACTIVE_STATE, QVariant::fromValue(ActionBarStateBody{false}));
    QVERIFY(!m_nav->actionBarEnabled());
    ApplicationFacade::getInstance()->sendNotification(N::APPLICATION_ACTIVE_STATE, QVariant::fromValue(ActionBarStateBody{true}));
    QVERIFY(m_nav->actionBarEnabled());
    // A body of another kind is refused: the bar stays as it was.
    ApplicationFacade::getInstance()->sendNotification(N::APPLICATION_ACTIVE_STATE, QVariantMap{{QStringLiteral("enable"), false}});
    QVERIFY(m_nav->actionBarEnabled());
}

void TestViewCommand::popWithNothingBeneathTakesTheIndicatorAway()
{
    start();
    go(C::VIEW_HOME);
    IndicatorManager::removeBusyIndicator();
    // Home is the one screen in the navigator, so there is nothing to slide to. The request must
    // still leave no indicator showing.
    go(C::POP_VIEW);
    QCOMPARE(top(), V::HOME_VIEW);
    QVERIFY(!IndicatorManager::instance()->isShowing());
}

QTEST_MAIN(TestViewCommand)
#include "tst_viewcommand.moc"
