#include "NotificationRecorder.h"
#include "ScreenHarness.h"
#include "app/ApplicationFacade.h"
#include "app/ApplicationNotification.h"
#include "app/component/MapCentring.h"
#include "app/component/TrackLine.h"
#include "app/component/WayPoint.h"
#include "app/gps/VincentyInverse.h"
#include "app/model/DistanceText.h"
#include "app/model/FixAge.h"
#include "lib/util/TimeScale.h"
#include "app/model/PersistedDataFile.h"
#include "app/model/TrailTrack.h"
#include "app/model/WhereAmICard.h"
#include "app/model/proxy/SitesVo.h"
#include "app/model/proxy/ToursVo.h"
#include "app/view/MapViewMediator.h"
#include "app/view/Mediators.h"
#include "lib/scroller/ZoomableScroller.h"
#include "lib/util/BackgroundFileWriter.h"
#include "lib/util/DataStorage.h"
#include "lib/util/TimeScale.h"
#include "lib/util/PopUpUtil.h"
#include "lib/util/GeoLocationFinder.h"
#include "lib/util/ScriptedPositionSource.h"
#include "lib/view/MediatedView.h"
#include "app/model/LanguageChoiceBody.h"
#include "app/model/MapViewBody.h"
#include "app/model/SiteViewBody.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

using N = ApplicationNotification;

// The map screen on the trail: positions through the real location service into the real
// view and content, on a clock the test sets.
class TestTrailMap : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void nothingBeforeTheFirstFix();
    void returnShowsTheLastFixAtOnce_data();
    void returnShowsTheLastFixAtOnce();
    void accuracyCircleFollowsTheFix();
    void avatarGreysAfterThirtySecondsUntilTheNextFix();
    void anOldFirstFixIsDrawnWhereItIs();
    void barNamesTheNearestUnvisitedSiteOfTheTour_data();
    void barNamesTheNearestUnvisitedSiteOfTheTour();
    void barMovesOnWhenASiteIsVisited();
    void arrivalWaitsWhileWhereAmIIsOpen();
    void tourWalkedInOrderNamesEachNextSite_data();
    void tourWalkedInOrderNamesEachNextSite();
    void barSaysWhenEverySiteIsVisited_data();
    void barSaysWhenEverySiteIsVisited();
    void centreButtonPutsTheAvatarInTheMiddle();
    void trackGrowsThinnedAndIsSaved();
    void trackOfYesterdayIsClearedAtTheFirstStartOfToday();
    void trackOfTodayShowsAtTheStart();
    void trackBeginsANewLineAfterAGapAndAtANewStart();
    void trackNeverShowsOutsideTheMapArea_data();
    void trackNeverShowsOutsideTheMapArea();
    void tornTrackFileIsReplacedWithoutTouchingDataJson();
    void aFixUnderAPixelChangesNothingOnScreen();
    void trackFileHoldsEveryPointAfterALongWalk();
    void nothingOfTheTrackIsLostWhenTheAppLeaves_data();
    void nothingOfTheTrackIsLostWhenTheAppLeaves();

private:
    MapViewMediator *open(const QString &language = QStringLiteral("english"), const QString &tourId = QStringLiteral("t001"));
    void walkTo(double latitude, double longitude, double accuracy = std::nan(""));
    SiteVo *site(const QString &id) const;
    Facade *hub() const { return ApplicationFacade::getInstance(); }
    ZoomableScroller *scroller() const { return m_view->findChild<ZoomableScroller *>(QStringLiteral("scroller")); }
    MapViewBody tourBody(const QString &tourId) const;

    std::unique_ptr<QTemporaryDir> m_root;
    ScreenHarness m_screen;
    // These two pointers turn null by themselves when their objects are deleted. The plain
    // mediator pointer below does not, and is renewed only by the next open.
    QPointer<MediatedView> m_view;
    QPointer<ScriptedPositionSource> m_source;
    MapViewMediator *m_map = nullptr;
    qint64 m_now = 1'780'000'000'000; // a June day of 2026
};

void TestTrailMap::initTestCase()
{
    registerMediators();
}

void TestTrailMap::cleanup()
{
    m_screen.stop();
    TimeScale::setFactor(1);
    FixAge::setClock({});
    m_root.reset();
}

MapViewMediator *TestTrailMap::open(const QString &language, const QString &tourId)
{
    if (!m_root) {
        m_root = std::make_unique<QTemporaryDir>();
        DataStorage::configure(QStringLiteral("Android 13"), QStringLiteral("Android 13"), m_root->path());
        DataStorage::init();
    }
    FixAge::setClock([this] { return m_now; });
    m_screen.start(QStringLiteral("iphone"), [this](FakePlatform &) {
        GeoLocationFinder::configure([] { return true; });
        m_source = new ScriptedPositionSource;
        GeoLocationFinder::getInstance()->setSource(m_source);
        GeoLocationFinder::getInstance()->start();
    });
    NotificationRecorder::bind(hub(), N::CHANGE_VIEW);
    hub()->sendNotification(N::SET_LANGUAGE, QVariant::fromValue(LanguageChoiceBody{language}));

    m_view = m_screen.makeView(QStringLiteral("MapView"), QVariant::fromValue(tourId.isEmpty() ? MapViewBody{} : tourBody(tourId)), QSizeF(375, 600));
    if (!m_view)
        return nullptr;
    m_view->setActive(true);
    m_map = hub()->retrieveMediator<MapViewMediator>(MapViewMediator::NAME);
    QCoreApplication::processEvents();
    return m_map;
}

