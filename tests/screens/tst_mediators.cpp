/*
 * Drives the mediators of the language, home, tours and info screens and checks what they send and
 * what they show to QML. A test asks the harness for a view, fetches the mediator of that view
 * from the shared facade, calls it as a press would, and then reads the notifications the recorder
 * has caught. Facade, recorder list, settings and indicator are shared by the tests, so init()
 * must run before a view is made and cleanup() after the test. The language and the tours have to
 * be registered before the view whose mediator shows them, and the tours list stays empty until
 * its view becomes active.
 */
#include "ModelFixture.h"
#include "NotificationRecorder.h"
#include "ScreenHarness.h"
#include "app/ApplicationConst.h"
#include "app/ApplicationFacade.h"
#include "app/ApplicationNotification.h"
#include "app/Settings.h"
#include "app/model/proxy/LanguagesVo.h"
#include "app/util/ApplicationStateManager.h"
#include "app/view/HomeViewMediator.h"
#include "app/view/InfoViewMediator.h"
#include "app/view/LanguageViewMediator.h"
#include "app/view/Mediators.h"
#include "app/view/ToursViewMediator.h"
#include "lib/util/GeoLocationFinder.h"
#include "lib/util/IndicatorManager.h"
#include "lib/view/MediatedView.h"
#include "lib/view/StyleSheet.h"
#include "app/model/LanguageChoiceBody.h"
#include "app/model/MapViewBody.h"

#include <QtTest>

#include <memory>

using C = ApplicationConst;
using N = ApplicationNotification;

// The screens' mediators over their real QML views, made one at a time outside a navigator:
// the tests play the navigator's part by making a view active and inactive.
class TestScreenMediators : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void languageRowsAndChoice();
    void homeEntriesFollowTheLanguage_data();
    void homeEntriesFollowTheLanguage();
    void homeRegistrationStartsTheLocationService();
    void homePresses_data();
    void homePresses();
    void galleryTwiceOpensThePageTwiceAndStays();
    void webPageAddress_data();
    void webPageAddress();
    void toursFilledOncePerViewLife();
    void tourPressSendsTheTour();
    void pressesBeforeTheListIsFilledDoNothing();
    void infoTextsAndTitle();
    void infoBackGoesBackOnce();
    void activationTakesTheIndicatorAway_data();
    void activationTakesTheIndicatorAway();
    void leavingRemovesTheMediatorUnlessKept_data();
    void leavingRemovesTheMediatorUnlessKept();
    void aViewDroppedWhileKeptTakesItsMediatorAlong();

private:
    MediatedView *makeView(const QString &viewClass);
    void setLanguage(const QString &id);
    Facade *hub() const { return ApplicationFacade::getInstance(); }
    QList<Notification> sent(const QString &name) const;

    // One harness serves all tests of the class; it is started and stopped around each of them, so
    // no test may count on a view left by the one before.
    ScreenHarness m_screen;
};

void TestScreenMediators::initTestCase()
{
    // Runs once, outside the harness's start() and stop(), so what it registers has to last
    // through the restarts between tests.
    registerMediators();
}

void TestScreenMediators::init()
{
    // The harness is started before anything touches hub(), so the recorder and the language proxy
    // below go to the facade the test will use.
    m_screen.start(QStringLiteral("android"));
    // The recorder's list is static and outlives a test. Without this, counts such as "exactly one
    // notification" would include those of earlier tests.
    NotificationRecorder::received().clear();
    // sent() can be relied on for these three names. A test that wants to see another notification
    // has to add its name here, or an empty result proves nothing.
    for (const QString &name : {N::SET_LANGUAGE, N::CHANGE_VIEW, N::CHANGE_VIEW_WITHOUT_STATE})
        NotificationRecorder::bind(hub(), name);
    // English is the default for all tests. One that needs another language calls setLanguage()
    // again before it makes its view.
    setLanguage(LanguagesVo::ENGLISH);
}

void TestScreenMediators::cleanup()
{
    m_screen.stop();
}

