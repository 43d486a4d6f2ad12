/*
 * Opens site pages through open() and checks what the mediator, its view and the notifications on
 * the hub show after taps, swipes, completion and read-aloud. open() records the map and the page
 * as the view command would, builds the view, makes it active and waits for its layout. The tests
 * then call the mediator directly and read the notifications back through sent(), which sees just
 * the three names bound in init(). A test that needs other pictures, or a visited or completed
 * site, changes the shared record before open(), so that the page starts from that state.
 */
#include "NotificationRecorder.h"
#include "ScreenHarness.h"
#include "app/ApplicationConst.h"
#include "app/ApplicationFacade.h"
#include "app/ApplicationNotification.h"
#include "app/component/ImageInfoSprite.h"
#include "FakeSpeechEngine.h"
#include "app/model/ReadAloud.h"
#include "app/model/ReadAloudSetting.h"
#include "app/model/proxy/SitesVo.h"
#include "app/model/proxy/ToursVo.h"
#include "app/util/ApplicationStateManager.h"
#include "app/view/Mediators.h"
#include "app/view/SiteViewMediator.h"
#include "lib/util/CustomDataGroup.h"
#include "lib/util/TimeScale.h"
#include "lib/view/MediatedView.h"
#include "lib/view/StyleSheet.h"
#include "app/model/LanguageChoiceBody.h"
#include "app/model/MapViewBody.h"
#include "app/model/PictureViewerBody.h"
#include "app/model/RewardViewBody.h"
#include "app/model/SiteViewBody.h"

#include <QSignalSpy>
#include <QFile>
#include <QUrl>
#include <QtTest>

#include <memory>

using C = ApplicationConst;
using N = ApplicationNotification;

// The site page over its real view and the park's real content, outside a navigator: the tests
// play the navigator's part by making the view active, and touch the strip through the calls
// its touch area makes.
class TestSiteView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void stripAndDotsFollowThePictureCount_data();
    void stripAndDotsFollowThePictureCount();
    void onePictureNeverSwipesAndOpensOnTheSecondTap();
    void threePicturesSwipeToTheLastAndOpenThere();
    void swipesWhileTheStripMovesAreDropped();
    void theReleaseThatEndsASwipeNeverEnlarges();
    void completeButton_data();
    void completeButton();
    void completion_data();
    void completion();
    void aSecondPressCompletesNothingMore();
    void dotsDrawnFromTheStyle_data();
    void dotsDrawnFromTheStyle();
    void listenStopsWhenThePageIsLeft();
    void listenHiddenWithoutAVoice();
    void readAloudOnArrival_data();
    void readAloudOnArrival();

private:
    // The site page of a site, opened from the map of a tour (its reward id) or of the park.
    SiteViewMediator *open(const QString &siteId, const QString &rewardId = {}, bool arrived = false);
    SiteVo *site(const QString &id) const;
    QList<Notification> sent(const QString &name) const;
    // An item by name among the visual children, those of repeaters too.
    static QQuickItem *item(QQuickItem *root, const QString &name);
    void tap(SiteViewMediator *mediator);
    void swipe(SiteViewMediator *mediator, qreal dx);
    Facade *hub() const { return ApplicationFacade::getInstance(); }

    // The page is laid out (its panel places its parts) only in a window.
    ScreenHarness m_screen;
    // Set by open() and read by the tests after it. The guarded pointer turns null when the view
    // is destroyed, and this class never deletes the view itself.
    QPointer<MediatedView> m_view;
};

void TestSiteView::initTestCase()
{
    registerMediators();
    // The factor is shared by the whole process. swipesWhileTheStripMovesAreDropped raises it to 1
    // for a while and must put 0.2 back for the tests that follow.
    TimeScale::setFactor(0.2);
}

void TestSiteView::init()
{
    m_screen.start(QStringLiteral("android"));
    QVERIFY(m_screen.showWindow(QSize(360, 600)));
    hub()->sendNotification(N::SET_LANGUAGE, QVariant::fromValue(LanguageChoiceBody{QStringLiteral("english")}));
    // The recorder's list is static and outlives a test, so without this the counts in the next
    // test would include the notifications of the one before.
    NotificationRecorder::received().clear();
    // Names not bound here are not recorded: sent() answers an empty list for them, and "first" in
    // completion() means first among these three.
    for (const QString &name : {N::CHANGE_VIEW, N::CHANGE_VIEW_WITHOUT_STATE, N::SAVE_PERSISTED_DATA})
        NotificationRecorder::bind(hub(), name);
}