void TestTrailMap::walkTo(double latitude, double longitude, double accuracy)
{
    // Stamped with the test clock, because a fix's age is worked out against that same clock; the
    // real time would give a meaningless age.
    QGeoPositionInfo update(QGeoCoordinate(latitude, longitude), QDateTime::fromMSecsSinceEpoch(m_now, Qt::UTC));
    if (std::isfinite(accuracy))
        update.setAttribute(QGeoPositionInfo::HorizontalAccuracy, accuracy);
    QVERIFY(m_source->push(update));
}

SiteVo *TestTrailMap::site(const QString &id) const
{
    // The id is optional, and a missing one equals no string, so a site without an id is not
    // picked even when an empty id is asked for. The result is null when no site matches.
    for (SiteVo *s : hub()->retrieveProxy<SitesVo>(SitesVo::NAME)->siteList())
        if (s->locationId() == id)
            return s;
    return nullptr;
}

MapViewBody TestTrailMap::tourBody(const QString &tourId) const
{
    for (TourVo *t : hub()->retrieveProxy<ToursVo>(ToursVo::NAME)->toursList())
        if (t->tourId() == tourId)
            return {tourId, t->sites(), t->rewardId().value_or(QString())};
    return {};
}

void TestTrailMap::nothingBeforeTheFirstFix()
{
    QVERIFY(open());
    QVERIFY(!m_map->hasFix());
    QVERIFY(!m_map->nextSite()->shown());
    QVERIFY(!m_map->accuracyRing()->isVisible());
    QCOMPARE(m_map->track().size(), 0);
    auto *button = m_view->findChild<QQuickItem *>(QStringLiteral("centreButton"));
    QVERIFY(button);
    QVERIFY(!button->isVisible());
    // Pressing it through the screen reader before a fix changes nothing.
    const QPointF before(scroller()->horizontalScrollPosition(), scroller()->verticalScrollPosition());
    m_map->centreOnAvatar();
    QCOMPARE(QPointF(scroller()->horizontalScrollPosition(), scroller()->verticalScrollPosition()), before);
    // A position the map cannot use is no fix either.
    QVERIFY(m_source->push(QGeoPositionInfo(QGeoCoordinate(std::nan(""), 14.76), QDateTime::currentDateTimeUtc())));
    QVERIFY(!m_map->hasFix());
    walkTo(60.4120, 14.7640);
    QVERIFY(m_map->hasFix());
    QVERIFY(button->isVisible());
    QCOMPARE(button->width(), 48 * m_screen.app()->unit());
    QCOMPARE(m_map->centreLabel(), QStringLiteral("Centre on my position"));
    // Leaving the map hides the avatar, and what goes with it; a return more than half a
    // minute after the last fix waits for the next one.
    walkTo(60.4121, 14.7640, 10);
    m_view->setActive(false);
    QVERIFY(!button->isVisible());
    QVERIFY(!m_map->nextSite()->shown());
    QVERIFY(!m_map->accuracyRing()->isVisible());
    m_now += FixAge::STALE_AFTER_MS + 1;
    m_view->setActive(true);
    QVERIFY(!button->isVisible());
    QVERIFY(!m_map->avatar()->isVisible());
    QVERIFY(m_map->toastTimerRunning());
    walkTo(60.4122, 14.7640, 10);
    QVERIFY(button->isVisible());
    QVERIFY(m_map->nextSite()->shown());
}

void TestTrailMap::returnShowsTheLastFixAtOnce_data()
{
    QTest::addColumn<qint64>("awayMs");
    QTest::addColumn<bool>("placed");
    QTest::newRow("a moment") << qint64(2000) << true;
    QTest::newRow("29.9 s") << qint64(29900) << true;
    QTest::newRow("30.1 s") << qint64(30100) << false;
    QTest::newRow("ten minutes") << qint64(600000) << false;
}

void TestTrailMap::returnShowsTheLastFixAtOnce()
{
    QFETCH(qint64, awayMs);
    QFETCH(bool, placed);
    QVERIFY(open(QStringLiteral("english"), QString()));
    walkTo(60.4120, 14.7640, 12);
    const QPointF where = m_map->avatar()->getLocationPoint();
    m_view->setActive(false);
    // The fix came while the map was away (the location service runs all along).
    walkTo(60.4125, 14.7640, 12);
    m_now += awayMs;
    const qsizetype notices = m_screen.platform()->toasts.size();
    m_view->setActive(true);
    // No "waiting" notice flashes up for a fix at hand.
    QCOMPARE(m_screen.platform()->toasts.size(), notices + (placed ? 0 : 1));
    QCOMPARE(m_map->avatar()->isVisible(), placed);
    QCOMPARE(m_map->hasFix(), placed);
    QCOMPARE(m_map->toastTimerRunning(), !placed);
    QCOMPARE(m_map->accuracyRing()->isVisible(), placed);
    QCOMPARE(m_map->nextSite()->shown(), placed);
    if (placed) {
        // At the fix that came while away, not where the map last saw the visitor.
        QVERIFY(m_map->avatar()->getLocationPoint() != where);
        QVERIFY(!m_map->avatar()->isGreyed());
    }
}

