/*
 * Drives the map screen from the outside and checks what the user would meet: markers, scale and
 * scroll, arrival prompts, notices and the notes sent to open a site. Tests begin with open(),
 * which starts the app for a device profile, makes the view and activates it; the helpers read the
 * model and mediator which that leaves behind. Positions come in by two ways: putAvatar() goes
 * straight to the visit check in map pixels, while updateAvatarPosition() takes a real fix through
 * conversion and the accuracy rule. A new body is set while the view is inactive and shows after
 * the next activation. What the screen does to the device is read from the fake platform's lists.
 */
#include "NotificationRecorder.h"
#include "ScreenHarness.h"
#include "app/ApplicationConst.h"
#include "app/ApplicationFacade.h"
#include "app/ApplicationNotification.h"
#include "app/component/MapPicture.h"
#include "app/component/WayPoint.h"
#include "app/model/proxy/SitesVo.h"
#include "app/model/proxy/ToursVo.h"
#include "app/model/vo/MapCoordinateInfoVo.h"
#include "app/view/MapViewMediator.h"
#include "app/view/Mediators.h"
#include "lib/scroller/ZoomableScroller.h"
#include "lib/util/GeoLocationFinder.h"
#include "lib/util/IndicatorManager.h"
#include "lib/util/PopUpUtil.h"
#include "lib/util/ScriptedPositionSource.h"
#include "lib/view/MediatedView.h"
#include "lib/view/StyleSheet.h"
#include "app/model/LanguageChoiceBody.h"
#include "app/model/MapViewBody.h"
#include "app/model/SiteViewBody.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QImageReader>
#include <QtTest>

#include <cmath>
#include <memory>

using C = ApplicationConst;
using N = ApplicationNotification;

// The map screen over its real view and the park's real content, outside a navigator: the
// tests play the navigator's part by making the view active and inactive.
class TestMapView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void calibrationCornersMapToTheRectangle();
    void wholeParkShowsEverySiteAndTheAvatarLast();
    void groundBesideTheMapIsTheViewsOwnColour();
    void tourShowsOnlyItsSitesOverlayAndWindow_data();
    void tourShowsOnlyItsSitesOverlayAndWindow();
    void backToTheWholeParkAfterATour();
    void resizeRefitsAndKeepsTheMiddle();
    void overlayOffsetsFollowTheMapArt();
    void iconScales_data();
    void iconScales();
    void completionSwapsTheIcon();
    void visitRadius_data();
    void visitRadius();
    void twoSitesInRangePromptInListOrder();
    void siteOfAnotherTourNeverPrompts();
    void visitedSiteNeverPromptsAgain_data();
    void visitedSiteNeverPromptsAgain();
    void readMoreOpensTheSiteOfTheTour();
    void backOnThePromptResumesTracking();
    void coarseFixNeverArrives_data();
    void coarseFixNeverArrives();
    void unusablePositionsChangeNothing_data();
    void unusablePositionsChangeNothing();
    void waitingNoticeUntilTheFirstPosition();
    void noPositionSourceIsSaidPlainly_data();
    void noPositionSourceIsSaidPlainly();
    void leavingStopsTrackingAndHidesTheAvatar();
    void simulationFirstFramePromptsOnASensorlessProfile();

private:
    // Makes the map for a profile, with the real model, and activates it with a body.
    MapViewMediator *open(const QString &profile, const MapViewBody &body = {}, std::optional<DeviceProfile> custom = {});
    // Asked of the facade at each call and not kept, because open() starts the app again for each
    // test.
    SitesVo *sites() const { return hub()->retrieveProxy<SitesVo>(SitesVo::NAME); }
    SiteVo *site(const QString &id) const;
    WayPoint *wayPoint(const QString &id) const;
    void putAvatar(QPointF at);
    // Found by object name below the view, so the name in the view's own source must stay
    // "scroller".
    ZoomableScroller *scroller() const { return m_view->findChild<ZoomableScroller *>(QStringLiteral("scroller")); }
    Facade *hub() const { return ApplicationFacade::getInstance(); }
    QList<Notification> sent(const QString &name) const;
    MapViewBody tourBody(const QString &tourId) const;

    ScreenHarness m_screen;
    // Turns null by itself once the view is deleted.
    QPointer<MediatedView> m_view;
    // Set near the end of open(). Helpers such as wayPoint() and putAvatar() use it unchecked, so
    // a test must verify open() before it calls them.
    MapViewMediator *m_map = nullptr;
    // Run by open() once the app is made, before the map's view.
    std::function<void()> m_beforeView;
    bool m_inWindow = false; // the next open() lays the view out in a shown window
};

// Runs once, before the first test, so that the mediators are known when open() makes a view by
// name.
void TestMapView::initTestCase()
{
    registerMediators();
}

// Runs after every test, a failed one too. The random source, the hook and the window flag outlive
// a single open(), so without this reset one test's choices would reach the next.
void TestMapView::cleanup()
{
    m_inWindow = false;
    m_screen.stop();
    MapViewMediator::setRandomSource({});
    m_beforeView = {};
}