MediatedView *TestScreenMediators::makeView(const QString &viewClass)
{
    // QSizeF() is the invalid size, −1 × −1, and not 0 × 0; the tests here don't look at a view's
    // dimensions. The view comes back inactive, and a test calls setActive(true) itself where
    // activation matters.
    return m_screen.makeView(viewClass, {}, QSizeF());
}

void TestScreenMediators::setLanguage(const QString &id)
{
    // Called a second time in a test, this registers another proxy under the same NAME, and the
    // later one must win: the Swedish cases run after init() has already registered English. The
    // proxy is handed over and not deleted here.
    auto *language = new LanguagesVo(LanguagesVo::NAME);
    language->setLanguageLabel(id);
    hub()->registerProxy(language);
}

QList<Notification> TestScreenMediators::sent(const QString &name) const
{
    // The result is a copy in the order of arrival. It doesn't grow with later presses, so call
    // sent() again after each further action.
    QList<Notification> out;
    for (const Notification &n : NotificationRecorder::received())
        if (n.getName() == name)
            out.append(n);
    return out;
}

void TestScreenMediators::languageRowsAndChoice()
{
    MediatedView *view = makeView(QStringLiteral("LanguageView"));
    QVERIFY(view);
    QVERIFY(!view->actionBarVisible());
    auto *mediator = hub()->retrieveMediator<LanguageViewMediator>(LanguageViewMediator::NAME);
    QVERIFY(mediator);
    // QML and the facade must hold the same object, or presses in the view would reach a different
    // mediator from the one tested here.
    QCOMPARE(view->property("mediator").value<QObject *>(), mediator);
    // The heading carries both languages even though init() has set English, because this is the
    // screen where the language is still to be chosen.
    QCOMPARE(mediator->heading(), QStringLiteral("Välj språk / Choose Language"));

    const QVariantList rows = mediator->languages()->rows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).toMap().value("id").toString(), QStringLiteral("swedish"));
    QCOMPARE(rows.at(0).toMap().value("title").toString(), QStringLiteral("Svenska"));
    QCOMPARE(rows.at(1).toMap().value("id").toString(), QStringLiteral("english"));
    QCOMPARE(rows.at(1).toMap().value("title").toString(), QStringLiteral("English"));

    // There are two rows, so 5 is out of range and must be ignored without a notification.
    mediator->select(5);
    QVERIFY(sent(N::SET_LANGUAGE).isEmpty());
    mediator->select(1);
    // A second tap on the chosen row while the next screen comes in must not build and write again.
    mediator->select(1);
    const auto notes = sent(N::SET_LANGUAGE);
    QCOMPARE(notes.size(), 1);
    // The type is checked before the value is taken: value<T>() on a variant of an unrelated type
    // gives a default-made T, and the comparisons below would then fail with a misleading message.
    QCOMPARE(notes.first().getBody().metaType(), QMetaType::fromType<LanguageChoiceBody>());
    const LanguageChoiceBody body = notes.first().getBody().value<LanguageChoiceBody>();
    QCOMPARE(body.language, QStringLiteral("english"));
    QCOMPARE(body.writeToFile, true);
}

void TestScreenMediators::homeEntriesFollowTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("firstDescription");
    QTest::addColumn<QString>("infoLabel");
    QTest::newRow("english") << QStringLiteral("english") << QStringList{"Map", "Trails", "Gallery"}
                             << QStringLiteral("When you want to walk freely") << QStringLiteral("i");
    QTest::newRow("swedish") << QStringLiteral("swedish") << QStringList{"Kartan", "Turer", "Galleri"}
                             << QStringLiteral("När du vill vandra fritt") << QStringLiteral("i");
}

void TestScreenMediators::homeEntriesFollowTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, titles);
    // Replaces the English set by init(), and has to come before the view, whose mediator's texts
    // are compared below.
    setLanguage(language);
    QVERIFY(makeView(QStringLiteral("HomeView")));
    auto *mediator = hub()->retrieveMediator<HomeViewMediator>(HomeViewMediator::NAME);
    QVERIFY(mediator);
    QStringList shownTitles, ids;
    for (const QVariant &row : mediator->entries()->rows()) {
        shownTitles.append(row.toMap().value("title").toString());
        ids.append(row.toMap().value("id").toString());
    }
    QCOMPARE(shownTitles, titles);
    // The titles change with the language but the ids must not: both data rows expect the same
    // three, in the same order.
    QCOMPARE(ids, (QStringList{"map", "tours", "gallery"}));
    QTEST(mediator->entries()->rowAt(0).toMap().value("description").toString(), "firstDescription");
    QTEST(mediator->infoLabel(), "infoLabel");
    QCOMPARE(mediator->selectedIndex(), -1);
}

