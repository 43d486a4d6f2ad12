#include "FakePlatform.h"
#include "app/AppContext.h"
#include "app/ApplicationFacade.h"
#include "app/Vildra.h"
#include "app/util/ApplicationStateManager.h"
#include "lib/hub/Proxy.h"
#include "lib/util/DataStorage.h"
#include "lib/util/GeoLocationFinder.h"
#include "lib/util/IndicatorManager.h"
#include "lib/util/PopUpUtil.h"
#include "lib/util/ScriptedPositionSource.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

// The owner of the app-wide objects. Every test function, and the app itself, makes one and ends
// it; what the first left in a class-wide object must not reach the second.
class TestAppContext : public QObject
{
    Q_OBJECT
private slots:
    void aSecondContextStartsFromNothing_data();
    void aSecondContextStartsFromNothing();
    void theHubHandsOnItsOwnersObjects();
};

void TestAppContext::aSecondContextStartsFromNothing_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // The two touch targets differ, so the message window shows whose hub installed it.
    QTest::newRow("iphone, then android") << "iphone" << "android";
    QTest::newRow("android, then iphone") << "android" << "iphone";
}

void TestAppContext::aSecondContextStartsFromNothing()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QTemporaryDir root;
    {
        // A run that leaves something in each: a proxy, a located sensor, a busy window, a back
        // stack, chosen storage directories.
        FakePlatform platform(*DeviceProfile::named(first));
        DataStorage::configure(platform.profile().osDescription, platform.profile().runtimeVersion, root.path());
        GeoLocationFinder::configure([] { return true; });
        AppContext context(platform);
        QCOMPARE(Platform::instance(), &platform);
        QCOMPARE(Vildra::instance(), &context.app());
        context.hub().registerProxy(new Proxy(QStringLiteral("leftOver")));
        auto *source = new ScriptedPositionSource();
        context.locationFinder().setSource(source);
        context.locationFinder().start();
        QVERIFY(source->pushJson(QJsonObject{{QStringLiteral("latitude"), 60.41}, {QStringLiteral("longitude"), 14.77}}).isEmpty());
        QTRY_VERIFY(!context.locationFinder().getGeoLocationValues().isEmpty());
        IndicatorManager::showBusyIndicator(false);
        ApplicationStateManager::getInstance()->pushView(QStringLiteral("homeView"));
        DataStorage::init();
        QVERIFY(!DataStorage::filePrivate().isEmpty());
        QCOMPARE(PopUpUtil::getInstance()->touchTarget(), platform.profile().minimumTouchTarget);
    }
    QVERIFY(!Platform::instance());
    QVERIFY(!Vildra::instance());

    FakePlatform platform(*DeviceProfile::named(second));
    AppContext context(platform);
    QCOMPARE(Platform::instance(), &platform);
    QCOMPARE(Vildra::instance(), &context.app());
    QCOMPARE(context.app().deviceName(), second);
    QVERIFY(!context.hub().hasProxy(QStringLiteral("leftOver")));
    QVERIFY(!context.locationFinder().isSupported());
    QVERIFY(!context.locationFinder().isStarted());
    QVERIFY(context.locationFinder().getGeoLocationValues().isEmpty());
    QVERIFY(!IndicatorManager::instance()->isShowing());
    QCOMPARE(ApplicationStateManager::getInstance()->getViewIndex(QStringLiteral("homeView")), -1);
    QVERIFY(DataStorage::filePrivate().isEmpty());
    QCOMPARE(PopUpUtil::getInstance()->touchTarget(), platform.profile().minimumTouchTarget);
}

void TestAppContext::theHubHandsOnItsOwnersObjects()
{
    FakePlatform platform(*DeviceProfile::named(QStringLiteral("android")));
    {
        AppContext context(platform);
        Facade *hub = &context.hub();
        QCOMPARE(AppContext::of(hub), &context);
        QCOMPARE(AppContext::appOf(hub), &context.app());
        QCOMPARE(AppContext::platformOf(hub), &platform);
        // A hub ended and made again while its owner lives (a test's "later start") keeps it.
        ApplicationFacade::destroyInstance();
        QCOMPARE(AppContext::of(ApplicationFacade::getInstance()), &context);
    }
    // A hub on its own, as the hub's and the model's tests make, has no owner to hand on.
    Facade *bare = ApplicationFacade::getInstance();
    QVERIFY(!AppContext::of(bare));
    QVERIFY(!AppContext::appOf(bare));
    QVERIFY(!AppContext::platformOf(bare));
    ApplicationFacade::destroyInstance();
}

QTEST_MAIN(TestAppContext)
#include "tst_appcontext.moc"