// The order matters: the app is started with its platform, the recorder is bound, the language is
// set, the window and the hook have their turn, and only then is the view made and activated. A
// custom profile wins over the name, which is then not looked up and may be empty. Returns null
// when the window or the view can't be made.
MapViewMediator *TestMapView::open(const QString &profile, const MapViewBody &body, std::optional<DeviceProfile> custom)
{
    m_screen.start(custom ? *custom : *DeviceProfile::named(profile), [](FakePlatform &platform) {
        const bool sensor = platform.has(DeviceProfile::LocationSensor);
        // The answer is captured by value, so the stored function holds no reference to the
        // platform.
        GeoLocationFinder::configure([sensor] { return sensor; });
    });
    // The list is shared by all tests, so notes left from an earlier one are dropped before this
    // app's facade is bound.
    NotificationRecorder::received().clear();
    NotificationRecorder::bind(hub(), N::CHANGE_VIEW);
    hub()->sendNotification(N::SET_LANGUAGE, QVariant::fromValue(LanguageChoiceBody{QStringLiteral("english")}));
    if (m_inWindow && !m_screen.showWindow(QSize(375, 600)))
        return nullptr;

    // The app exists by now but the map does not, so the hook can change what the mediator finds
    // when it starts.
    if (m_beforeView)
        m_beforeView();
    m_view = m_screen.makeView(QStringLiteral("MapView"), QVariant::fromValue(body), QSizeF(375, 600));
    if (!m_view)
        return nullptr;
    // Plays the navigator showing the screen: tracking and the first notice start with this, not
    // with the making of the view.
    m_view->setActive(true);
    m_map = hub()->retrieveMediator<MapViewMediator>(MapViewMediator::NAME);
    QCoreApplication::processEvents(); // the tour window's scroll waits for the next turn
    return m_map;
}

// Returns null for an unknown id. Most tests use the result at once, so the ids they name must
// stay in the park's content.
SiteVo *TestMapView::site(const QString &id) const
{
    for (SiteVo *s : sites()->siteList())
        if (s->locationId() == id)
            return s;
    return nullptr;
}

// A marker's object name is the location id of its site, which is what ties the two together here.
WayPoint *TestMapView::wayPoint(const QString &id) const
{
    for (WayPoint *w : m_map->wayPoints())
        if (w->objectName() == id)
            return w;
    return nullptr;
}

// Puts the avatar at a point in map pixels and runs the visit check on it. Nothing is converted
// and no accuracy is asked, so a test can set an exact distance from a site. The checks of real
// fixes go through updateAvatarPosition() instead.
void TestMapView::putAvatar(QPointF at)
{
    m_map->avatar()->model()->setLocationPoint(at);
    m_map->avatar()->setVisible(true);
    m_map->checkForSiteVisit(at);
}

// Gives the notes of one name in the order they came. Tests clear the recorder just before the act
// they check, so the count covers that act alone.
QList<Notification> TestMapView::sent(const QString &name) const
{
    QList<Notification> out;
    for (const Notification &n : NotificationRecorder::received())
        if (n.getName() == name)
            out.append(n);
    return out;
}

// Needs the model, so it can be called only after open(). A tour without a reward gets an empty
// reward id. An unknown tour gives an empty body, which the map takes as the whole park.
MapViewBody TestMapView::tourBody(const QString &tourId) const
{
    const auto *tours = hub()->retrieveProxy<ToursVo>(ToursVo::NAME);
    for (TourVo *t : tours->toursList())
        if (t->tourId() == tourId)
            return {tourId, t->sites(), t->rewardId().value_or(QString())};
    return {};
}

// The two calibration corners fix how metres turn into map pixels. One must land at 220, 280 from
// the origin, the other 180 and 160 short of the far edges. The second depends on the picture's
// size, hence the check that the size is not empty.
void TestMapView::calibrationCornersMapToTheRectangle()
{
    QVERIFY(open(QStringLiteral("iphone")));
    const auto *corners = hub()->retrieveProxy<MapCoordinateInfoVo>(C::PROXY_MAP_COORDINATE);
    QVERIFY(corners && corners->bottomLeft() && corners->topRight());
    const QSizeF size = m_map->mapSize();
    QVERIFY(!size.isEmpty());
    QCOMPARE(m_map->mapPoint(corners->bottomLeft()->east(), corners->bottomLeft()->north()), QPointF(220, 280));
    QCOMPARE(m_map->mapPoint(corners->topRight()->east(), corners->topRight()->north()),
             QPointF(size.width() - 180, size.height() - 160));
}

void TestMapView::wholeParkShowsEverySiteAndTheAvatarLast()
{
    QVERIFY(open(QStringLiteral("iphone")));
    const QList<WayPoint *> points = m_map->wayPoints();
    // One more than the sites, for the avatar. The loop below stops one short of the end for the
    // same reason.
    QCOMPARE(points.size(), sites()->siteList().size() + 1);
    QCOMPARE(points.constLast(), m_map->avatar());
    QVERIFY(!m_map->avatar()->isVisible()); // until a position arrives
    for (int i = 0; i < points.size() - 1; ++i) {
        // The markers stand in the order of the site list, so index i means the same site in both.
        QCOMPARE(points.at(i)->model(), sites()->siteList().at(i));
        QVERIFY(points.at(i)->isVisible());
        QVERIFY(points.at(i)->hasIcon());
    }
    // The map is in map pixels, its picture drawn at twice as many: the calibration, the radius
    // and the markers keep their map-pixel rules while the screen gets the sharper picture.
    const QSize pixels = QImageReader(QStringLiteral(":/assets/map/park_map@2x.png")).size();
    QCOMPARE(m_map->mapSize(), QSizeF(pixels) / 2);
    auto *picture = m_view->findChild<QQuickItem *>(QStringLiteral("map"));
    QCOMPARE(picture->size(), m_map->mapSize());
    // At the fit scale the map covers the scroller, so no ground of the screen shows beside it.
    const double fit = std::max(375.0 / m_map->mapSize().width(), 600.0 / m_map->mapSize().height());
    QCOMPARE(scroller()->contentScale(), fit);
    QCOMPARE(scroller()->minimumScale(), fit);
    QVERIFY(m_map->mapSize().width() * fit >= 375 && m_map->mapSize().height() * fit >= 600);
    QVERIFY(!IndicatorManager::instance()->isShowing());
}