void TestTrailMap::accuracyCircleFollowsTheFix()
{
    QVERIFY(open());
    // Map pixels per metre, read off the calibration: 100 m east.
    const SiteVo *s = site(QStringLiteral("50"));
    // mapPoint takes metres east and north, so two points 100 m apart on the same northing give
    // the map's scale. A circle for 20 m must then be 40 times this value wide.
    const double perMetre = (m_map->mapPoint(s->east() + 100, s->north()).x() - m_map->mapPoint(s->east(), s->north()).x()) / 100;
    QVERIFY(perMetre > 0);
    walkTo(60.4120, 14.7640, 20);
    QQuickItem *ring = m_map->accuracyRing();
    QVERIFY(ring->isVisible());
    QVERIFY(std::abs(ring->width() / 2 - 20 * perMetre) < 1e-9);
    // Centred on the avatar.
    QVERIFY(QLineF(ring->position() + QPointF(ring->width() / 2, ring->height() / 2), m_map->avatar()->getLocationPoint()).length() < 1e-9);
    // In map pixels: a zoom leaves it as it is (the map's scale carries it).
    scroller()->setContentScale(scroller()->contentScale() * 2);
    QVERIFY(std::abs(ring->width() / 2 - 20 * perMetre) < 1e-9);
    walkTo(60.4121, 14.7640, 5);
    QVERIFY(std::abs(ring->width() / 2 - 5 * perMetre) < 1e-9);
    // A source that gives no accuracy: no circle.
    walkTo(60.4122, 14.7640);
    QVERIFY(!ring->isVisible());
}

void TestTrailMap::avatarGreysAfterThirtySecondsUntilTheNextFix()
{
    QVERIFY(open());
    walkTo(60.4120, 14.7640);
    QVERIFY(!m_map->avatar()->isGreyed());
    m_now += 30000;
    m_map->checkStale();
    QVERIFY(!m_map->avatar()->isGreyed());
    m_now += 1;
    m_map->checkStale();
    QVERIFY(m_map->stale());
    QVERIFY(m_map->avatar()->isGreyed());
    QVERIFY(m_map->avatar()->iconPath().endsWith(QStringLiteral("#grey")));
    walkTo(60.4121, 14.7640);
    QVERIFY(!m_map->avatar()->isGreyed());
    // The map's own check comes when the fix grows old, with no fix after it (timers shortened).
    const double factor = TimeScale::factor();
    TimeScale::setFactor(0.001);
    walkTo(60.4122, 14.7640);
    TimeScale::setFactor(factor);
    m_now += 30001;
    QTRY_VERIFY_WITH_TIMEOUT(m_map->avatar()->isGreyed(), 3000);
    walkTo(60.4121, 14.7640);
    QVERIFY(!m_map->stale());
    QVERIFY(!m_map->avatar()->isGreyed());
    QVERIFY(!m_map->avatar()->iconPath().endsWith(QStringLiteral("#grey")));
}

void TestTrailMap::anOldFirstFixIsDrawnWhereItIs()
{
    // A fix half an hour old (a walk replayed, a sensor slow to wake): grey, but in its place,
    // and in its place again in colour with the next fresh fix, frame after frame.
    QVERIFY(open());
    m_screen.showWindow(QSize(375, 600));
    m_view->setParentItem(m_screen.window()->contentItem());
    WayPoint *avatar = m_map->avatar();
    auto dotShown = [this, avatar](bool grey) {
        const QPointF at = avatar->mapToScene(QPointF(avatar->width() / 2, avatar->height() / 2));
        const QImage shown = m_screen.window()->grabWindow();
        const QColor c = shown.pixelColor((at * shown.devicePixelRatio()).toPoint());
        const bool isGrey = std::abs(c.red() - c.green()) < 12 && std::abs(c.green() - c.blue()) < 12 && c.red() < 200;
        const bool isBlue = c.blue() > c.red() + 60 && c.blue() > c.green() + 30;
        if (grey ? isGrey : isBlue)
            return true;
        qWarning() << "the avatar's middle shows" << c.name() << "at" << at;
        return false;
    };
    m_screen.window()->grabWindow();
    QVERIFY(m_source->push(QGeoPositionInfo(QGeoCoordinate(60.4120, 14.7640), QDateTime::fromMSecsSinceEpoch(m_now - 1800000, Qt::UTC))));
    QVERIFY(avatar->isGreyed());
    QVERIFY(dotShown(true));
    walkTo(60.4130, 14.7650);
    QVERIFY(!avatar->isGreyed());
    QVERIFY(dotShown(false));
    QVERIFY(m_source->push(QGeoPositionInfo(QGeoCoordinate(60.4125, 14.7660), QDateTime::fromMSecsSinceEpoch(m_now - 1800000, Qt::UTC))));
    QVERIFY(dotShown(true));
}