void TestScreenMediators::homeRegistrationStartsTheLocationService()
{
    // Earlier tests in this class have already made a HomeView, so this holds only if the harness
    // puts the finder back to its stopped state between tests.
    QVERIFY(!GeoLocationFinder::getInstance()->isStarted());
    QVERIFY(makeView(QStringLiteral("HomeView")));
    // Making the view is enough to start the service; setActive() is not called.
    QVERIFY(GeoLocationFinder::getInstance()->isStarted());
}

void TestScreenMediators::homePresses_data()
{
    QTest::addColumn<int>("row");       // -1: the information button
    QTest::addColumn<QString>("viewName");
    // Row 2, the gallery, is left out because it opens a web page instead of a view;
    // galleryTwiceOpensThePageTwiceAndStays() covers it.
    QTest::newRow("map") << 0 << C::VIEW_MAPS;
    QTest::newRow("tours") << 1 << C::VIEW_TOURS;
    QTest::newRow("information button") << -1 << C::VIEW_HOMEINFO;
}

void TestScreenMediators::homePresses()
{
    QFETCH(int, row);
    QFETCH(QString, viewName);
    // The view is never activated here, yet its presses count. The tours screen differs: there
    // they do nothing until the list is filled.
    QVERIFY(makeView(QStringLiteral("HomeView")));
    auto *mediator = hub()->retrieveMediator<HomeViewMediator>(HomeViewMediator::NAME);
    if (row < 0)
        mediator->showInfo();
    else
        mediator->select(row);
    const auto notes = sent(N::CHANGE_VIEW);
    QCOMPARE(notes.size(), 1);
    QCOMPARE(notes.first().getType(), viewName);
    // The plain park map, with no tour.
    QVERIFY(notes.first().getBody().toMap().isEmpty());
    QVERIFY(m_screen.platform()->openedUrls.isEmpty());
}

void TestScreenMediators::galleryTwiceOpensThePageTwiceAndStays()
{
    // The address of the gallery page is built from this setting, so it must be in place before
    // the press.
    Settings::instance().setServerUrl(QStringLiteral("https://park.example.org"));
    QVERIFY(makeView(QStringLiteral("HomeView")));
    auto *mediator = hub()->retrieveMediator<HomeViewMediator>(HomeViewMediator::NAME);
    mediator->select(2);
    // The selection falls back to −1 within the press itself. If row 2 stayed selected, a second
    // press on it might not count as a new choice, and the page would open once.
    QCOMPARE(mediator->selectedIndex(), -1);
    mediator->select(2);
    QCOMPARE(m_screen.platform()->openedUrls.size(), 2);
    QCOMPARE(m_screen.platform()->openedUrls.first(), QUrl(QStringLiteral("https://park.example.org/vildra/map")));
    QCOMPARE(mediator->selectedIndex(), -1);
    QVERIFY(sent(N::CHANGE_VIEW).isEmpty());
}

void TestScreenMediators::webPageAddress_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("page");
    QTest::newRow("https host") << "https://park.example.org" << "https://park.example.org/vildra/map";
    QTest::newRow("bare host means https") << "park.example.org" << "https://park.example.org/vildra/map";
    QTest::newRow("trailing slash") << "https://park.example.org/" << "https://park.example.org/vildra/map";
    // A scheme that is given is kept, so http stays http and the port survives; https is put in
    // front only of a bare host.
    QTest::newRow("local server with port") << "http://127.0.0.1:8080" << "http://127.0.0.1:8080/vildra/map";
}

void TestScreenMediators::webPageAddress()
{
    QFETCH(QString, server);
    // The setter's result is checked too, so a refused address fails here and not as a wrong page
    // below.
    QVERIFY(Settings::instance().setServerUrl(server));
    QTEST(HomeViewMediator::webPageUrl().toString(), "page");
}