void TestMapView::groundBesideTheMapIsTheViewsOwnColour()
{
    // Must be set before open(), which lays the view out in a window only if it finds the flag.
    // Without a window there is no frame to grab.
    m_inWindow = true;
    QVERIFY(open(QStringLiteral("iphone")));
    // The map drawn at half its fit scale, at the top left, leaves the view's far corner bare.
    scroller()->setContentScale(scroller()->minimumScale() / 2);
    const QColor ground(0xBE, 0xC5, 0xC2);
    // Declared outside the macro because each retry writes a new grab into it. The corner is then
    // read from the same frame in which the map was seen.
    QImage frame;
    // The map's picture is drawn once it has loaded; the ground is there from the first frame.
    QTRY_VERIFY((frame = m_screen.window()->grabWindow()).pixelColor(20, 20) != ground);
    // Compared by name, so a failure prints both colours as readable text.
    QCOMPARE(frame.pixelColor(frame.width() - 1, frame.height() - 1).name(), ground.name());
}

void TestMapView::tourShowsOnlyItsSitesOverlayAndWindow_data()
{
    QTest::addColumn<QString>("tourId");
    for (const char *id : {"t001", "t002", "t003", "t004"})
        QTest::newRow(id) << QString::fromLatin1(id);
}

// Opens the whole park first, then returns to the same map with a tour's body. This shows that the
// map changes over completely on activation, not just on its first opening.
void TestMapView::tourShowsOnlyItsSitesOverlayAndWindow()
{
    QFETCH(QString, tourId);
    // The body is made once the model exists; open first with the whole park, then come back.
    QVERIFY(open(QStringLiteral("iphone")));
    const MapViewBody body = tourBody(tourId);
    m_view->setActive(false);
    m_map->setBody(QVariant::fromValue(body));
    m_view->setActive(true);
    // The scroll position is set a turn after activation, so the scroll check below would come too
    // early without this.
    QCoreApplication::processEvents();

    const QStringList ids = body.sites;
    // Markers off the tour are hidden but not removed: the list still holds them all.
    for (WayPoint *w : m_map->wayPoints())
        if (w != m_map->avatar())
            QCOMPARE(w->isVisible(), ids.contains(w->objectName()));
    QCOMPARE(m_map->currentTourId(), tourId);

    const MapInfoVo *window = hub()->retrieveProxy<ToursVo>(ToursVo::NAME)->getMapZoomPropertiesByTour(tourId);
    // The window's longer side stands for both, so the tour's part of the map is fitted as a
    // square. A window of 500 by 800 gives m = 800 and a scale of min(375 / 800, 600 / 800), about
    // 0.469.
    const double m = std::max(window->width(), window->height());
    const double s = std::min(375.0 / m, 600.0 / m);
    QCOMPARE(scroller()->contentScale(), s);
    // Near the right edge the window's own x can't be reached: the scroll stops where the last 375
    // pixels of the content fill the view.
    QCOMPARE(scroller()->horizontalScrollPosition(), std::min(window->x() * s, scroller()->contentWidth() - 375));

    auto *overlay = m_view->findChild<QQuickItem *>(QStringLiteral("overlayPicture"));
    QVERIFY(overlay->isVisible());
    const QString name = window->overlay().value_or(QString());
    // One name is the key to everything about an overlay: its picture, and with _x and _y added,
    // its place on the map.
    QCOMPARE(overlay->property("source").toUrl(), StyleSheet::instance()->image(".mapOverlay", name));
    QCOMPARE(overlay->x(), StyleSheet::instance()->getStyle(".mapOverlay", name + "_x").toDouble());
    QCOMPARE(overlay->y(), StyleSheet::instance()->getStyle(".mapOverlay", name + "_y").toDouble());
    // Drawn at the map's ratio, it lies over the map at half its pixels.
    QTRY_VERIFY(overlay->property("sourceSize").toSize().width() > 0);
    QCOMPARE(overlay->width() * 2, double(overlay->property("sourceSize").toSize().width()));
    QCOMPARE(overlay->height() * 2, double(overlay->property("sourceSize").toSize().height()));
}

// The empty body must undo what the tour set: the scale, the overlay and the hidden markers.
void TestMapView::backToTheWholeParkAfterATour()
{
    QVERIFY(open(QStringLiteral("iphone")));
    const double fit = scroller()->contentScale();
    m_view->setActive(false);
    m_map->setBody(QVariant::fromValue(tourBody(QStringLiteral("t002"))));
    m_view->setActive(true);
    // Makes sure that the tour really changed the scale, or the comparison after the return would
    // prove nothing.
    QVERIFY(scroller()->contentScale() != fit);
    m_view->setActive(false);
    m_map->setBody(QVariant::fromValue(MapViewBody{}));
    m_view->setActive(true);
    QCOMPARE(scroller()->contentScale(), fit);
    QVERIFY(!m_view->findChild<QQuickItem *>(QStringLiteral("overlayPicture"))->isVisible());
    for (WayPoint *w : m_map->wayPoints())
        if (w != m_map->avatar())
            QVERIFY(w->isVisible());
}