void TestTrailMap::barNamesTheNearestUnvisitedSiteOfTheTour_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("tourId");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    // Site and name are what the bar must show. Where they are empty, the row relies on the
    // comparison with the nearest site worked out in the test.
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("name");
    // South of the farm: the tour's first site; on the plain map the nearest of all.
    QTest::newRow("tour, English") << "english" << "t001" << 60.4120 << 14.7640 << "50" << "Lindmoragården";
    QTest::newRow("tour, Swedish") << "swedish" << "t001" << 60.4120 << 14.7640 << "50" << "Lindmoragården";
    QTest::newRow("near the net shed") << "english" << "t001" << 60.4170 << 14.7760 << "54" << "The net shed at Notudden";
    QTest::newRow("plain map") << "english" << "" << 60.4120 << 14.7640 << "" << "";
}

void TestTrailMap::barNamesTheNearestUnvisitedSiteOfTheTour()
{
    QFETCH(QString, language);
    QFETCH(QString, tourId);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QString, site);
    QFETCH(QString, name);
    QVERIFY(open(language, tourId));
    walkTo(latitude, longitude);
    const NextSiteModel *bar = m_map->nextSite();
    QVERIFY(bar->shown());
    QVERIFY(!bar->allVisited());
    // Worked out here against every site the map shows.
    SiteVo *best = nullptr;
    double bestMetres = INFINITY;
    for (WayPoint *w : m_map->wayPoints()) {
        if (w == m_map->avatar() || !w->isVisible())
            continue;
        const double d = VincentyInverse::solve(latitude, longitude, w->model()->lattitudeLeft(), w->model()->longitudeTop()).distance;
        if (d < bestMetres) {
            bestMetres = d;
            best = w->model();
        }
    }
    QVERIFY(best);
    if (!site.isEmpty()) {
        QCOMPARE(best->locationId().value_or(QString()), site);
        QCOMPARE(bar->siteName(), name);
    }
    QCOMPARE(bar->site(), best);
    const GeodesicDistance d = VincentyInverse::solve(latitude, longitude, best->lattitudeLeft(), best->longitudeTop());
    QCOMPARE(bar->metres(), d.distance);
    QCOMPARE(bar->bearing(), d.forward);
    const QLocale locale = language == QLatin1String("english") ? QLocale(QLocale::English) : QLocale(QLocale::Swedish);
    QCOMPARE(bar->distanceText(), DistanceText::format(DistanceText::stepped(d.distance), locale));
    // A dash between them: the names hold commas of their own.
    QCOMPARE(bar->text(), bar->siteName() + QStringLiteral(" \u2013 ") + bar->distanceText());
}

void TestTrailMap::barMovesOnWhenASiteIsVisited()
{
    QVERIFY(open());
    walkTo(60.4120, 14.7640);
    QCOMPARE(m_map->nextSite()->site(), site(QStringLiteral("50")));
    // Standing at the farm: it counts as visited, and the bar names the next one.
    walkTo(site(QStringLiteral("50"))->lattitudeLeft(), site(QStringLiteral("50"))->longitudeTop());
    QVERIFY(site(QStringLiteral("50"))->visited());
    QVERIFY(m_map->nextSite()->site() != site(QStringLiteral("50")));
    // The root cellar lies 47 m away (50 m in the bar's steps), the pollarded limes 80 m.
    QCOMPARE(m_map->nextSite()->site(), site(QStringLiteral("2")));
    QCOMPARE(m_map->nextSite()->distanceText(), QStringLiteral("50 m"));
}

void TestTrailMap::arrivalWaitsWhileWhereAmIIsOpen()
{
    // A visitor reading the Where am I card to the rescue service walks onto a site: no prompt,
    // sound or vibration over the card; the arrival comes once the card is closed, only once.
    QVERIFY(open());
    auto *card = m_view->findChild<WhereAmICard *>(QStringLiteral("whereAmICard"));
    QVERIFY(card);
    walkTo(60.4120, 14.7640);
    card->show();
    QVERIFY(card->isOpen());
    SiteVo *farm = site(QStringLiteral("50"));
    walkTo(farm->lattitudeLeft(), farm->longitudeTop(), 5);
    m_now += 1000;
    walkTo(farm->lattitudeLeft() + 0.00001, farm->longitudeTop(), 5);
    QVERIFY(!PopUpUtil::getInstance()->isOpen());
    QVERIFY(!farm->visited());
    card->close();
    QVERIFY(PopUpUtil::getInstance()->isOpen());
    QCOMPARE(PopUpUtil::getInstance()->title(), farm->heading().value());
    QVERIFY(farm->visited());
    PopUpUtil::getInstance()->handlePopUpEvent(QStringLiteral("2"));
    QVERIFY(!PopUpUtil::getInstance()->isOpen());
    // Opening and closing the card again makes no second arrival.
    card->show();
    card->close();
    QVERIFY(!PopUpUtil::getInstance()->isOpen());
}