void TestSiteView::cleanup()
{
    m_screen.stop();
}

// Answers the live record rather than a copy, so a setter called on it changes what the page will
// show. An unknown id gives nullptr, so the ids used in the tests have to exist in the park's
// content.
SiteVo *TestSiteView::site(const QString &id) const
{
    const auto *sites = hub()->retrieveProxy<SitesVo>(SitesVo::NAME);
    for (SiteVo *s : sites->siteList())
        if (s->locationId() == id)
            return s;
    return nullptr;
}

// Answers nullptr when the view cannot be made or its panel gets no height in time. QVERIFY
// returns without a value and so cannot be used in here; each caller checks the result instead.
SiteViewMediator *TestSiteView::open(const QString &siteId, const QString &rewardId, bool arrived)
{
    const QVariant body = QVariant::fromValue(SiteViewBody{site(siteId), QString(), rewardId, {}, true, arrived});
    // The map beneath, then this page, as the view command records them.
    ApplicationStateManager::getInstance()->pushView(C::VIEW_MAPS, QVariant::fromValue(MapViewBody{}));
    // The order matters for completion(): going back is expected to name VIEW_MAPS, the entry
    // under this one.
    ApplicationStateManager::getInstance()->pushView(C::VIEW_SITE, body);

    m_view = m_screen.makeView(QStringLiteral("SiteView"), body, QSizeF(360, 600));
    if (!m_view)
        return nullptr;
    // The mediator's work on arrival hangs on this step: readAloudOnArrival expects speech to have
    // begun by the time open() returns.
    m_view->setActive(true);
    auto *panel = m_view->findChild<QQuickItem *>(QStringLiteral("sitePanel"));
    // The wait runs the event loop, since the panel gets its height from a later layout pass.
    // Returning sooner would let the tests read heights of 0 for parts that are in fact shown.
    if (!panel || !QTest::qWaitFor([panel] { return panel->implicitHeight() > 0; }))
        return nullptr;
    return hub()->retrieveMediator<SiteViewMediator>(SiteViewMediator::NAME);
}

// Keeps the order of sending, so first() on the result is the earliest notification of that name.
QList<Notification> TestSiteView::sent(const QString &name) const
{
    QList<Notification> out;
    for (const Notification &n : NotificationRecorder::received())
        if (n.getName() == name)
            out.append(n);
    return out;
}

// Searches depth first, the root included, and answers the first match. It follows childItems()
// because findChild follows QObject ownership, which need not match what is on screen for items a
// repeater creates. A null root answers null, so the caller's own check fails instead of the
// search.
QQuickItem *TestSiteView::item(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = item(child, name))
            return found;
    return nullptr;
}

// The release lies 2 right of the press and 1 below it, a movement too small to count as a swipe.
void TestSiteView::tap(SiteViewMediator *mediator)
{
    mediator->stripPressed(100, 50);
    mediator->stripReleased(102, 51);
}

// Starts in the middle of the 360 wide page. A negative dx is a finger going left and asks for the
// next picture, so -120 ends at 60; a positive dx asks for the one before. The 5 downwards keeps
// the movement clearly horizontal.
void TestSiteView::swipe(SiteViewMediator *mediator, qreal dx)
{
    mediator->stripPressed(180, 50);
    mediator->stripReleased(180 + dx, 55);
}

// The counts are those of the park's own content, so a picture added to or taken from one of these
// sites changes what its row must expect.
void TestSiteView::stripAndDotsFollowThePictureCount_data()
{
    QTest::addColumn<QString>("siteId");
    QTest::addColumn<int>("pictures");
    QTest::addColumn<bool>("strip");
    QTest::addColumn<bool>("dots");
    QTest::newRow("none: texts only") << "80" << 0 << false << false;
    QTest::newRow("one: strip without dots") << "9" << 1 << true << false;
    QTest::newRow("two: strip and dots") << "25" << 2 << true << true;
}