void TestScreenMediators::toursFilledOncePerViewLife()
{
    hub()->registerProxy(ModelFixture::makeTours());
    MediatedView *view = makeView(QStringLiteral("ToursView"));
    QVERIFY(view);
    // Never means the view and its mediator outlive going inactive, which is what lets the list be
    // filled once and shown again.
    QCOMPARE(view->destructionPolicy(), NavigatorView::Never);
    auto *mediator = hub()->retrieveMediator<ToursViewMediator>(ToursViewMediator::NAME);
    QVERIFY(mediator);
    QVERIFY(!mediator->toursPopulated());
    QCOMPARE(mediator->tours()->rowCount(), 0);

    // The spy is attached before the first activation, so it counts the reset that fills the list
    // and would count a second one.
    QSignalSpy resets(mediator->tours(), &QAbstractItemModel::modelReset);
    view->setActive(true);
    QVERIFY(mediator->toursPopulated());
    QStringList ids;
    for (const QVariant &row : mediator->tours()->rows())
        ids.append(shown(row.value<TourVo *>()->tourId()));
    QCOMPARE(ids, (QStringList{"t001", "t002"}));

    // Back from the information screen: the kept view shows the same list, not a new one.
    view->setActive(false);
    view->setActive(true);
    // Two activations but one reset: the second found the list filled and left it alone.
    QCOMPARE(resets.count(), 1);

    // A new view of the class is a new life and is filled anew.
    view->setDestructionPolicy(NavigatorView::Auto);
    view->setActive(false);
    // With Auto in force, going inactive is what removes the mediator; the name must be free
    // before the next view is made.
    QVERIFY(!hub()->hasMediator(ToursViewMediator::NAME));
    MediatedView *again = makeView(QStringLiteral("ToursView"));
    auto *second = hub()->retrieveMediator<ToursViewMediator>(ToursViewMediator::NAME);
    QVERIFY(second && second != mediator);
    again->setActive(true);
    QCOMPARE(second->tours()->rowCount(), 2);
}

void TestScreenMediators::tourPressSendsTheTour()
{
    hub()->registerProxy(ModelFixture::makeTours());
    MediatedView *view = makeView(QStringLiteral("ToursView"));
    view->setActive(true);
    auto *mediator = hub()->retrieveMediator<ToursViewMediator>(ToursViewMediator::NAME);
    // Row 1 is tour t002. Both presses count, unlike on the language screen, while 7 is out of
    // range and ignored, so three calls give two notifications.
    mediator->select(1);
    mediator->select(1);
    mediator->select(7);
    const auto notes = sent(N::CHANGE_VIEW);
    QCOMPARE(notes.size(), 2);
    for (const Notification &note : notes) {
        QCOMPARE(note.getType(), C::VIEW_MAPS);
        // The body must be the typed MapViewBody; the plain map from the home screen comes with an
        // empty body instead.
        QCOMPARE(note.getBody().metaType(), QMetaType::fromType<MapViewBody>());
        const MapViewBody body = note.getBody().value<MapViewBody>();
        QCOMPARE(body.tourId, QStringLiteral("t002"));
        QCOMPARE(body.rewardId, QStringLiteral("r02"));
        QCOMPARE(body.sites, ModelFixture::TOUR2_SITES);
    }
    QCOMPARE(mediator->selectedIndex(), -1);

    mediator->showInfo();
    // The two tour presses plus this one make three; notes above is a snapshot and still holds
    // two.
    QCOMPARE(sent(N::CHANGE_VIEW).size(), 3);
    QCOMPARE(sent(N::CHANGE_VIEW).last().getType(), C::VIEW_HOMEINFO);
}

void TestScreenMediators::pressesBeforeTheListIsFilledDoNothing()
{
    hub()->registerProxy(ModelFixture::makeTours());
    // The proxy has its tours, but the view is never activated, so the mediator's list is still
    // empty. Even showInfo() is held back in this state, though it needs no row.
    QVERIFY(makeView(QStringLiteral("ToursView")));
    auto *mediator = hub()->retrieveMediator<ToursViewMediator>(ToursViewMediator::NAME);
    mediator->select(0);
    mediator->showInfo();
    QVERIFY(sent(N::CHANGE_VIEW).isEmpty());
}