void TestTrailMap::tourWalkedInOrderNamesEachNextSite_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("tourId");
    QTest::addColumn<int>("start"); // the stop walked to first
    QTest::newRow("Shore Trail from its start") << "english" << "t001" << 0;
    QTest::newRow("Shore Trail from its last stop, going round") << "english" << "t001" << 7;
    QTest::newRow("Crane Mire Loop, Swedish") << "swedish" << "t002" << 0;
    QTest::newRow("Round Lindmora from the middle") << "english" << "t004" << 3;
}

void TestTrailMap::tourWalkedInOrderNamesEachNextSite()
{
    QFETCH(QString, language);
    QFETCH(QString, tourId);
    QFETCH(int, start);
    QVERIFY(open(language, tourId));
    const QStringList order = tourBody(tourId).sites;
    const int n = int(order.size());
    const QString of = language == QLatin1String("english") ? QStringLiteral("%1 of %2") : QStringLiteral("%1 av %2");
    for (int k = 0; k < n; ++k) {
        const int stop = (start + k) % n;
        SiteVo *here = site(order[stop]);
        // A little way short of the site, then on it: the prompt, closed with "Close".
        walkTo(here->lattitudeLeft() - 0.0004, here->longitudeTop());
        if (k > 0) {
            QCOMPARE(m_map->nextSite()->site(), here);
            QCOMPARE(m_map->nextSite()->progressText(), of.arg(stop + 1).arg(n));
        }
        m_now += 60000;
        walkTo(here->lattitudeLeft(), here->longitudeTop(), 5);
        QVERIFY2(PopUpUtil::getInstance()->isOpen(), qPrintable(order[stop]));
        QCOMPARE(PopUpUtil::getInstance()->title(), here->heading().value());
        PopUpUtil::getInstance()->handlePopUpEvent(QStringLiteral("2"));
        // The bar names the stop after it in the tour's order, not the nearest one.
        if (k + 1 < n) {
            SiteVo *next = site(order[(stop + 1) % n]);
            QCOMPARE(m_map->nextSite()->site(), next);
            QCOMPARE(m_map->nextSite()->progressText(), of.arg((stop + 1) % n + 1).arg(n));
            QVERIFY(m_map->nextSite()->spokenText().contains(next->heading().value()));
        }
        m_now += 60000;
    }
    QVERIFY(m_map->nextSite()->allVisited());
    QVERIFY(m_map->nextSite()->progressText().isEmpty());
}

void TestTrailMap::barSaysWhenEverySiteIsVisited_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("centre");
    QTest::newRow("English") << "english" << "All sites visited" << "Centre on my position";
    QTest::newRow("Swedish") << "swedish" << "Alla platser besökta" << "Centrera på min position";
}

void TestTrailMap::barSaysWhenEverySiteIsVisited()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    QFETCH(QString, centre);
    QVERIFY(open(language));
    // Marks the sites on their models before the first fix, so that the fix finds none left. The
    // avatar is left out because it is no site to visit.
    for (WayPoint *w : m_map->wayPoints())
        if (w != m_map->avatar() && w->isVisible())
            w->model()->setVisited(true);
    walkTo(60.4120, 14.7640);
    QVERIFY(m_map->nextSite()->allVisited());
    QCOMPARE(m_map->nextSite()->text(), text);
    QVERIFY(m_map->nextSite()->distanceText().isEmpty());
    QCOMPARE(m_map->centreLabel(), centre);
}

void TestTrailMap::centreButtonPutsTheAvatarInTheMiddle()
{
    QVERIFY(open(QStringLiteral("english"), QString()));
    ZoomableScroller *s = scroller();
    s->setContentScale(1);
    QCoreApplication::processEvents();
    const double scale = s->contentScale();
    // A point well inside the park: it ends in the middle of the view.
    const SiteVo *inside = site(QStringLiteral("50"));
    // 0.002 degrees of latitude are about 220 m, so the avatar stands that far south of the farm.
    walkTo(inside->lattitudeLeft() - 0.002, inside->longitudeTop());
    s->setHorizontalScrollPosition(0);
    s->setVerticalScrollPosition(0);
    m_map->centreOnAvatar();
    const QPointF avatar = m_map->avatar()->getLocationPoint();
    // A map point shows at its place times the scale, less the scroll. At scale 1 and a scroll of
    // 300, a point at x 500 shows at 200.
    const QPointF shown = avatar * scale - QPointF(s->horizontalScrollPosition(), s->verticalScrollPosition());
    QVERIFY2(QLineF(shown, QPointF(s->width() / 2, s->height() / 2)).length() < 1e-6,
             qPrintable(QStringLiteral("%1, %2").arg(shown.x()).arg(shown.y())));
    QCOMPARE(s->contentScale(), scale);
    // At the map's edge the view stops at the picture's edge.
    QCOMPARE(QPointF(s->horizontalScrollPosition(), s->verticalScrollPosition()),
             MapCentring::scrollFor(avatar, scale, s->size(), m_map->mapSize()));
}