void TestSiteView::stripAndDotsFollowThePictureCount()
{
    QFETCH(QString, siteId);
    QFETCH(int, pictures);
    QFETCH(bool, strip);
    QFETCH(bool, dots);
    SiteViewMediator *mediator = open(siteId);
    QVERIFY(mediator);
    QCOMPARE(mediator->pictureCount(), pictures);
    auto *imageList = m_view->findChild<QQuickItem *>(QStringLiteral("imageList"));
    auto *imagesInfo = m_view->findChild<QQuickItem *>(QStringLiteral("imagesInfo"));
    auto *description = m_view->findChild<QQuickItem *>(QStringLiteral("siteDescription"));
    QVERIFY(imageList && imagesInfo && description);
    QCOMPARE(imageList->isVisible(), strip);
    // Visibility alone is not enough: a hidden strip that kept its height would leave a gap above
    // the texts. With no pictures both visibility and height must go, and the same holds for the
    // dots with fewer than two.
    QCOMPARE(imageList->height() > 0, strip);
    QCOMPARE(imagesInfo->isVisible(), dots);
    QCOMPARE(imagesInfo->height() > 0, dots);
    QVERIFY(description->isVisible());
    QVERIFY(!description->property("text").toString().isEmpty());
    // A site without a heading is expected to give an empty title, hence the fallback.
    QCOMPARE(m_view->title(), site(siteId)->heading().value_or(QString()));
    // The strip is as high as its first picture, scaled to the strip's width.
    if (strip) {
        QQuickItem *first = item(m_view, QStringLiteral("picture0"));
        QVERIFY(first);
        // The picture can get its height after the panel's layout, so it is awaited; comparing at
        // once could set the strip against 0.
        QTRY_VERIFY(first->height() > 0);
        QCOMPARE(imageList->height(), first->height());
    }
}

// The first release after opening is ignored whatever its movement, so the test spends it on a
// swipe. A lone picture has nowhere to go, and the strip must not even start to move.
void TestSiteView::onePictureNeverSwipesAndOpensOnTheSecondTap()
{
    SiteViewMediator *mediator = open(QStringLiteral("9"));
    QVERIFY(mediator);
    swipe(mediator, -150); // the first release after opening: nothing at all
    QVERIFY(!mediator->isMoving());
    QCOMPARE(mediator->currentVisibleIndex(), 0);
    QVERIFY(sent(N::CHANGE_VIEW).isEmpty());

    // This is the second release since opening. Without the swipe before it, this tap would be the
    // ignored one and no viewer would open.
    tap(mediator);
    const QList<Notification> views = sent(N::CHANGE_VIEW);
    QCOMPARE(views.size(), 1);
    QCOMPARE(views.first().getType(), C::VIEW_FULLSCREEN);
    const PictureViewerBody body = views.first().getBody().value<PictureViewerBody>();
    QCOMPARE(body.index, 0);
    QCOMPARE(body.disableCommentsUpload, true);
    // The page hands over plain addresses in urls, so the two other sources of pictures in the
    // body stay unset.
    QVERIFY(!body.liveList);
    QVERIFY(body.records.isEmpty());
    QCOMPARE(body.urls.size(), 1);
    // The record holds a path relative to the resources and the page puts "qrc:/" before it. QFile
    // wants the same place written with a leading colon, so "qrc:/assets/x.png" is looked up as
    // ":/assets/x.png".
    const QString url = body.urls.first();
    QCOMPARE(url, QStringLiteral("qrc:/") + site(QStringLiteral("9"))->images().first());
    // An address the viewer can open: the picture is there.
    QVERIFY2(QFile::exists(QLatin1Char(':') + QUrl(url).path()), qPrintable(url));
}

