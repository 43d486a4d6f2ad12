/*
 * Checks which map marker a press goes to, first on bare geometry and then through a live map
 * view. The table-driven test hands plain squares to MarkerHitTest::pick and compares the index it
 * returns. The two view tests begin with open(), which starts the harness, shows the map and sets
 * m_view and m_map; they then send mouse events to the window and read the outcome from the
 * recorded CHANGE_VIEW notifications. m_clock is the scroller's time source, so it is moved on by
 * hand before a press.
 */
#include "NotificationRecorder.h"
#include "ScreenHarness.h"
#include "app/ApplicationConst.h"
#include "app/ApplicationFacade.h"
#include "app/ApplicationNotification.h"
#include "app/component/MarkerHitTest.h"
#include "app/component/WayPoint.h"
#include "app/component/WayPointLayer.h"
#include "app/model/proxy/SitesVo.h"
#include "app/model/proxy/ToursVo.h"
#include "app/view/MapViewMediator.h"
#include "app/view/Mediators.h"
#include "lib/scroller/ZoomableScroller.h"
#include "lib/util/GeoLocationFinder.h"
#include "lib/view/MediatedView.h"
#include "app/model/LanguageChoiceBody.h"
#include "app/model/MapViewBody.h"
#include "app/model/SiteViewBody.h"

#include <QtTest>

using C = ApplicationConst;
using N = ApplicationNotification;
using Target = MarkerHitTest::Target;

// A press on the map opens the site whose symbol is nearest the finger, among the markers
// whose touch target holds the point; the targets are a finger wide and overlap where sites
// lie close, which must never hand the press to a neighbour.
class TestMarkerHits : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void pickTheNearestSymbolOfTheTargetsHolding_data();
    void pickTheNearestSymbolOfTheTargetsHolding();
    void pressOnEverySymbolOpensItsSite_data();
    void pressOnEverySymbolOpensItsSite();
    void pressesBesideTheMarkersAndDragsOpenNothing();

private:
    bool open(const QString &profile, const QString &tourId);
    MapViewBody tourBody(const QString &tourId) const;
    QList<SiteVo *> opened() const;
    void click(QPointF at);

    ScreenHarness m_screen;
    QPointer<MediatedView> m_view;
    MapViewMediator *m_map = nullptr;
    // In milliseconds. It is not reset between rows, so the scroller's time never runs backwards.
    qint64 m_clock = 1;
};

void TestMarkerHits::initTestCase()
{
    registerMediators();
    // Presses a second apart: never a double tap, which would zoom.
    ZoomableScroller::setClock([this] { return m_clock; });
}

// Qt Test runs this after every data row, passed or failed, so stop() is also called after the
// geometry rows, which start no screen.
void TestMarkerHits::cleanup()
{
    m_screen.stop();
}

void TestMarkerHits::pickTheNearestSymbolOfTheTargetsHolding_data()
{
    QTest::addColumn<QList<QPointF>>("centres");
    QTest::addColumn<QList<double>>("halves");
    QTest::addColumn<QPointF>("press");
    QTest::addColumn<int>("chosen");
    const QList<QPointF> one{{100, 100}};
    QTest::newRow("inside") << one << QList<double>{22} << QPointF(110, 90) << 0;
    // The press is 22 off on both axes, about 31 from the centre: the target is a square, not a
    // circle, and its edge belongs to it.
    QTest::newRow("on the target's edge") << one << QList<double>{22} << QPointF(122, 78) << 0;
    QTest::newRow("just outside") << one << QList<double>{22} << QPointF(122.01, 100) << -1;
    QTest::newRow("no target at all") << QList<QPointF>{} << QList<double>{} << QPointF(0, 0) << -1;
    // With edges included, a half of 0 would still hold its own centre, so an empty target has to
    // be ruled out separately.
    QTest::newRow("a target of no size") << one << QList<double>{0} << QPointF(100, 100) << -1;
    // The later marker is drawn on top and its target reaches over the earlier one's symbol.
    const QList<QPointF> pair{{100, 100}, {110, 100}};
    QTest::newRow("on the lower symbol, under the upper's target") << pair << QList<double>{22, 22} << QPointF(100, 100) << 0;
    QTest::newRow("nearer the lower one") << pair << QList<double>{22, 22} << QPointF(104, 100) << 0;
    QTest::newRow("nearer the upper one") << pair << QList<double>{22, 22} << QPointF(106, 100) << 1;
    // Both centres are 5 away; the tie goes to the higher index, the marker drawn later.
    QTest::newRow("halfway: the one on top") << pair << QList<double>{22, 22} << QPointF(105, 100) << 1;
    // The second centre is nearer, 6 against 16, but its target ends at 115, short of the press at
    // 116. Holding the point comes before distance.
    QTest::newRow("nearer a centre whose target ends short") << pair << QList<double>{40, 5} << QPointF(116, 100) << 0;
    const QList<QPointF> same{{50, 50}, {50, 50}};
    QTest::newRow("one place, two symbols: the one on top") << same << QList<double>{22, 22} << QPointF(50, 50) << 1;
    const QList<QPointF> row{{0, 0}, {30, 0}, {60, 0}, {90, 0}};
    // Targets reach 22 each way: the second ends at 52 and the fourth begins at 68, so only the
    // third holds x = 62.
    QTest::newRow("a row of four, third") << row << QList<double>{22, 22, 22, 22} << QPointF(62, 10) << 2;
    QTest::newRow("a row of four, past the end") << row << QList<double>{22, 22, 22, 22} << QPointF(111, 0) << 3;
}