void TestTrailMap::trackGrowsThinnedAndIsSaved()
{
    // The file is written an interval after the first change, not at each fix: 500 ms here.
    TimeScale::setFactor(0.05);
    const int interval = TimeScale::ms(TrackFile::SAVE_INTERVAL_MS);
    QVERIFY(open());
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    walkTo(60.4120, 14.7640);
    walkTo(60.41201, 14.7640); // 1 m: not kept
    walkTo(60.4121, 14.7640);
    walkTo(60.4122, 14.7640);
    QCOMPARE(m_map->track().size(), 3);
    QCOMPARE(m_map->trackLine()->pointCount(), 3);
    QCOMPARE(m_map->trackLine()->points().back(), m_map->avatar()->getLocationPoint());
    // Written a moment later, in one go, through the safe writer.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(TrailTrack::path()), 5000);
    QVERIFY2(sinceFirst.elapsed() >= interval * 0.9, qPrintable(QStringLiteral("written after %1 ms").arg(sinceFirst.elapsed())));
    BackgroundFileWriter::waitForIdle();
    const QDate today = QDateTime::fromMSecsSinceEpoch(m_now).date();
    QCOMPARE(TrailTrack::load(TrailTrack::path(), today).size(), 3);
    // Nothing of it goes into data.json.
    QVERIFY(!QFile::exists(PersistedDataFile::path()));
    // Leaving the map writes what came since.
    walkTo(60.4123, 14.7640);
    m_view->setActive(false);
    BackgroundFileWriter::waitForIdle();
    QCOMPARE(TrailTrack::load(TrailTrack::path(), today).size(), 4);
}

void TestTrailMap::trackOfYesterdayIsClearedAtTheFirstStartOfToday()
{
    m_root = std::make_unique<QTemporaryDir>();
    DataStorage::configure(QStringLiteral("Android 13"), QStringLiteral("Android 13"), m_root->path());
    DataStorage::init();
    const QDate today = QDateTime::fromMSecsSinceEpoch(m_now).date();
    TrailTrack yesterday;
    yesterday.add(60.40, 14.70, today.addDays(-1), m_now);
    yesterday.add(60.41, 14.70, today.addDays(-1), m_now);
    QVERIFY(yesterday.save(TrailTrack::path()));
    QVERIFY(open());
    QCOMPARE(m_map->track().size(), 0);
    // The old day's file is replaced at once, before any fix.
    BackgroundFileWriter::waitForIdle();
    QCOMPARE(TrailTrack::fromJson(*PersistedDataFile::read(TrailTrack::path()))->date(), today);
    walkTo(60.4120, 14.7640);
    QCOMPARE(m_map->track().size(), 1);
    QCOMPARE(m_map->trackLine()->pointCount(), 1);
    // The old day's file was replaced at once.
    const std::optional<QByteArray> bytes = PersistedDataFile::read(TrailTrack::path());
    QVERIFY(bytes);
    QCOMPARE(TrailTrack::fromJson(*bytes)->date(), today);
}

void TestTrailMap::trackOfTodayShowsAtTheStart()
{
    m_root = std::make_unique<QTemporaryDir>();
    DataStorage::configure(QStringLiteral("Android 13"), QStringLiteral("Android 13"), m_root->path());
    DataStorage::init();
    const QDate today = QDateTime::fromMSecsSinceEpoch(m_now).date();
    TrailTrack earlier;
    earlier.add(60.4120, 14.7640, today, m_now);
    earlier.add(60.4130, 14.7640, today, m_now);
    QVERIFY(earlier.save(TrailTrack::path()));
    QVERIFY(open());
    QCOMPARE(m_map->track().size(), 2);
    QCOMPARE(m_map->trackLine()->pointCount(), 2);
    QVERIFY(m_map->trackLine()->points().front().x() > 0);
}

void TestTrailMap::trackBeginsANewLineAfterAGapAndAtANewStart()
{
    m_root = std::make_unique<QTemporaryDir>();
    DataStorage::configure(QStringLiteral("Android 13"), QStringLiteral("Android 13"), m_root->path());
    DataStorage::init();
    const QDate today = QDateTime::fromMSecsSinceEpoch(m_now).date();
    // This morning's walk, written by an earlier start of the app.
    TrailTrack morning;
    morning.add(60.4120, 14.7640, today, m_now - 3600000);
    morning.add(60.4130, 14.7640, today, m_now - 3590000);
    QVERIFY(morning.save(TrailTrack::path()));
    QVERIFY(open());
    QCOMPARE(m_map->trackLine()->lineCount(), 1);
    // The first fix of this start begins a line of its own: nothing joins it to the morning.
    walkTo(60.4140, 14.7640);
    walkTo(60.4141, 14.7640);
    QCOMPARE(m_map->trackLine()->lineCount(), 2);
    QCOMPARE(m_map->trackLine()->breaks(), std::vector<int>{2});
    QVERIFY(!m_map->trackLine()->joins(2));
    QVERIFY(m_map->trackLine()->joins(3));
    // Eleven minutes without a fix (the phone in a pocket, the map away): another line.
    m_now += 11 * 60000;
    walkTo(60.4150, 14.7640);
    QCOMPARE(m_map->trackLine()->lineCount(), 3);
    QCOMPARE(m_map->track().breaks(), (std::vector<int>{2, 4}));
    // The file keeps the lines for the next start.
    m_map->saveTrack();
    BackgroundFileWriter::waitForIdle();
    const TrailTrack kept = TrailTrack::load(TrailTrack::path(), today);
    QCOMPARE(kept.size(), 5);
    QCOMPARE(kept.breaks(), (std::vector<int>{2, 4}));
}