void TestSiteView::threePicturesSwipeToTheLastAndOpenThere()
{
    // Three of the park's pictures on one site.
    SiteVo *record = site(QStringLiteral("62"));
    const QStringList large{QStringLiteral("assets/images/62_fire_lookout_tower.png"),
                            QStringLiteral("assets/images/62_view_from_the_tower.png"),
                            QStringLiteral("assets/images/25_mire_pool.png")};
    // Both lists get the same three paths, so an index means the same picture in either. They are
    // set before open(), as the strip and the dots are built from them.
    record->setImages(large);
    record->setImages_thumb(large);
    SiteViewMediator *mediator = open(QStringLiteral("62"));
    QVERIFY(mediator);
    auto *dots = m_view->findChild<ImageInfoSprite *>(QStringLiteral("imageInfoSprite"));
    auto *group = m_view->findChild<CustomDataGroup *>(QStringLiteral("imageGroup"));
    QVERIFY(dots && group);
    QCOMPARE(dots->count(), 3);
    QCOMPARE(dots->selectedIndex(), 0);
    const qreal width = group->width();
    // With a width of 0 each expected scroll position below would be 0 too, and the comparisons
    // would hold without any movement.
    QVERIFY(width > 0);

    // The index and the dots change at the release itself, while the strip arrives later. That is
    // why they are compared before the wait and the scroll position after it: with a group 300
    // wide the strip has to rest at 300, then at 600.
    for (int expected : {1, 2}) {
        swipe(mediator, -120);
        QCOMPARE(mediator->currentVisibleIndex(), expected);
        QCOMPARE(dots->selectedIndex(), expected);
        QTRY_VERIFY(!mediator->isMoving());
        QCOMPARE(group->horizontalScrollPosition(), expected * width);
        // Locked: the strip moves by swipes alone.
        QVERIFY(group->locked());
        group->setHorizontalScrollPosition(0);
        QCOMPARE(group->horizontalScrollPosition(), expected * width);
    }
    swipe(mediator, -120); // past the end: the last stays
    QVERIFY(!mediator->isMoving());
    QCOMPARE(mediator->currentVisibleIndex(), 2);
    QCOMPARE(dots->selectedIndex(), 2);
    // Three swipes have been released by now, the last of them without moving the strip, and none
    // may have been taken for a tap.
    QVERIFY(sent(N::CHANGE_VIEW).isEmpty());

    tap(mediator);
    const QList<Notification> views = sent(N::CHANGE_VIEW);
    QCOMPARE(views.size(), 1);
    const PictureViewerBody body = views.first().getBody().value<PictureViewerBody>();
    QCOMPARE(body.index, 2);
    const QStringList urls = body.urls;
    QStringList expected;
    for (const QString &path : large)
        expected.append(QStringLiteral("qrc:/") + path);
    QCOMPARE(urls, expected);

    // And back towards the first.
    swipe(mediator, 120);
    QCOMPARE(mediator->currentVisibleIndex(), 1);
    // The way back is one picture, from 2 × width to 1 × width.
    QTRY_COMPARE(group->horizontalScrollPosition(), width);
    QTRY_VERIFY(!mediator->isMoving());

    // A wider window keeps the same picture in view.
    m_view->setWidth(480);
    // Picture 1 starts at 1 × the group's width, so the scroll position has to grow with the
    // width. Left at the old value, the strip would show the end of picture 0 and only part of
    // picture 1.
    QTRY_VERIFY(group->width() > width);
    QTRY_COMPARE(group->horizontalScrollPosition(), group->width());
    // Moving the strip for the new width must leave it locked again, or it could be scrolled
    // without a swipe.
    QVERIFY(group->locked());
}

void TestSiteView::swipesWhileTheStripMovesAreDropped()
{
    SiteViewMediator *mediator = open(QStringLiteral("25"));
    QVERIFY(mediator);
    // At the short factor used elsewhere the strip might already be at rest when the next two
    // swipes come, and they would then be accepted.
    TimeScale::setFactor(1);
    swipe(mediator, -120);
    QVERIFY(mediator->isMoving());
    swipe(mediator, 120); // dropped, not queued
    swipe(mediator, -120);
    QCOMPARE(mediator->currentVisibleIndex(), 1);
    QTRY_VERIFY(!mediator->isMoving());
    TimeScale::setFactor(0.2);
    QCOMPARE(mediator->currentVisibleIndex(), 1);
    QVERIFY(sent(N::CHANGE_VIEW).isEmpty());
}