void TestMarkerHits::pickTheNearestSymbolOfTheTargetsHolding()
{
    QFETCH(QList<QPointF>, centres);
    QFETCH(QList<double>, halves);
    QFETCH(QPointF, press);
    QFETCH(int, chosen);
    std::vector<Target> targets;
    for (int i = 0; i < centres.size(); ++i)
        targets.push_back({centres[i], halves[i]});
    QCOMPARE(MarkerHitTest::pick(targets, press), chosen);
}

// Shows the map for one device, for the whole park when tourId is empty, and leaves no recorded
// notifications behind. Returns false when the window, the view or the mediator is not there;
// callers must check it before using m_view or m_map.
bool TestMarkerHits::open(const QString &profileName, const QString &tourId)
{
    const DeviceProfile profile = *DeviceProfile::named(profileName);
    m_screen.start(profile, [](FakePlatform &) { GeoLocationFinder::configure([] { return true; }); });
    NotificationRecorder::received().clear();
    NotificationRecorder::bind(ApplicationFacade::getInstance(), N::CHANGE_VIEW);
    ApplicationFacade::getInstance()->sendNotification(N::SET_LANGUAGE, QVariant::fromValue(LanguageChoiceBody{QStringLiteral("english")}));
    // The map's area on the phone: the window less the status bar and the toolbar's 50 points.
    const QSize area = profile.windowSize - QSize(0, profile.safeArea.top() + 50);
    if (!m_screen.showWindow(area))
        return false;
    m_view = m_screen.makeView(QStringLiteral("MapView"), QVariant(), QSizeF(area));
    if (!m_view)
        return false;
    m_view->setActive(true);
    m_map = ApplicationFacade::getInstance()->retrieveMediator<MapViewMediator>(MapViewMediator::NAME);
    if (!tourId.isEmpty()) {
        // The tour's body is set while the view is inactive, so the second activation already
        // finds it.
        m_view->setActive(false);
        m_map->setBody(QVariant::fromValue(tourBody(tourId)));
        m_view->setActive(true);
    }
    QCoreApplication::processEvents(); // the tour window's scroll waits for the next turn
    QTest::qWait(50);
    // Drops what opening the map itself recorded, so that opened() reports presses only.
    NotificationRecorder::received().clear();
    return m_map != nullptr;
}

MapViewBody TestMarkerHits::tourBody(const QString &tourId) const
{
    for (TourVo *t : ApplicationFacade::getInstance()->retrieveProxy<ToursVo>(ToursVo::NAME)->toursList())
        if (t->tourId() == tourId)
            return {tourId, t->sites(), t->rewardId().value_or(QString())};
    // An unknown tour id ends here, with a default body.
    return {};
}

// The sites opened since the recorder was last cleared, in order. Changes to other views are left
// out, and a site opened twice is listed twice.
QList<SiteVo *> TestMarkerHits::opened() const
{
    QList<SiteVo *> sites;
    for (const Notification &n : NotificationRecorder::received())
        if (n.getName() == N::CHANGE_VIEW && n.getType() == C::VIEW_SITE)
            sites.append(n.getBody().value<SiteViewBody>().site.data());
    return sites;
}

void TestMarkerHits::click(QPointF at)
{
    // Moved on before the press, so that it comes a second after the previous one.
    m_clock += 1000;
    QTest::mouseClick(m_screen.window(), Qt::LeftButton, {}, at.toPoint());
    QTest::qWait(30); // past the scroller's pause after a release
}

void TestMarkerHits::pressOnEverySymbolOpensItsSite_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("tourId");
    for (const char *profile : {"iphone", "android"})
        for (const char *tour : {"", "t001", "t002", "t003", "t004"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(profile), *tour ? QLatin1String(tour) : QLatin1String("whole park"))))
                << QString::fromLatin1(profile) << QString::fromLatin1(tour);
}