void TestTrailMap::trackNeverShowsOutsideTheMapArea_data()
{
    QTest::addColumn<double>("scale"); // times the tour's own
    QTest::addColumn<double>("panY");  // map pixels the view is moved down
    QTest::newRow("tour zoom") << 1.0 << 0.0;
    QTest::newRow("panned") << 1.0 << 60.0;
    QTest::newRow("panned further") << 1.0 << 100.0;
}

void TestTrailMap::trackNeverShowsOutsideTheMapArea()
{
    QFETCH(double, scale);
    QFETCH(double, panY);
    // The map's area ends 100 points above the window's bottom, where the toolbar lies in the
    // app; a walk that runs out of the area shows up to its edge and not past it.
    QVERIFY(open());
    m_screen.showWindow(QSize(375, 700));
    m_view->setParentItem(m_screen.window()->contentItem());
    for (int i = 0; i < 40; ++i) {
        walkTo(60.4150 - i * 0.0002, 14.7700 + (i % 2) * 0.00005, 5);
        m_now += 20000;
    }
    QCOMPARE(m_map->trackLine()->lineCount(), 1);
    ZoomableScroller *s = scroller();
    s->setContentScale(s->contentScale() * scale);
    m_map->scaleIcons(s->contentScale());
    s->setVerticalScrollPosition(s->verticalScrollPosition() + panY * s->contentScale());
    s->reset();
    m_screen.window()->grabWindow();
    QCoreApplication::processEvents();
    const QImage shown = m_screen.window()->grabWindow();
    const double ratio = shown.width() / 375.0;
    auto isTrack = [&](int x, int y) {
        const QColor c = shown.pixelColor(QPoint(int(x * ratio), int(y * ratio)));
        return std::abs(c.red() - TrackLine::COLOR.red()) < 40 && std::abs(c.green() - TrackLine::COLOR.green()) < 40
            && std::abs(c.blue() - TrackLine::COLOR.blue()) < 40;
    };
    int inside = 0, outside = 0;
    for (int y = 0; y < 700; ++y)
        for (int x = 0; x < 375; ++x)
            (y < 600 ? inside : outside) += isTrack(x, y) ? 1 : 0;
    QVERIFY2(inside > 0, "the walk shows inside the map's area");
    QVERIFY2(outside == 0, qPrintable(QStringLiteral("%1 pixels of track below the map's area").arg(outside)));
}

void TestTrailMap::tornTrackFileIsReplacedWithoutTouchingDataJson()
{
    m_root = std::make_unique<QTemporaryDir>();
    DataStorage::configure(QStringLiteral("Android 13"), QStringLiteral("Android 13"), m_root->path());
    DataStorage::init();
    const QByteArray state = R"({"language":"english"})";
    QVERIFY(DataStorage::writeData(PersistedDataFile::path(), state));
    QFile torn(TrailTrack::path());
    QVERIFY(torn.open(QIODevice::WriteOnly));
    torn.write(R"({"date":"2026-06-01","points":[[60.41,14.7],[60.4)");
    torn.close();
    QVERIFY(open());
    walkTo(60.4120, 14.7640);
    walkTo(60.4121, 14.7640);
    QCOMPARE(m_map->track().size(), 2);
    m_map->saveTrack();
    BackgroundFileWriter::waitForIdle();
    const QDate today = QDateTime::fromMSecsSinceEpoch(m_now).date();
    QCOMPARE(TrailTrack::load(TrailTrack::path(), today).size(), 2);
    QFile kept(PersistedDataFile::path());
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), state);
}

void TestTrailMap::trackFileHoldsEveryPointAfterALongWalk()
{
    // An hour's walk with a fix a second, saved now and then while it goes on (each save a
    // snapshot the worker writes while the walk goes on): the file holds the walk exactly.
    QVERIFY(open());
    const QDate today = QDateTime::fromMSecsSinceEpoch(m_now).date();
    for (int i = 0; i < 1500; ++i) {
        // Winding, with a phone's few metres of noise.
        const double t = i / 150.0;
        walkTo(60.4100 + 0.004 * std::sin(t) + 0.00002 * std::sin(i * 7.3), 14.7600 + 0.008 * std::cos(1.3 * t) + 0.00003 * std::cos(i * 3.1), 6);
        m_now += i == 800 ? 12 * 60000 : 1000; // the phone in a pocket once: a new line
        if (i % 97 == 0)
            m_map->saveTrack();
    }
    m_map->saveTrack();
    BackgroundFileWriter::waitForIdle();
    const TrailTrack kept = TrailTrack::load(TrailTrack::path(), today);
    const TrailTrack &walked = m_map->track();
    QVERIFY(walked.size() > 500);
    QCOMPARE(kept.size(), walked.size());
    QCOMPARE(kept.breaks(), walked.breaks());
    QVERIFY(!kept.breaks().empty());
    for (int i = 0; i < walked.size(); ++i) {
        QCOMPARE(kept.points()[size_t(i)].latitude, walked.points()[size_t(i)].latitude);
        QCOMPARE(kept.points()[size_t(i)].longitude, walked.points()[size_t(i)].longitude);
    }
}