// Enlarging needs a release that is neither the first after opening nor the end of a swipe. The
// test goes through both refusals before the one release that counts.
void TestSiteView::theReleaseThatEndsASwipeNeverEnlarges()
{
    SiteViewMediator *mediator = open(QStringLiteral("25"));
    QVERIFY(mediator);
    tap(mediator); // the first release after opening
    QVERIFY(sent(N::CHANGE_VIEW).isEmpty());
    swipe(mediator, -120);
    QTRY_VERIFY(!mediator->isMoving());
    QVERIFY(sent(N::CHANGE_VIEW).isEmpty());
    // A vertical movement is the page's scroll, not a swipe: a tap then enlarges.
    mediator->stripPressed(100, 10);
    // The finger goes 4 across and 190 down. The index stays at 1, and the viewer opens on that
    // picture, not on the first.
    mediator->stripReleased(104, 200);
    QCOMPARE(mediator->currentVisibleIndex(), 1);
    QCOMPARE(sent(N::CHANGE_VIEW).size(), 1);
    QCOMPARE(sent(N::CHANGE_VIEW).first().getBody().value<PictureViewerBody>().index, 1);
}

void TestSiteView::completeButton_data()
{
    QTest::addColumn<bool>("visited");
    QTest::addColumn<bool>("completed");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("not yet reached: no button") << false << false << false << false;
    QTest::newRow("reached: the button") << true << false << true << true;
    QTest::newRow("completed: disabled") << true << true << true << false;
}

void TestSiteView::completeButton()
{
    QFETCH(bool, visited);
    QFETCH(bool, completed);
    QFETCH(bool, shown);
    QFETCH(bool, enabled);
    site(QStringLiteral("71"))->setVisited(visited);
    site(QStringLiteral("71"))->setCompleted(completed);
    SiteViewMediator *mediator = open(QStringLiteral("71"));
    QVERIFY(mediator);
    // findChild also finds hidden items, so the button must exist even in the row where it is not
    // shown.
    auto *button = m_view->findChild<QQuickItem *>(QStringLiteral("completeButton"));
    QVERIFY(button);
    QCOMPARE(button->isVisible(), shown);
    if (shown) {
        QCOMPARE(button->isEnabled(), enabled);
        QCOMPARE(button->property("text").toString(), QStringLiteral("Complete"));
        // The least height is 45 of the application's units, so it grows with the screen's scale.
        QVERIFY(button->height() >= 45 * m_screen.app()->unit());
    }
    // A press the screen does not offer changes nothing.
    mediator->markSiteComplete();
    // Only an enabled button lets the call through. Not reached gives false || false, so the site
    // stays open; reached gives false || true, so the press completes it; already completed gives
    // true || false, so it stays completed.
    QCOMPARE(site(QStringLiteral("71"))->completed(), completed || enabled);
}

// The tour behind r02 consists of these five sites and 62, the one the test completes. mid(1)
// leaves out site 80, so one site is still open after the press and no reward is due.
void TestSiteView::completion_data()
{
    QTest::addColumn<QString>("rewardId");
    QTest::addColumn<QStringList>("completedBefore");
    QTest::addColumn<bool>("reward");
    const QStringList othersOfTour2{QStringLiteral("80"), QStringLiteral("60"), QStringLiteral("26"),
                                    QStringLiteral("25"), QStringLiteral("61")};
    QTest::newRow("last open site of the tour: reward") << "r02" << othersOfTour2 << true;
    QTest::newRow("sites left open: back to the map") << "r02" << othersOfTour2.mid(1) << false;
    QTest::newRow("opened from the park's map: back") << "" << othersOfTour2 << false;
    QTest::newRow("a reward no tour has: back") << "r99" << othersOfTour2 << false;
}