void TestScreenMediators::infoTextsAndTitle()
{
    setLanguage(LanguagesVo::SWEDISH);
    MediatedView *view = makeView(QStringLiteral("InfoView"));
    QVERIFY(view);
    QVERIFY(view->actionBarVisible());
    // Unlike the tours screen this one is not kept: leaving it removes its mediator.
    QCOMPARE(view->destructionPolicy(), NavigatorView::Auto);
    auto *mediator = hub()->retrieveMediator<InfoViewMediator>(InfoViewMediator::NAME);
    QVERIFY(mediator);
    QCOMPARE(view->title(), QStringLiteral("Välkommen och info"));
    // Texts and icons are both six long and are read by index, so adding or moving one shifts what
    // the checks below look at.
    QCOMPARE(mediator->texts().size(), 6);
    QCOMPARE(mediator->texts().at(0), QStringLiteral("Välkommen till Lindmora!"));
    QCOMPARE(mediator->texts().at(2), QStringLiteral("Mobiltäckning och Internetuppkoppling"));
    QCOMPARE(mediator->texts().at(4), QStringLiteral("Platssymbolbeskrivning"));
    for (const QString &text : mediator->texts())
        QVERIFY(!text.isEmpty());
    QCOMPARE(mediator->backLabel(), QStringLiteral("Tillbaka"));

    // icon2 shows the style's "icon5", and the three after it "icon2" to "icon4".
    const QVariantList icons = mediator->icons();
    QCOMPARE(icons.size(), 6);
    QCOMPARE(icons.at(2).toUrl(), StyleSheet::instance()->image(".infoScreen", "icon5"));
    QCOMPARE(icons.at(3).toUrl(), StyleSheet::instance()->image(".infoScreen", "icon2"));
    for (const QVariant &icon : icons)
        QVERIFY(!icon.toUrl().isEmpty());
    // Each symbol has its caption, in the order the text names them: the four elements, then
    // the waves of a site near by and the bars of a trail's demand.
    QCOMPARE(mediator->iconCaptions(), (QStringList{"Geologi", "Vatten", "Kulturhistoria", "Biologi", "Nära en plats",
                                                     "Svårighetsgrad"}));
    // The action bar takes the back button from the view.
    auto *back = qvariant_cast<QQuickItem *>(view->property("navigationContent"));
    QVERIFY(back);
    // The object name shows that the item handed to the bar is the view's own back button and not
    // some other item with the same text.
    QCOMPARE(back->objectName(), QStringLiteral("back"));
    QCOMPARE(back->property("text").toString(), QStringLiteral("Tillbaka"));
}

void TestScreenMediators::infoBackGoesBackOnce()
{
    // Builds the path home, tours, information. The first back() drops the information screen and
    // asks for the tours, leaving two entries; a second one that still acted would ask for home
    // and leave one.
    ApplicationStateManager::getInstance()->pushView(C::VIEW_HOME);
    ApplicationStateManager::getInstance()->pushView(C::VIEW_TOURS);
    ApplicationStateManager::getInstance()->pushView(C::VIEW_HOMEINFO);
    QVERIFY(makeView(QStringLiteral("InfoView")));
    auto *mediator = hub()->retrieveMediator<InfoViewMediator>(InfoViewMediator::NAME);
    mediator->back();
    mediator->back();
    // Going back uses the notification without state, since the stack has already been shortened
    // and the change must not push the view again.
    const auto notes = sent(N::CHANGE_VIEW_WITHOUT_STATE);
    QCOMPARE(notes.size(), 1);
    QCOMPARE(notes.first().getType(), C::VIEW_TOURS);
    QCOMPARE(ApplicationStateManager::getInstance()->viewStack().size(), 2);
}

void TestScreenMediators::activationTakesTheIndicatorAway_data()
{
    QTest::addColumn<QString>("viewClass");
    for (const char *cls : {"LanguageView", "HomeView", "ToursView", "InfoView"})
        QTest::newRow(cls) << QString::fromLatin1(cls);
}