// Goes through three cases in turn: a map at its fit scale follows the new fit, a map zoomed in
// keeps its scale and its middle, and a map whose scale has fallen below the new fit is raised to
// it.
void TestMapView::resizeRefitsAndKeepsTheMiddle()
{
    QVERIFY(open(QStringLiteral("iphone")));
    const QSizeF map = m_map->mapSize();
    auto fitFor = [&map](QSizeF s) { return MapPicture::fitScale(s, map); };
    // The map point in the middle of the view: scroll plus half the view, divided by the scale.
    // With the scroll at site x * 1.5 - 300 and a width of 600, this gives (site x * 1.5) / 1.5,
    // the site itself.
    auto middle = [this] {
        const ZoomableScroller *s = scroller();
        return (QPointF(s->horizontalScrollPosition(), s->verticalScrollPosition()) + QPointF(s->width() / 2, s->height() / 2)) / s->contentScale();
    };
    // The phone turned: the map covers the new shape, its limits with it.
    m_view->setSize(QSizeF(600, 375));
    QCOMPARE(scroller()->contentScale(), fitFor(QSizeF(600, 375)));
    // Covered: no ground of the window's own beside or beneath the map.
    QVERIFY(map.width() * scroller()->contentScale() >= 600 - 1e-9 && map.height() * scroller()->contentScale() >= 375 - 1e-9);
    QCOMPARE(scroller()->minimumScale(), fitFor(QSizeF(600, 375)));
    QCOMPARE(m_map->minimumScale(), fitFor(QSizeF(600, 375)));
    // The rule of iconScales() with a density factor of 2: the marker shrinks as the map grows, so
    // its size on the screen stays the same.
    QCOMPARE(wayPoint(QStringLiteral("9"))->scale(), 1 / (scroller()->contentScale() * 2));
    // Zoomed in on a site: a new size keeps the scale and the site in the middle.
    const QPointF site9 = site(QStringLiteral("9"))->locationPoint();
    scroller()->setContentScale(1.5);
    scroller()->setHorizontalScrollPosition(site9.x() * 1.5 - 300);
    // Half of the view's present size, 300 and 187.5, is taken off so that the site lies in the
    // middle.
    scroller()->setVerticalScrollPosition(site9.y() * 1.5 - 187.5);
    QVERIFY(QLineF(middle(), site9).length() < 1e-6);
    m_view->setSize(QSizeF(375, 600));
    QCOMPARE(scroller()->contentScale(), 1.5);
    QCOMPARE(scroller()->minimumScale(), fitFor(QSizeF(375, 600)));
    QVERIFY2(QLineF(middle(), site9).length() < 1e-6, qPrintable(QStringLiteral("%1, %2").arg(middle().x()).arg(middle().y())));
    // A window so large that the fit passes the scale: the map is shown whole, filling it.
    m_view->setSize(map.toSize() * 2);
    // The view is twice the map each way, so the fit is 2 and passes the 1.5 kept so far. The
    // content then has the view's own size, which leaves nothing to scroll.
    QCOMPARE(scroller()->contentScale(), fitFor(map * 2));
    QCOMPARE(scroller()->horizontalScrollPosition(), 0.0);
    QCOMPARE(scroller()->verticalScrollPosition(), 0.0);
}