// Completing a site leads to the reward only if the page was opened from a tour and no other site
// of that tour is open. In the other cases it leads back to the map.
void TestSiteView::completion()
{
    QFETCH(QString, rewardId);
    QFETCH(QStringList, completedBefore);
    QFETCH(bool, reward);
    for (const QString &id : completedBefore)
        site(id)->setCompleted(true);
    SiteVo *last = site(QStringLiteral("62"));
    last->setVisited(true);
    // The spy is attached before the press, and a count of 1 shows that the record announces its
    // completion once.
    QSignalSpy announced(last, &SiteVo::complete);
    SiteViewMediator *mediator = open(QStringLiteral("62"), rewardId);
    QVERIFY(mediator);
    auto *button = m_view->findChild<QQuickItem *>(QStringLiteral("completeButton"));
    QVERIFY(button && button->isEnabled());

    mediator->markSiteComplete();
    QVERIFY(last->completed());
    QCOMPARE(announced.size(), 1);
    QVERIFY(!button->isEnabled());
    // Saved at once, before the screen changes.
    QCOMPARE(NotificationRecorder::received().first().getName(), N::SAVE_PERSISTED_DATA);
    // The two ways out use different notifications, so each branch also checks that the other one
    // was not sent; a page that did both would change the screen twice.
    if (reward) {
        const QList<Notification> views = sent(N::CHANGE_VIEW);
        QCOMPARE(views.size(), 1);
        QCOMPARE(views.first().getType(), C::VIEW_REWARDS);
        QCOMPARE(views.first().getBody().value<RewardViewBody>().rewardId, rewardId);
        QVERIFY(sent(N::CHANGE_VIEW_WITHOUT_STATE).isEmpty());
    } else {
        QVERIFY(sent(N::CHANGE_VIEW).isEmpty());
        const QList<Notification> back = sent(N::CHANGE_VIEW_WITHOUT_STATE);
        QCOMPARE(back.size(), 1);
        QCOMPARE(back.first().getType(), C::VIEW_MAPS);
    }
}

// The first call completes the site and leaves the page disabled for completion. The second must
// neither save again nor go back a second time, which would take the user past the map.
void TestSiteView::aSecondPressCompletesNothingMore()
{
    site(QStringLiteral("71"))->setVisited(true);
    SiteViewMediator *mediator = open(QStringLiteral("71"));
    QVERIFY(mediator);
    mediator->markSiteComplete();
    mediator->markSiteComplete();
    QCOMPARE(sent(N::SAVE_PERSISTED_DATA).size(), 1);
    QCOMPARE(sent(N::CHANGE_VIEW_WITHOUT_STATE).size(), 1);
}

// Whole, non-negative numbers pass, as numbers or as text. Anything else gives 0 pixels instead of
// being rounded: 2.5 becomes 0, not 2 or 3.
void TestSiteView::dotsDrawnFromTheStyle_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("pixels");
    QTest::newRow("whole number") << QVariant(4) << 4;
    QTest::newRow("whole number as text") << QVariant(QStringLiteral("6")) << 6;
    QTest::newRow("zero") << QVariant(0) << 0;
    QTest::newRow("negative") << QVariant(-3) << 0;
    QTest::newRow("fraction") << QVariant(2.5) << 0;
    QTest::newRow("not a number") << QVariant(QStringLiteral("wide")) << 0;
    QTest::newRow("infinite") << QVariant(qInf()) << 0;
    QTest::newRow("absent") << QVariant() << 0;
}

// Positions count from the centre of the first circle. With a radius of 4 and a gap of 6 the step
// is 14, so circle 2 is centred at 28. The width runs from the first circle's left edge to the
// last one's right edge: 28 + 8 = 36.
void TestSiteView::dotsDrawnFromTheStyle()
{
    QFETCH(QVariant, value);
    QFETCH(int, pixels);
    QCOMPARE(ImageInfoSprite::wholePixels(value), pixels);

    // With the park's style: circle i at i × (2 × radius + gap), the selected one in its colour.
    ImageInfoSprite sprite;
    sprite.setCount(3);
    sprite.setSelectedIndex(2);
    const int r = sprite.radius();
    const int gap = sprite.gap();
    QVERIFY(r > 0);
    QCOMPARE(sprite.centreOf(2), QPointF(2 * (2 * r + gap), 0));
    const QColor selected(StyleSheet::instance()->getStyle(ImageInfoSprite::STYLE_NAME, QStringLiteral("selectedColor")).toString());
    const QColor other(StyleSheet::instance()->getStyle(ImageInfoSprite::STYLE_NAME, QStringLiteral("backgroundColor")).toString());
    QCOMPARE(sprite.colorOf(2), selected);
    QCOMPARE(sprite.colorOf(0), other);
    QCOMPARE(sprite.implicitWidth(), 2.0 * (2 * r + gap) + 2 * r);
}