void TestTrailMap::nothingOfTheTrackIsLostWhenTheAppLeaves_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("to the background") << QStringLiteral("background");
    QTest::newRow("covered (a call)") << QStringLiteral("inactive");
    QTest::newRow("quit from the map") << QStringLiteral("quit");
}

void TestTrailMap::nothingOfTheTrackIsLostWhenTheAppLeaves()
{
    // Fixes just after the last interval's write: without a write as the app leaves, the phone
    // may end it before the next interval and the last stretch of the walk is gone.
    QFETCH(QString, how);
    QVERIFY(open());
    const QDate today = QDateTime::fromMSecsSinceEpoch(m_now).date();
    for (int i = 0; i < 6; ++i) {
        walkTo(60.4120 + i * 0.0001, 14.7640);
        m_now += 3000;
    }
    QCOMPARE(m_map->track().size(), 6);
    BackgroundFileWriter::waitForIdle();
    const QString track = TrailTrack::path(); // the storage goes with the app's end
    QVERIFY2(!QFile::exists(track), "written before its interval");
    if (how == QLatin1String("quit")) {
        // The app's end as main() has it: the event loop ends, the screens go (their
        // mediators are only ever deleted later, which never comes), then the writer finishes
        // what it was handed.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        m_screen.stop();
        BackgroundFileWriter::shutDown();
    } else {
        m_screen.app()->handleApplicationState(Qt::ApplicationActive);
        m_screen.app()->handleApplicationState(how == QLatin1String("background") ? Qt::ApplicationSuspended : Qt::ApplicationInactive);
        BackgroundFileWriter::waitForIdle();
    }
    QCOMPARE(TrailTrack::load(track, today).size(), 6);
}

QTEST_MAIN(TestTrailMap)
#include "tst_trailmap.moc"

void TestTrailMap::aFixUnderAPixelChangesNothingOnScreen()
{
    QVERIFY(open(QStringLiteral("english"), QString()));
    walkTo(60.4120, 14.7640, 8);
    WayPoint *avatar = m_map->avatar();
    QQuickItem *ring = m_map->accuracyRing();
    QVERIFY(avatar->isVisible() && ring->isVisible());
    const QPointF drawnAt = avatar->getLocationPoint();
    const QRectF ringBox(ring->position(), ring->size());
    const QString barText = m_map->nextSite()->text();
    QSignalSpy avatarMoves(avatar, &QQuickItem::xChanged);
    QSignalSpy avatarMovesDown(avatar, &QQuickItem::yChanged);
    QSignalSpy ringMoves(ring, &QQuickItem::xChanged);
    QSignalSpy barChanges(m_map->nextSite(), &NextSiteModel::changed);
    QSignalSpy barLine(m_map->nextSite(), &NextSiteModel::textChanged);
    QSignalSpy arrowTurns(m_map->nextSite(), &NextSiteModel::bearingChanged);

    // Ten centimetres north with the same accuracy: a small fraction of a pixel at this scale.
    walkTo(60.4120009, 14.7640, 8);
    QCOMPARE(avatarMoves.size() + avatarMovesDown.size() + ringMoves.size(), 0);
    QCOMPARE(QRectF(ring->position(), ring->size()), ringBox);
    QCOMPARE(barChanges.size() + barLine.size(), 0);
    QCOMPARE(arrowTurns.size(), 0);
    QCOMPARE(m_map->nextSite()->text(), barText);
    // The fix itself still counts: the visit check and the track see where it is.
    const QPointF fixAt = m_map->fixPipeline().last()->mapPoint;
    QVERIFY(fixAt != drawnAt);
    QCOMPARE(avatar->getLocationPoint(), drawnAt);

    // Zoomed in, the difference could be seen: the avatar goes to the fix at once.
    m_map->scaleIcons(scroller()->contentScale() * 40);
    QCOMPARE(avatar->getLocationPoint(), fixAt);
    QCOMPARE(ring->position() + QPointF(ring->width() / 2, ring->height() / 2), fixAt);

    // Thirty metres on, the avatar and its ring follow.
    walkTo(60.41227, 14.7640, 8);
    QVERIFY(avatarMovesDown.size() > 0);
    QCOMPARE(avatar->getLocationPoint(), m_map->fixPipeline().last()->mapPoint);
}