void TestMapView::overlayOffsetsFollowTheMapArt()
{
    // The map generator writes each overlay's place in overlays.json; the style must agree, or
    // a redrawn overlay would lie beside its trail.
    QFile file(QStringLiteral(":/assets/map/overlays.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject overlays = QJsonDocument::fromJson(file.readAll()).object().value("overlays").toObject();
    // With no overlays the loop would check nothing and the test would still pass.
    QVERIFY(!overlays.isEmpty());
    for (auto it = overlays.begin(); it != overlays.end(); ++it) {
        const QJsonObject o = it->toObject();
        const QString name = it.key();
        // The file entry holds a resource path without its scheme, while the style gives a full
        // URL.
        QCOMPARE(StyleSheet::instance()->image(".mapOverlay", name), QUrl("qrc:/" + o.value("file").toString()));
        QCOMPARE(StyleSheet::instance()->getStyle(".mapOverlay", name + "_x").toDouble(), o.value(name + "_x").toDouble());
        QCOMPARE(StyleSheet::instance()->getStyle(".mapOverlay", name + "_y").toDouble(), o.value(name + "_y").toDouble());
    }
}

// The rows follow one rule: a site's marker has the scale 1 / (map scale * density), and the
// avatar that times DPI / 160. At 0.25, density 1 and DPI 320 this gives 4 for the site and 4 * 2
// = 8 for the avatar.
void TestMapView::iconScales_data()
{
    QTest::addColumn<double>("density");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("siteScale");
    QTest::addColumn<double>("avatarScale");
    QTest::newRow("0.25 at density 1") << 1.0 << 160 << 0.25 << 4.0 << 4.0;
    QTest::newRow("avatar at DPI 320") << 1.0 << 320 << 0.25 << 4.0 << 8.0;
    QTest::newRow("density 2, DPI 320, scale 1") << 2.0 << 320 << 1.0 << 0.5 << 1.0;
}

void TestMapView::iconScales()
{
    QFETCH(double, density);
    QFETCH(int, dpi);
    QFETCH(double, scale);
    QFETCH(double, siteScale);
    QFETCH(double, avatarScale);
    DeviceProfile profile = *DeviceProfile::named(QStringLiteral("iphone"));
    profile.densityFactor = density;
    profile.applicationDpi = dpi;
    // The name is left empty because the changed profile is passed whole.
    QVERIFY(open(QString(), {}, profile));
    // Called directly, so the scale under test need not be one that the scroller would take.
    m_map->scaleIcons(scale);
    QCOMPARE(wayPoint(QStringLiteral("9"))->scale(), siteScale);
    QCOMPARE(m_map->avatar()->scale(), avatarScale);
    // Scaled about the origin: the icon stays centred on the site.
    const WayPoint *w = wayPoint(QStringLiteral("9"));
    QCOMPARE(w->position() + QPointF(w->width() / 2, w->height() / 2), site(QStringLiteral("9"))->locationPoint());

    // A pinch's every committed scale reaches the icons.
    emit scroller()->zoom(ZoomEvent(ZoomEvent::PHASE_END, scale * 2));
    // The map scale doubled, so the marker's is halved: 4 becomes 2 in the first row.
    QCOMPARE(wayPoint(QStringLiteral("9"))->scale(), siteScale / 2);
    emit scroller()->zoom(ZoomEvent(ZoomEvent::PHASE_BEGIN, scale * 4));
    // The start of a pinch commits nothing. Had its scale been used, the marker would be at a
    // quarter by now.
    QCOMPARE(wayPoint(QStringLiteral("9"))->scale(), siteScale / 2);
}

// The icon changes through the model alone, with no call to the map. The centre is compared
// because an icon of another size must still sit on its site. The change goes one way: taking the
// completion back leaves the check mark.
void TestMapView::completionSwapsTheIcon()
{
    QVERIFY(open(QStringLiteral("iphone")));
    WayPoint *w = wayPoint(QStringLiteral("9"));
    const QPointF centre = w->position() + QPointF(w->width() / 2, w->height() / 2);
    QVERIFY(!w->iconPath().contains("check"));
    site(QStringLiteral("9"))->setCompleted(true);
    QVERIFY(w->iconPath().contains("check"));
    QCOMPARE(w->position() + QPointF(w->width() / 2, w->height() / 2), centre);
    site(QStringLiteral("9"))->setCompleted(false); // changes nothing
    QVERIFY(w->iconPath().contains("check"));
}

// The rows fit a radius of 3 map pixels times the map's scale, with the edge included. At 0.3 that
// is 0.9, so 1 px is too far; at 5 it is 15, so 15.1 px is too far.
void TestMapView::visitRadius_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("offset");
    QTest::addColumn<bool>("prompts");
    QTest::newRow("0.9 px at scale 0.3") << 0.3 << 0.9 << true;
    QTest::newRow("1 px at scale 0.3") << 0.3 << 1.0 << false;
    QTest::newRow("1 px at scale 1") << 1.0 << 1.0 << true;
    QTest::newRow("15 px at scale 5") << 5.0 << 15.0 << true;
    QTest::newRow("15.1 px at scale 5") << 5.0 << 15.1 << false;
}

void TestMapView::visitRadius()
{
    QFETCH(double, scale);
    QFETCH(double, offset);
    QFETCH(bool, prompts);
    QVERIFY(open(QStringLiteral("iphone")));
    scroller()->setContentScale(scale);
    SiteVo *target = site(QStringLiteral("70")); // far from every other site
    // The parts 0.6 and 0.8 make a slanting step of exactly the offset's length: 15 becomes 9
    // across and 12 down, and the root of 81 + 144 is 15. A check of each axis by itself would
    // fail here.
    putAvatar(target->locationPoint() + QPointF(offset * 0.6, offset * 0.8));
    QCOMPARE(PopUpUtil::getInstance()->isOpen(), prompts);
    // The site counts as visited as soon as the prompt opens, before the user has answered it.
    QCOMPARE(target->visited(), prompts);
    if (prompts) {
        QCOMPARE(PopUpUtil::getInstance()->title(), target->heading().value());
        QCOMPARE(m_map->currentWayPoint(), wayPoint(QStringLiteral("70")));
        QVERIFY(!m_map->tracking()); // the avatar stands still while the prompt is open
        // The lists are compared whole, so a second vibration for the same arrival would fail.
        QCOMPARE(m_screen.platform()->vibrations, QList<int>{2000});
        QCOMPARE(m_screen.platform()->sounds.size(), 1);
        QCOMPARE(PopUpUtil::getInstance()->buttons().size(), 2);
        QCOMPARE(PopUpUtil::getInstance()->buttons().at(0).toMap().value("label").toString(), QStringLiteral("Read more"));
        QCOMPARE(PopUpUtil::getInstance()->buttons().at(1).toMap().value("label").toString(), QStringLiteral("Close"));
    } else {
        QVERIFY(m_map->tracking());
        QVERIFY(m_screen.platform()->vibrations.isEmpty());
    }
}

void TestMapView::twoSitesInRangePromptInListOrder()
{
    QVERIFY(open(QStringLiteral("iphone")));
    // "50" comes before "2" in the site list; both lie within 15 px of their midpoint.
    const QPointF a = site(QStringLiteral("50"))->locationPoint();
    const QPointF b = site(QStringLiteral("2"))->locationPoint();
    // Guards the premise: less than 30 apart means less than 15 from the midpoint, the radius at
    // scale 5.
    QVERIFY(QLineF(a, b).length() < 30);
    scroller()->setContentScale(5);
    putAvatar((a + b) / 2);
    QCOMPARE(PopUpUtil::getInstance()->title(), site(QStringLiteral("50"))->heading().value());
    // The number counts the buttons from 1: "1" is "Read more" and "2" is "Close".
    PopUpUtil::getInstance()->handlePopUpEvent(QStringLiteral("2")); // Close
    QVERIFY(m_map->tracking());
    // Closing does not bring up the second site by itself: it takes another position. The first
    // site is skipped now because it has been visited.
    putAvatar((a + b) / 2);
    QCOMPARE(PopUpUtil::getInstance()->title(), site(QStringLiteral("2"))->heading().value());
}

void TestMapView::siteOfAnotherTourNeverPrompts()
{
    QVERIFY(open(QStringLiteral("iphone")));
    m_view->setActive(false);
    m_map->setBody(QVariant::fromValue(tourBody(QStringLiteral("t002"))));
    m_view->setActive(true);
    // Keeps the test honest if the content changes: were the site ever added to this tour, a
    // prompt would be right.
    QVERIFY(!tourBody(QStringLiteral("t002")).sites.contains(QStringLiteral("9")));
    putAvatar(site(QStringLiteral("9"))->locationPoint());
    QVERIFY(!PopUpUtil::getInstance()->isOpen());
    QVERIFY(!site(QStringLiteral("9"))->visited());
}

void TestMapView::visitedSiteNeverPromptsAgain_data()
{
    QTest::addColumn<bool>("fromStore");
    QTest::newRow("visited in this run") << false;
    QTest::newRow("visited in an earlier run") << true;
}

// Both ways must leave the same mark on the site, and the mark alone must hold the prompt back:
// the avatar stands exactly on the site the second time.
void TestMapView::visitedSiteNeverPromptsAgain()
{
    QFETCH(bool, fromStore);
    QVERIFY(open(QStringLiteral("iphone")));
    SiteVo *target = site(QStringLiteral("70"));
    if (fromStore) {
        // What the load of data.json does with a stored entry.
        sites()->setVisited(QJsonArray{QJsonObject{{"locationId", "70"}, {"visited", true}, {"completed", false}}});
    } else {
        putAvatar(target->locationPoint());
        QVERIFY(PopUpUtil::getInstance()->isOpen());
        // Closed first, or the check for an open prompt at the end would see this one.
        PopUpUtil::getInstance()->handlePopUpEvent(QStringLiteral("2"));
    }
    QVERIFY(target->visited());
    putAvatar(target->locationPoint());
    QVERIFY(!PopUpUtil::getInstance()->isOpen());
}

// Covers the two ways to a site page, the prompt's button and a tap on a marker. They differ in
// what the note carries: the prompt says visited and arrived, and passes on the tour that the map
// was opened with.
void TestMapView::readMoreOpensTheSiteOfTheTour()
{
    QVERIFY(open(QStringLiteral("iphone")));
    const MapViewBody body = tourBody(QStringLiteral("t001"));
    m_view->setActive(false);
    m_map->setBody(QVariant::fromValue(body));
    m_view->setActive(true);
    SiteVo *target = site(body.sites.first());
    putAvatar(target->locationPoint());
    QVERIFY(PopUpUtil::getInstance()->isOpen());
    // Cleared before the button is pressed, so that the single note counted below must come from
    // it.
    NotificationRecorder::received().clear();
    PopUpUtil::getInstance()->handlePopUpEvent(QStringLiteral("1"));
    const auto notes = sent(N::CHANGE_VIEW);
    QCOMPARE(notes.size(), 1);
    QCOMPARE(notes.first().getType(), C::VIEW_SITE);
    const SiteViewBody siteBody = notes.first().getBody().value<SiteViewBody>();
    QCOMPARE(siteBody.site.data(), target);
    QCOMPARE(siteBody.visited, true);
    QCOMPARE(siteBody.arrived, true);
    QCOMPARE(siteBody.tourId, QStringLiteral("t001"));
    QCOMPARE(siteBody.rewardId, body.rewardId);
    QCOMPARE(siteBody.sites, body.sites);
    // Unlike "Close", this answer leaves tracking off.
    QVERIFY(!m_map->tracking()); // the site page covers the map

    // A tap on a waypoint of the whole-park map sends empty tour fields.
    m_view->setActive(false);
    m_map->setBody(QVariant::fromValue(MapViewBody{}));
    m_view->setActive(true);
    NotificationRecorder::received().clear();
    // The tapped site has had no arrival in this test, so both flags must be false.
    m_map->gotoSite(wayPoint(QStringLiteral("9")));
    const SiteViewBody tapBody = sent(N::CHANGE_VIEW).first().getBody().value<SiteViewBody>();
    QCOMPARE(tapBody.site.data(), site(QStringLiteral("9")));
    QCOMPARE(tapBody.tourId, QString());
    QCOMPARE(tapBody.rewardId, QString());
    QCOMPARE(tapBody.sites, QStringList());
    QCOMPARE(tapBody.visited, false);
    QCOMPARE(tapBody.arrived, false);
    // The avatar is no site to open.
    NotificationRecorder::received().clear();
    m_map->gotoSite(m_map->avatar());
    QVERIFY(sent(N::CHANGE_VIEW).isEmpty());
}

void TestMapView::backOnThePromptResumesTracking()
{
    QVERIFY(open(QStringLiteral("iphone")));
    SiteVo *first = site(QStringLiteral("70"));
    // Makes a fix with no accuracy set, which the map accepts as good enough to arrive.
    auto fixAt = [](const SiteVo *s) {
        return QGeoPositionInfo(QGeoCoordinate(s->lattitudeLeft(), s->longitudeTop()), QDateTime::currentDateTimeUtc());
    };
    m_map->updateAvatarPosition(fixAt(first));
    QVERIFY(PopUpUtil::getInstance()->isOpen());
    QVERIFY(!m_map->tracking());
    // The back key, as the app's back stack hands it to the open window.
    NotificationRecorder::received().clear();
    // Called without a button, which is how back differs from the two answers.
    PopUpUtil::getInstance()->handlePopUpEvent();
    QVERIFY(!PopUpUtil::getInstance()->isOpen());
    QVERIFY(m_map->tracking());
    QVERIFY(first->visited());
    QVERIFY(sent(N::CHANGE_VIEW).isEmpty()); // no site page: back is "Close"
    // The next site along prompts in its turn.
    SiteVo *second = site(QStringLiteral("71"));
    // A new arrival proves that the closed prompt left nothing behind that blocks the next one.
    m_map->updateAvatarPosition(fixAt(second));
    QVERIFY(PopUpUtil::getInstance()->isOpen());
    QCOMPARE(PopUpUtil::getInstance()->title(), second->heading().value());
}

// The limit is 50 m, with 50 itself still accepted. NaN stands for a fix that carries no accuracy
// at all, and such a fix may arrive.
void TestMapView::coarseFixNeverArrives_data()
{
    QTest::addColumn<double>("accuracy");
    QTest::addColumn<bool>("arrives");
    QTest::newRow("no accuracy") << qQNaN() << true;
    QTest::newRow("5 m") << 5.0 << true;
    QTest::newRow("50 m") << 50.0 << true;
    QTest::newRow("50.5 m") << 50.5 << false;
    QTest::newRow("400 m") << 400.0 << false;
}

void TestMapView::coarseFixNeverArrives()
{
    QFETCH(double, accuracy);
    QFETCH(bool, arrives);
    QVERIFY(open(QStringLiteral("iphone")));
    SiteVo *target = site(QStringLiteral("70"));
    QGeoPositionInfo fix(QGeoCoordinate(target->lattitudeLeft(), target->longitudeTop()), QDateTime::currentDateTimeUtc());
    // For NaN the attribute is left out altogether, so the map meets a fix without one and not a
    // fix with an odd value.
    if (!std::isnan(accuracy))
        fix.setAttribute(QGeoPositionInfo::HorizontalAccuracy, accuracy);
    m_map->updateAvatarPosition(fix);
    // The avatar moves either way; only a fix fine enough arrives.
    QVERIFY(m_map->avatar()->isVisible());
    // The way from degrees to map pixels is not exact to the last digit, so half a map pixel is
    // allowed.
    QVERIFY(QLineF(m_map->avatar()->getLocationPoint(), target->locationPoint()).length() < 0.5);
    QCOMPARE(PopUpUtil::getInstance()->isOpen(), arrives);
    QCOMPARE(target->visited(), arrives);
    // Tracking stops only for an open prompt, so after a coarse fix it must still be on.
    QCOMPARE(m_map->tracking(), !arrives);
    QCOMPARE(m_screen.platform()->sounds.size(), arrives ? 1 : 0);
    // Works only if the coarse fix left the site unvisited, since a visited one would not prompt
    // again.
    if (!arrives) {
        // A good fix on the same spot then arrives as usual.
        fix.setAttribute(QGeoPositionInfo::HorizontalAccuracy, 8);
        m_map->updateAvatarPosition(fix);
        QVERIFY(PopUpUtil::getInstance()->isOpen());
        QVERIFY(target->visited());
    }
}

void TestMapView::unusablePositionsChangeNothing_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::newRow("NaN latitude") << qQNaN() << 14.75;
    // Whole degrees give number texts without decimals, which no coordinate pattern takes.
    QTest::newRow("text the coordinate set rejects") << 60.0 << 15.0;
}