void TestSiteView::listenStopsWhenThePageIsLeft()
{
    FakeSpeechEngine engine;
    // Installed before open(), so that the page is built with this engine in place. The engine is
    // a local, so the platform has to let go of it before the test returns.
    Platform::instance()->setSpeech(&engine);
    SiteViewMediator *mediator = open(QStringLiteral("71"));
    QVERIFY(mediator);
    QQuickItem *holder = item(m_view, QStringLiteral("listenHolder"));
    QVERIFY(holder && holder->isVisible() && holder->height() > 0);
    mediator->readAloud()->toggle();
    QCOMPARE(engine.state(), SpeechEngine::State::Speaking);
    // init() chose English, and the voice follows that language.
    QCOMPARE(engine.voiceLanguage(), QLocale::English);
    // The page's heading, sub-heading and text, in that order.
    QVERIFY(engine.said.value(0).startsWith(site(QStringLiteral("71"))->heading().value_or(QString())));
    // The description is trimmed first, because the spoken text ends without the blanks the
    // content may have at its end. value(0) gives an empty string when nothing was said, where an
    // index would be out of range.
    QVERIFY(engine.said.value(0).endsWith(site(QStringLiteral("71"))->description().value_or(QString()).trimmed()));
    m_view->setActive(false); // another screen (the viewer too) takes over
    QCOMPARE(engine.state(), SpeechEngine::State::Ready);
    // Both sides have to stop: a control still in its speaking phase over a silent engine would
    // offer to stop nothing.
    QCOMPARE(mediator->readAloud()->phase(), ReadAloud::Phase::Idle);
    Platform::instance()->setSpeech(nullptr);
}

void TestSiteView::listenHiddenWithoutAVoice()
{
    // The only voice is Swedish while the page is in English, so there is nothing to read it with.
    FakeSpeechEngine engine({QLocale::Swedish});
    Platform::instance()->setSpeech(&engine);
    SiteViewMediator *mediator = open(QStringLiteral("71"));
    QVERIFY(mediator);
    QQuickItem *holder = item(m_view, QStringLiteral("listenHolder"));
    QVERIFY(holder && !holder->isVisible());
    // The holder gives up its height as well, so no empty band stays in the page.
    QCOMPARE(holder->height(), 0.0);
    Platform::instance()->setSpeech(nullptr);
}

void TestSiteView::readAloudOnArrival_data()
{
    QTest::addColumn<bool>("setting");
    QTest::addColumn<bool>("arrived");
    QTest::addColumn<bool>("speaks");
    QTest::newRow("on, Read more on arrival") << true << true << true;
    QTest::newRow("on, a tap on the map") << true << false << false;
    QTest::newRow("off, Read more on arrival") << false << true << false;
}

// The page speaks by itself only when the setting is on and the visitor has arrived; either one
// alone keeps it silent.
void TestSiteView::readAloudOnArrival()
{
    QFETCH(bool, setting);
    QFETCH(bool, arrived);
    QFETCH(bool, speaks);
    FakeSpeechEngine engine;
    Platform::instance()->setSpeech(&engine);
    // Set before open(), because the decision falls when the view becomes active.
    ReadAloudSetting::setEnabled(hub(), setting);
    SiteViewMediator *mediator = open(QStringLiteral("71"), {}, arrived);
    QVERIFY(mediator);
    QCOMPARE(engine.state() == SpeechEngine::State::Speaking, speaks);
    // Once per opening: coming back from the viewer reads nothing again.
    engine.finish();
    // The reading was finished above, so a second entry in the engine's list could only come from
    // this return to the page.
    m_view->setActive(false);
    m_view->setActive(true);
    QCOMPARE(engine.said.size(), speaks ? 1 : 0);
    Platform::instance()->setSpeech(nullptr);
}

QTEST_MAIN(TestSiteView)
#include "tst_siteview.moc"