void TestScreenMediators::activationTakesTheIndicatorAway()
{
    QFETCH(QString, viewClass);
    // The tours are registered for all four views, though it is the tours screen that fills its
    // list from them on activation.
    hub()->registerProxy(ModelFixture::makeTours());
    MediatedView *view = makeView(viewClass);
    QVERIFY(view);
    IndicatorManager::showBusyIndicator(false, true);
    QVERIFY(IndicatorManager::instance()->isShowing());
    view->setActive(true);
    QVERIFY(!IndicatorManager::instance()->isShowing());
    // Kept under another screen and shown again: the indicator of that change goes too.
    view->setDestructionPolicy(NavigatorView::Never);
    view->setActive(false);
    IndicatorManager::showBusyIndicator(false, true);
    view->setActive(true);
    // Shown again while kept, three of the screens take the indicator away and the info screen
    // leaves it. That screen is Auto by default, so being kept is a state this test forces on it.
    QCOMPARE(IndicatorManager::instance()->isShowing(), viewClass == QLatin1String("InfoView"));
}

void TestScreenMediators::leavingRemovesTheMediatorUnlessKept_data()
{
    QTest::addColumn<QString>("viewClass");
    QTest::addColumn<QString>("mediatorName");
    QTest::addColumn<bool>("kept");
    const QList<QPair<QString, QString>> screens = {
        {"LanguageView", LanguageViewMediator::NAME}, {"HomeView", HomeViewMediator::NAME},
        {"ToursView", ToursViewMediator::NAME}, {"InfoView", InfoViewMediator::NAME}};
    // Each screen is run with both policies, giving eight rows.
    for (const auto &s : screens) {
        QTest::addRow("%s auto", qPrintable(s.first)) << s.first << s.second << false;
        QTest::addRow("%s never", qPrintable(s.first)) << s.first << s.second << true;
    }
}

void TestScreenMediators::leavingRemovesTheMediatorUnlessKept()
{
    QFETCH(QString, viewClass);
    QFETCH(QString, mediatorName);
    QFETCH(bool, kept);
    hub()->registerProxy(ModelFixture::makeTours());
    MediatedView *view = makeView(viewClass);
    QVERIFY(view);
    view->setActive(true);
    // Overrides the view's own default, so each screen is tried both ways. It is set before
    // leaving, because the policy in force when the view goes inactive decides the mediator's
    // fate.
    view->setDestructionPolicy(kept ? NavigatorView::Never : NavigatorView::Auto);
    view->setActive(false);
    QCOMPARE(hub()->hasMediator(mediatorName), kept);
    // Once removed, a new view of the class gets a mediator of its own again.
    if (!kept) {
        // Making the view again would go wrong if the old mediator still held its name in the
        // facade.
        QVERIFY(makeView(viewClass));
        QVERIFY(hub()->hasMediator(mediatorName));
    }
}

void TestScreenMediators::aViewDroppedWhileKeptTakesItsMediatorAlong()
{
    // A screen kept under the information screen is dropped without leaving the screen again
    // when the navigator is cleared; its mediator must not stay behind and refuse the next one.
    hub()->registerProxy(ModelFixture::makeTours());
    MediatedView *view = makeView(QStringLiteral("ToursView"));
    view->setActive(true);
    view->setDestructionPolicy(NavigatorView::Never);
    view->setActive(false);
    QVERIFY(hub()->hasMediator(ToursViewMediator::NAME));
    // The view is already inactive, so no further change of activity can do the clean-up. The
    // mediator has to go within the destructor, as the next line checks without running the event
    // loop.
    delete view;
    QVERIFY(!hub()->hasMediator(ToursViewMediator::NAME));
    MediatedView *next = makeView(QStringLiteral("ToursView"));
    QVERIFY(next->property("mediator").value<QObject *>());
    next->setActive(true);
    // The new mediator starts empty and is filled by its own activation with the fixture's two
    // tours.
    QCOMPARE(hub()->retrieveMediator<ToursViewMediator>(ToursViewMediator::NAME)->tours()->rowCount(), 2);
}

QTEST_MAIN(TestScreenMediators)
#include "tst_mediators.moc"