// A position the map can't use must count as none: the avatar stays hidden at its old point, and
// the notice goes on as if nothing had come.
void TestMapView::unusablePositionsChangeNothing()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QVERIFY(open(QStringLiteral("iphone")));
    const QPointF before = m_map->avatar()->getLocationPoint();
    m_map->updateAvatarPosition(QGeoPositionInfo(QGeoCoordinate(latitude, longitude), QDateTime::currentDateTime()));
    QVERIFY(!m_map->avatar()->isVisible());
    QCOMPARE(m_map->avatar()->getLocationPoint(), before);
    // Still running, because only a usable position ends the waiting.
    QVERIFY(m_map->toastTimerRunning());
    QVERIFY(m_map->tracking());
}

void TestMapView::waitingNoticeUntilTheFirstPosition()
{
    QVERIFY(open(QStringLiteral("iphone")));
    // Shown as part of opening the map, without waiting for the timer's first turn.
    QCOMPARE(m_screen.platform()->toasts, QStringList{QStringLiteral("Waiting for Location...")});
    QVERIFY(m_map->toastTimerRunning());
    const SiteVo *s = site(QStringLiteral("9"));
    // Checked before the fix, so the cancelled notice found below can come only from the
    // position's arrival.
    QVERIFY(m_screen.platform()->cancelledToasts.isEmpty());
    m_map->updateAvatarPosition(QGeoPositionInfo(QGeoCoordinate(s->lattitudeLeft(), s->longitudeTop()), QDateTime::currentDateTime()));
    QVERIFY(!m_map->toastTimerRunning());
    // The notice still showing (three seconds on an iPhone) no longer holds: it is taken back.
    QCOMPARE(m_screen.platform()->cancelledToasts, QStringList{QStringLiteral("Waiting for Location...")});
    QVERIFY(m_map->avatar()->isVisible());
    // The site's latitude and longitude and its stored metres describe the same point.
    QVERIFY(QLineF(m_map->avatar()->getLocationPoint(), s->locationPoint()).length() < 0.5);
}