void TestMarkerHits::pressOnEverySymbolOpensItsSite()
{
    QFETCH(QString, profile);
    QFETCH(QString, tourId);
    QVERIFY(open(profile, tourId));
    const auto *scroller = m_view->findChild<ZoomableScroller *>(QStringLiteral("scroller"));
    // In scene coordinates, the same as the marker centres compared with it below.
    const QRectF viewport = scroller->mapRectToScene(QRectF(QPointF(0, 0), scroller->size()));
    const double finger = DeviceProfile::named(profile)->minimumTouchTarget;
    int pressed = 0;
    QStringList wrong;
    for (WayPoint *w : m_map->wayPoints()) {
        if (w == m_map->avatar() || !w->isVisible())
            continue;
        // Every target a finger wide on screen, whatever the scale.
        const Target target = w->touchTarget();
        // The target is a centre and a half width in the layer's coordinates; a half of 22 gives a
        // 44 by 44 square, which the mapping then scales to its size on screen.
        const QRectF onScreen = m_map->wayPointLayer()->mapRectToScene(
            QRectF(target.centre - QPointF(target.half, target.half), QSizeF(target.half * 2, target.half * 2)));
        // The small allowance absorbs rounding in the mapping.
        QVERIFY2(onScreen.width() + 1e-6 >= finger && onScreen.height() + 1e-6 >= finger,
                 qPrintable(QStringLiteral("%1: %2 × %3").arg(w->objectName()).arg(onScreen.width()).arg(onScreen.height())));
        // The drawn symbol's centre, where the window shows it.
        const QPointF centre = w->mapToScene(QPointF(w->width() / 2, w->height() / 2));
        QVERIFY2(viewport.contains(centre), qPrintable(QStringLiteral("%1 lies off the map's area").arg(w->objectName())));
        NotificationRecorder::received().clear();
        click(centre);
        const QList<SiteVo *> sites = opened();
        // Exactly one opening counts: a press that opens the right site twice is wrong too.
        // Failures are gathered, so one run names every marker that misbehaves.
        if (sites.size() != 1 || sites.first() != w->model())
            wrong << QStringLiteral("%1 opened %2").arg(w->objectName(), sites.isEmpty() ? QStringLiteral("nothing") : sites.first()->locationId().value_or(QString()));
        ++pressed;
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    // Without this count the test would also pass if markers were hidden or missing, since the
    // loop skips the ones not shown.
    const int expected = tourId.isEmpty() ? int(ApplicationFacade::getInstance()->retrieveProxy<SitesVo>(SitesVo::NAME)->siteList().size())
                                          : int(tourBody(tourId).sites.size());
    QCOMPARE(pressed, expected);
}

void TestMarkerHits::pressesBesideTheMarkersAndDragsOpenNothing()
{
    // A single tour is opened because the test needs both kinds of marker, hidden and shown.
    QVERIFY(open(QStringLiteral("iphone"), QStringLiteral("t001")));
    WayPointLayer *layer = m_map->wayPointLayer();
    // A hidden marker (a site of another tour) takes no press, even right on its point.
    WayPoint *hidden = nullptr;
    WayPoint *shown = nullptr;
    for (WayPoint *w : m_map->wayPoints()) {
        if (w == m_map->avatar())
            continue;
        if (!w->isVisible() && !hidden)
            hidden = w;
        if (w->isVisible() && !shown)
            shown = w;
    }
    QVERIFY(hidden && shown);
    // Compared with the hidden marker rather than with null, since a shown neighbour's target may
    // cover the same point.
    QCOMPARE(layer->markerAt(hidden->getLocationPoint()) == hidden, false);
    // Well beside every shown marker the press is the map's.
    const Target t = shown->touchTarget();
    // One hundredth of the half width below the target's edge: 22.22 from the centre for a half of
    // 22. Another marker may hold that point, so only the shown one is ruled out.
    QVERIFY(!layer->contains(t.centre + QPointF(0, t.half * 1.01)) || layer->markerAt(t.centre + QPointF(0, t.half * 1.01)) != shown);
    // A drag that starts on a symbol moves the map and opens nothing.
    const QPointF centre = shown->mapToScene(QPointF(shown->width() / 2, shown->height() / 2));
    m_clock += 1000;
    QTest::mousePress(m_screen.window(), Qt::LeftButton, {}, centre.toPoint());
    QVERIFY(shown->isPressed());
    // Ten steps of (8, 5) end at (80, 50), where the button is released. The pressed state must be
    // gone before that release.
    for (int i = 1; i <= 10; ++i)
        QTest::mouseMove(m_screen.window(), (centre + QPointF(i * 8, i * 5)).toPoint(), 16);
    QVERIFY(!shown->isPressed());
    QTest::mouseRelease(m_screen.window(), Qt::LeftButton, {}, (centre + QPointF(80, 50)).toPoint());
    QVERIFY(opened().isEmpty());
    // The avatar, shown right on a site, never takes its press.
    m_map->avatar()->model()->setLocationPoint(shown->getLocationPoint());
    // It has to be visible here: a hidden avatar would be passed over for that reason alone, and
    // the check would prove nothing.
    m_map->avatar()->setVisible(true);
    QCOMPARE(layer->markerAt(shown->getLocationPoint()), shown);
}

QTEST_MAIN(TestMarkerHits)
#include "tst_markerhits.moc"