// The two rows differ in what the user has already seen: in the first the waiting notice must not
// appear at all, in the second it is on the screen and has to be replaced.
void TestMapView::noPositionSourceIsSaidPlainly_data()
{
    QTest::addColumn<bool>("beforeOpening");
    QTest::newRow("known before the map opens") << true;
    QTest::newRow("found out while the map waits") << false;
}

// Follows the notice through its changes: waiting, or missing from the start, then waiting again
// once there is a source, and gone with the first position.
void TestMapView::noPositionSourceIsSaidPlainly()
{
    QFETCH(bool, beforeOpening);
    const QString waiting = QStringLiteral("Waiting for Location...");
    const QString missing = QStringLiteral("No location service on this device: your position can't be shown.");
    // Said missing as the composition root does when no source can be made.
    if (beforeOpening)
        m_beforeView = [] { GeoLocationFinder::getInstance()->setSourceMissing(); };
    // Runs the hook, if one is set, after the app has started and before the view exists.
    QVERIFY(open(QStringLiteral("iphone")));
    if (!beforeOpening) {
        QCOMPARE(m_screen.platform()->toasts, QStringList{waiting});
        GeoLocationFinder::getInstance()->setSourceMissing();
        // At once, not at the notice's next turn, and the waiting notice still showing goes.
        QCOMPARE(m_screen.platform()->cancelledToasts, QStringList{waiting});
    }
    QCOMPARE(m_screen.platform()->toasts.last(), missing);
    if (beforeOpening)
        QVERIFY(!m_screen.platform()->toasts.contains(waiting));
    // Goes on running without a source too, as the notice still holds.
    QVERIFY(m_map->toastTimerRunning());

    // Positions after all (access given, the service back): the avatar shows and the notice goes.
    const SiteVo *s = site(QStringLiteral("9"));
    GeoLocationFinder::getInstance()->setSource(new ScriptedPositionSource());
    // A new source brings the waiting notice back at once, before it has given any position.
    QCOMPARE(m_screen.platform()->toasts.last(), waiting);
    m_map->updateAvatarPosition(QGeoPositionInfo(QGeoCoordinate(s->lattitudeLeft(), s->longitudeTop()), QDateTime::currentDateTime()));
    QVERIFY(!m_map->toastTimerRunning());
    QVERIFY(m_map->avatar()->isVisible());
}

void TestMapView::leavingStopsTrackingAndHidesTheAvatar()
{
    QVERIFY(open(QStringLiteral("iphone")));
    // 40 px each way is some 57 px from the site, far outside the radius at this scale, so no
    // prompt opens and tracking stays on until the view is left.
    putAvatar(site(QStringLiteral("70"))->locationPoint() + QPointF(40, 40));
    QVERIFY(m_map->avatar()->isVisible());
    m_view->setActive(false);
    QVERIFY(!m_map->tracking());
    QVERIFY(!m_map->toastTimerRunning());
    QVERIFY(!m_map->avatar()->isVisible());
    m_view->setActive(true);
    QVERIFY(m_map->tracking());
    QVERIFY(m_map->toastTimerRunning());
    // One notice for each activation: coming back starts the waiting afresh, although the avatar
    // had been shown before.
    QCOMPARE(m_screen.platform()->toasts.size(), 2);
    // Leaving before any fix takes the notice back, so it does not linger over the next screen.
    const qsizetype cancelled = m_screen.platform()->cancelledToasts.size();
    m_view->setActive(false);
    // Compared with the count just before, since the first time the view was left may have added
    // to the list as well.
    QCOMPARE(m_screen.platform()->cancelledToasts.size(), cancelled + 1);
}

void TestMapView::simulationFirstFramePromptsOnASensorlessProfile()
{
    // 0.5 × 34 − 1 = 16: the drawn index is 16.
    MapViewMediator::setRandomSource([] { return 0.5; });
    // The random source is set before this because the simulation draws its site while the map
    // opens.
    QVERIFY(open(QStringLiteral("desktop")));
    QVERIFY(m_map->simulating());
    QVERIFY(!m_map->toastTimerRunning());
    // Without a sensor there is no position to wait for, so no notice is due.
    QVERIFY(m_screen.platform()->toasts.isEmpty());
    const qsizetype n = sites()->siteList().size();
    // The same sum as in the note above, held within the list: a draw of 0 gives floor(-1) = -1,
    // which becomes the first site.
    SiteVo *drawn = sites()->siteList().at(std::max<qsizetype>(0, std::min<qsizetype>(n - 1, qsizetype(std::floor(0.5 * n - 1)))));
    // The simulation moves the avatar in a later turn of the event loop, so the prompt is waited
    // for.
    QTRY_VERIFY(PopUpUtil::getInstance()->isOpen());
    QCOMPARE(PopUpUtil::getInstance()->title(), drawn->heading().value());
    QVERIFY(m_map->avatar()->isVisible());
    // The simulation ends with its first prompt.
    QVERIFY(!m_map->simulating());
    QVERIFY(m_screen.platform()->vibrations.isEmpty()); // the desktop cannot vibrate
    QCOMPARE(m_screen.platform()->sounds.size(), 1);
    // "Close" does not resume the simulation.
    PopUpUtil::getInstance()->handlePopUpEvent(QStringLiteral("2"));
    QVERIFY(!m_map->simulating());
}

QTEST_MAIN(TestMapView)
#include "tst_mapview.moc"
