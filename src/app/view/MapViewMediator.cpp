#include "MapViewMediator.h"

#include "app/model/ReadAloudSetting.h"
#include "app/model/WhereAmICard.h"

#include "lib/util/ResourcePath.h"

#include "app/ApplicationConst.h"
#include "app/ApplicationNotification.h"
#include "app/component/MapCentring.h"
#include "app/component/MapPicture.h"
#include "app/component/TrackLine.h"
#include "app/component/SiteFence.h"
#include "app/component/Toolbar.h"
#include "app/component/WayPoint.h"
#include "app/component/WayPointLayer.h"
#include "app/model/DistanceText.h"
#include "app/model/FixAge.h"
#include "app/model/proxy/SitesVo.h"
#include "app/model/proxy/ToursVo.h"
#include "app/model/vo/MapCoordinateInfoVo.h"
#include "app/model/vo/SiteVo.h"
#include "lib/hub/Facade.h"
#include "lib/hub/TypedBody.h"
#include "lib/scroller/GroupContainer.h"
#include "lib/scroller/ZoomableScroller.h"
#include "lib/util/DataStorage.h"
#include "lib/util/IndicatorManager.h"
#include "lib/util/PopUpUtil.h"
#include "lib/util/TimeScale.h"
#include "lib/view/MediatedView.h"
#include "lib/view/StyleSheet.h"
#include "platform/Platform.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QLineF>
#include <QQuickWindow>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace {
// One source shared by all mediators; it stays empty until setRandomSource() fills it. Being a
// local static, it exists by its first use, whatever the order of static initialisation.
std::function<double()> &randomSource()
{
    static std::function<double()> source;
    return source;
}

double drawUniform()
{
    return randomSource() ? randomSource()() : QRandomGenerator::global()->generateDouble();
}
} // namespace

MapViewMediator::MapViewMediator(QQuickItem *view) : ScreenMediator(NAME, view)
{
    m_toastTimer.setInterval(TimeScale::ms(TOAST_INTERVAL_MS));
    connect(&m_toastTimer, &QTimer::timeout, this, &MapViewMediator::showLocationToast);
    m_frameTimer.setInterval(TimeScale::ms(FRAME_MS));
    connect(&m_frameTimer, &QTimer::timeout, this, &MapViewMediator::randomizeAvatarPosition);
    m_staleTimer.setSingleShot(true);
    connect(&m_staleTimer, &QTimer::timeout, this, &MapViewMediator::checkStale);
    // The notice says at once when positions cannot come at all, and again when they can.
    connect(GeoLocationFinder::getInstance(), &GeoLocationFinder::sourceMissingChanged, this, [this] {
        if (m_toastTimer.isActive())
            showLocationToast();
    });
}

// The location listener holds a bare this, so it has to go before the object does. A track still
// waiting for its save timer is written now.
MapViewMediator::~MapViewMediator()
{
    unsubscribeLocation();
    saveTrack();
}

void MapViewMediator::setRandomSource(std::function<double()> source)
{
    randomSource() = std::move(source);
}

void MapViewMediator::onRegister()
{
    // The overlay step takes it away once the map is laid out.
    IndicatorManager::showBusyIndicator(false);
    if (MediatedView *v = view()) {
        m_scroller = v->findChild<ZoomableScroller *>(QStringLiteral("scroller"));
        m_mapContainer = v->findChild<GroupContainer *>(QStringLiteral("mapContainer"));
        m_map = v->findChild<QQuickItem *>(QStringLiteral("map"));
        m_overlay = v->findChild<QQuickItem *>(QStringLiteral("overlayPicture"));
        m_wayPointHolder = v->findChild<WayPointLayer *>(QStringLiteral("wayPointHolder"));
        if (m_wayPointHolder)
            connect(m_wayPointHolder, &WayPointLayer::tapped, this, &MapViewMediator::gotoSite);
        m_trackLine = v->findChild<TrackLine *>(QStringLiteral("trackLine"));
        m_ring.setItem(v->findChild<QQuickItem *>(QStringLiteral("accuracyRing")));
        connect(v, &MediatedView::action, this, &MapViewMediator::onViewAction);
        m_whereAmI = v->findChild<WhereAmICard *>(QStringLiteral("whereAmICard"));
        if (m_whereAmI)
            connect(m_whereAmI, &WhereAmICard::openChanged, this, &MapViewMediator::whereAmIOpenChanged);
    }
    // Read inside the scroller's geometry change, before it clamps its scroll to the new size.
    if (m_scroller) {
        connect(m_scroller, &QQuickItem::widthChanged, this, &MapViewMediator::fitToViewport);
        connect(m_scroller, &QQuickItem::heightChanged, this, &MapViewMediator::fitToViewport);
    }
    attachToView();
}

void MapViewMediator::activated()
{
    applyMapSource();
    // The voice for "Read aloud when I arrive" is up by the time an arrival opens a site.
    if (Platform *platform = device(); platform && platform->speech() && ReadAloudSetting::enabled(facade()))
        platform->speech()->prepare();
}

// A false value means the screen's work is to stop; a true one is ignored here.
void MapViewMediator::onViewAction(const MediatedEvent &event)
{
    if (!event.property().toBool())
        destroy();
}

double MapViewMediator::densityFactor() const
{
    const Platform *p = device();
    return p && p->profile().densityFactor > 0 ? p->profile().densityFactor : 1.0;
}

int MapViewMediator::applicationDpi() const
{
    const Platform *p = device();
    return p ? p->profile().applicationDpi : 160;
}

bool MapViewMediator::hasSensor() const
{
    return GeoLocationFinder::getInstance()->isSupported();
}

void MapViewMediator::applyMapSource()
{
    if (!m_armed)
        return;
    m_armed = false;
    const auto *corners = facade() ? facade()->retrieveProxy<MapCoordinateInfoVo>(ApplicationConst::PROXY_MAP_COORDINATE) : nullptr;
    Toolbar::showToolBar(TOOLBAR_BUTTON);
    auto calibrate = [this, corners] {
        if (corners && corners->bottomLeft() && corners->topRight())
            m_pipeline.setCalibration(MapCalibration::forMap(
                m_mapSize.width(), m_mapSize.height(), QPointF(corners->bottomLeft()->east(), corners->bottomLeft()->north()),
                QPointF(corners->topRight()->east(), corners->topRight()->north())));
    };
    if (!m_mapAdded) {
        addImage();
        calibrate();
        m_mapAdded = true;
        emit mapAddedChanged();
        if (MediatedView *v = view())
            m_data = typedBody<MapViewBody>(v->viewData(), "mapsView").value_or(MapViewBody{});
        handleMapLoad();
        if (m_scroller)
            connect(m_scroller, &ZoomableScroller::zoom, this, &MapViewMediator::reverseScaleIcons);
        if (hasSensor())
            placeFromLastFix();
        return;
    }
    calibrate();
    if (hasSensor()) {
        startWaiting();
        subscribeLocation();
    } else {
        m_frameTimer.start();
    }
    IndicatorManager::showBusyIndicator(false);
    // A body of another type changes nothing: the map stays as it was asked for last.
    if (const auto body = typedBody<MapViewBody>(m_body, "mapsView"))
        m_data = *body;
    addConnectingLines();
    showOnlyTourWayPoints();
    if (hasSensor())
        placeFromLastFix();
}

QList<SiteVo *> MapViewMediator::shownSites() const
{
    QList<SiteVo *> list;
    for (WayPoint *w : wayPoints())
        if (w != m_avatar && w->isVisible() && w->model())
            list.append(w->model());
    return list;
}

TrackLine *MapViewMediator::trackLine() const
{
    return m_trackLine;
}

void MapViewMediator::loadTrack()
{
    if (m_trackLoaded)
        return;
    m_trackLoaded = true;
    const QString file = TrailTrack::path();
    if (!file.isEmpty())
        DataStorage::removeStaleTemporaries(file);
    const QDate today = QDateTime::fromMSecsSinceEpoch(FixAge::now()).date();
    m_track = TrailTrack::load(file, today);
    // A track of another day (or a torn file) is replaced at once by today's empty one.
    if (m_track.size() == 0 && !file.isEmpty() && QFileInfo::exists(file)) {
        m_trackFile.changed();
        saveTrack();
    }
    // This start of the app begins a new line: nothing joins the walk before it to what follows.
    m_track.startNewLine();
    std::vector<QPointF> points;
    std::vector<int> breaks;
    points.reserve(m_track.points().size());
    const std::vector<int> &lines = m_track.breaks();
    auto nextBreak = lines.begin();
    bool beginsLine = false;
    for (int i = 0; i < m_track.size(); ++i) {
        if (nextBreak != lines.end() && *nextBreak == i) {
            beginsLine = true;
            ++nextBreak;
        }
        const TrailTrack::Point &p = m_track.points()[size_t(i)];
        const auto point = m_pipeline.toMap(p.latitude, p.longitude);
        if (!point)
            continue;
        if (beginsLine && !points.empty())
            breaks.push_back(int(points.size()));
        beginsLine = false;
        points.push_back(*point);
    }
    if (m_trackLine) {
        m_trackLine->setSize(m_mapSize);
        m_trackLine->setPoints(std::move(points), std::move(breaks));
    }
}

void MapViewMediator::recordTrack(const FixPipeline::Fix &fix)
{
    loadTrack();
    const QDate today = QDateTime::fromMSecsSinceEpoch(FixAge::now()).date();
    const bool newDay = m_track.date() != today;
    if (!m_track.add(fix.latitude, fix.longitude, today, fix.timeMs))
        return;
    if (m_trackLine) {
        if (newDay)
            m_trackLine->setPoints({});
        m_trackLine->append(fix.mapPoint, m_track.lastBeganLine());
    }
    m_trackFile.changed();
}

void MapViewMediator::saveTrack()
{
    m_trackFile.saveNow();
}

void MapViewMediator::checkStale()
{
    const bool stale = m_hasFix && m_pipeline.isStale(FixAge::now());
    m_stale = stale;
    if (m_avatar)
        m_avatar->setGreyed(stale);
}

void MapViewMediator::centreOnAvatar()
{
    if (!m_avatarPlaced || !m_scroller || !m_pipeline.last())
        return;
    const QPointF scroll = MapCentring::scrollFor(m_pipeline.last()->mapPoint, m_scroller->contentScale(),
                                                  m_scroller->size(), m_mapSize);
    m_scroller->setHorizontalScrollPosition(scroll.x());
    m_scroller->setVerticalScrollPosition(scroll.y());
}

void MapViewMediator::destroy()
{
    if (hasSensor()) {
        stopToastTimer();
        unsubscribeLocation();
        if (m_avatar)
            m_avatar->setVisible(false);
        // What went with the avatar comes back with the next fix.
        m_ring.hide();
        m_pipeline.forget();
        m_nextSite.forget();
        if (m_avatarPlaced) {
            m_avatarPlaced = false;
            emit hasFixChanged();
        }
    } else {
        m_frameTimer.stop();
    }
    m_staleTimer.stop();
    saveTrack();
    m_armed = true;
}

void MapViewMediator::addImage()
{
    const QUrl source = StyleSheet::instance()->image(STYLE_NAME, QStringLiteral("map"));
    auto *picture = qobject_cast<MapPicture *>(m_map.data());
    if (picture) {
        picture->setSource(source);
        // The map takes its size from the picture itself.
        m_mapSize = picture->pictureSize();
    } else {
        m_mapSize = MapPicture::pictureSizeOf(source);
    }
    if (!m_mapSize.isValid())
        m_mapSize = QSizeF(0, 0);
    if (m_map)
        m_map->setSize(m_mapSize);
    if (m_mapContainer)
        m_mapContainer->setSize(m_mapSize);
    if (m_wayPointHolder)
        m_wayPointHolder->setSize(m_mapSize);
}

void MapViewMediator::handleMapLoad()
{
    // The order matters: markers must exist before they can be filtered by tour or scaled, and the
    // tour must be settled before the filter runs.
    addWayPoints();
    addConnectingLines();
    showOnlyTourWayPoints();
    setInitialScale();
    // Today's walk so far shows from the start; one of another day is cleared now.
    loadTrack();
    // Pinches arrive as two-finger touches, which the scroller takes itself.
}

QPointF MapViewMediator::mapPoint(double east, double north) const
{
    return m_pipeline.calibration().toPixel(east, north);
}

void MapViewMediator::addWayPoints()
{
    const auto *sites = facade() ? facade()->retrieveProxy<SitesVo>(SitesVo::NAME) : nullptr;
    // A marker's unit is one device pixel on screen: the profile's least target (44 pt, 48 dp)
    // in device pixels.
    const Platform *platform = device();
    const double touch = (platform ? platform->profile().minimumTouchTarget : 44) * densityFactor();
    if (sites && m_wayPointHolder) {
        for (SiteVo *site : sites->siteList()) {
            auto *wayPoint = new WayPoint(m_wayPointHolder);
            wayPoint->setStyleName(WayPoint::STYLE_NAME);
            wayPoint->setModel(site);
            wayPoint->setObjectName(site->locationId().value_or(QString()));
            site->setLocationPoint(mapPoint(site->east(), site->north()));
            wayPoint->setTouchSize(touch);
            wayPoint->draw();
            connect(wayPoint, &WayPoint::pressedByScreenReader, this, &MapViewMediator::gotoSite);
            m_fence.add(wayPoint);
        }
    }
    setAvatar();
}

void MapViewMediator::setAvatar()
{
    m_avatarRecord = std::make_unique<SiteVo>();
    m_avatarRecord->setLocationId(QStringLiteral("avatar"));
    m_avatarRecord->setTheme(WayPoint::AVATAR_THEME);
    if (m_wayPointHolder) {
        m_avatar = new WayPoint(m_wayPointHolder);
        m_avatar->setObjectName(QStringLiteral("avatar"));
        m_avatar->setStyleName(WayPoint::STYLE_NAME);
        m_avatar->setModel(m_avatarRecord.get());
        // Touches pass through the avatar to whatever lies beneath.
        m_avatar->setAcceptedMouseButtons(Qt::NoButton);
        m_avatar->setEnabled(false);
        m_avatar->draw();
        m_avatar->setVisible(false);
    }
    if (hasSensor()) {
        subscribeLocation();
        startWaiting();
    } else {
        m_frameTimer.start();
    }
}

void MapViewMediator::subscribeLocation()
{
    // A listener id of zero means not subscribed. Several paths ask for a subscription, and this
    // test keeps them from adding a second listener that would handle each fix twice.
    if (m_locationListener)
        return;
    m_locationListener = GeoLocationFinder::getInstance()->addListener(
        [this](const QGeoPositionInfo &update) { updateAvatarPosition(update); }, this);
}

void MapViewMediator::unsubscribeLocation()
{
    if (!m_locationListener)
        return;
    GeoLocationFinder::getInstance()->removeListener(m_locationListener);
    m_locationListener = 0;
}

// Shows the notice at once, then again at each interval until stopToastTimer() is called; a
// running interval starts afresh.
void MapViewMediator::startToastTimer()
{
    m_toastTimer.stop();
    m_toastTimer.start();
    showLocationToast();
}

void MapViewMediator::stopToastTimer()
{
    m_toastTimer.stop();
    // Once a fix has come, or the map is left, "waiting" no longer holds: a notice still
    // showing (three seconds on an iPhone) goes with the timer.
    if (Platform *platform = device(); platform && !m_toastText.isEmpty())
        platform->cancelToast(m_toastText);
    m_toastText.clear();
}

void MapViewMediator::showLocationToast()
{
    Platform *platform = device();
    if (!platform)
        return;
    const bool missing = GeoLocationFinder::getInstance()->isSourceMissing();
    const QString text = label(missing ? QStringLiteral("nolocationsource") : QStringLiteral("waitingforlocation"));
    const bool iphone = platform->profile().osDescription.contains(QLatin1String("iPhone"));
    // A notice of the other kind still showing goes first.
    if (!m_toastText.isEmpty() && m_toastText != text)
        platform->cancelToast(m_toastText);
    m_toastText = text.isEmpty() ? (missing ? NO_SOURCE_FALLBACK : WAITING_FALLBACK) : text;
    platform->showToast(m_toastText, iphone ? IPHONE_TOAST_MS : 0, Platform::ToastPosition::Top);
}

double MapViewMediator::devicePixelsPerMapPixel() const
{
    const double zoom = m_scroller ? m_scroller->contentScale() : 1.0;
    const QQuickWindow *w = m_scroller ? m_scroller->window() : nullptr;
    return zoom * (w ? w->effectiveDevicePixelRatio() : densityFactor());
}

void MapViewMediator::placeAvatar(QPointF point)
{
    if (!m_avatar || !m_avatarRecord)
        return;
    m_avatar->setVisible(true);
    m_avatarRecord->setLocationPoint(point);
    m_avatar->placeAtLocation();
    // The centre button comes with the first placement: a fix, or the simulation's stand-in.
    if (!m_avatarPlaced) {
        m_avatarPlaced = true;
        emit hasFixChanged();
    }
}

void MapViewMediator::showFix(const FixPipeline::Fix &fix)
{
    if (fix.movesRing)
        m_ring.place(fix.shownPoint, fix.shownRadius);
    if (fix.movesAvatar)
        placeAvatar(fix.shownPoint);
    // A fix that may lie hundreds of metres off marks no arrival and draws no track: the
    // visitor was not there.
    if (!fix.coarse)
        checkForSiteVisit();
    // Once per fix, after the check: the bar names the next site once this one counts as visited.
    m_nextSite.update(fix.latitude, fix.longitude);
}

void MapViewMediator::updateAvatarPosition(const QGeoPositionInfo &update)
{
    // A NaN latitude, or a position the coordinate set rejects (or that no calibration can
    // place), changes nothing: the avatar is not shown at a stale place and the waiting notice
    // goes on.
    const auto fix = m_pipeline.take(update, FixAge::now(), devicePixelsPerMapPixel());
    if (!fix)
        return;
    stopToastTimer();
    m_hasFix = true;
    checkStale();
    // One check when this fix grows old, not one a second: a phone at rest sleeps between fixes.
    const qint64 left = FixAge::STALE_AFTER_MS + 1 - (FixAge::now() - fix->timeMs);
    if (left > 0)
        m_staleTimer.start(TimeScale::ms(int(std::min<qint64>(left, FixAge::STALE_AFTER_MS + 1))));
    if (!fix->coarse)
        recordTrack(*fix);
    showFix(*fix);
}

std::optional<QGeoPositionInfo> MapViewMediator::freshLastFix() const
{
    // The location service kept running while the map was away: a fix of the last half minute
    // puts the avatar in place at once, as if it had just come.
    const QVariantMap &record = GeoLocationFinder::getInstance()->getGeoLocationValues();
    const double latitude = record.value(GeoLocationFinder::LATITUDE, qQNaN()).toDouble();
    const double longitude = record.value(GeoLocationFinder::LONGITUDE, qQNaN()).toDouble();
    const double stamp = record.value(GeoLocationFinder::TIMESTAMP, qQNaN()).toDouble();
    if (!hasSensor() || !std::isfinite(latitude) || !std::isfinite(longitude) || !std::isfinite(stamp))
        return std::nullopt;
    if (FixAge::isStale(record, qint64(stamp), FixAge::now()))
        return std::nullopt;
    QGeoPositionInfo update(QGeoCoordinate(latitude, longitude), QDateTime::fromMSecsSinceEpoch(qint64(stamp), Qt::UTC));
    const double accuracy = record.value(GeoLocationFinder::ACCURACY, qQNaN()).toDouble();
    if (std::isfinite(accuracy))
        update.setAttribute(QGeoPositionInfo::HorizontalAccuracy, accuracy);
    return update;
}

void MapViewMediator::startWaiting()
{
    // No "waiting" notice when a fresh fix is at hand: it is placed right after the layout.
    if (!freshLastFix())
        startToastTimer();
}

void MapViewMediator::placeFromLastFix()
{
    if (const auto fix = freshLastFix())
        updateAvatarPosition(*fix);
}

void MapViewMediator::randomizeAvatarPosition()
{
    const auto *sites = facade() ? facade()->retrieveProxy<SitesVo>(SitesVo::NAME) : nullptr;
    const QList<SiteVo *> list = sites ? sites->siteList() : QList<SiteVo *>();
    const qsizetype n = list.size();
    if (n == 0)
        return;
    const double r = drawUniform();
    const qsizetype i = std::max<qsizetype>(0, std::min<qsizetype>(n - 1, qsizetype(std::floor(r * n - 1))));
    const SiteVo *site = list.at(i);
    if (const auto fix = m_pipeline.take(site->lattitudeLeft(), site->longitudeTop(), qQNaN(), FixAge::now(),
                                         devicePixelsPerMapPixel()))
        showFix(*fix);
}

void MapViewMediator::fitToViewport()
{
    if (!m_scroller || !m_mapAdded || m_mapSize.isEmpty())
        return;
    const QSizeF size = m_scroller->size();
    const QSizeF old = m_viewportSize;
    if (size == old)
        return;
    if (old.isEmpty() || size.isEmpty()) {
        // The first real size: lay the map out for it.
        if (!size.isEmpty())
            setInitialScale();
        return;
    }
    m_viewportSize = size;
    // The point in the middle stays there; a map shown whole stays whole at the new fit.
    const double scale = m_scroller->contentScale();
    const QPointF middle = (QPointF(m_scroller->horizontalScrollPosition(), m_scroller->verticalScrollPosition())
                            + QPointF(old.width() / 2, old.height() / 2)) / scale;
    const double oldFit = m_minimumScale;
    const double fit = fitScale(size);
    m_minimumScale = fit;
    m_scroller->setMinimumScale(fit);
    const double next = std::abs(scale - oldFit) < 1e-9 || scale < fit ? fit : scale;
    m_scroller->setContentScale(next);
    scaleIcons(next);
    // Their clip follows the viewport.
    if (m_trackLine)
        m_trackLine->update();
    if (m_wayPointHolder)
        m_wayPointHolder->update();
    const QPointF scroll = MapCentring::scrollFor(middle, next, size, m_mapSize);
    m_scroller->setHorizontalScrollPosition(scroll.x());
    m_scroller->setVerticalScrollPosition(scroll.y());
}

double MapViewMediator::fitScale(QSizeF viewport) const
{
    return MapPicture::fitScale(viewport, m_mapSize);
}

void MapViewMediator::setInitialScale()
{
    if (!m_scroller || m_mapSize.isEmpty())
        return;
    m_viewportSize = m_scroller->size();
    const double fit = fitScale(m_scroller->size());
    m_minimumScale = fit;
    m_scroller->setMinimumScale(fit);

    const QString &tourId = m_data.tourId;
    const auto *tours = facade() ? facade()->retrieveProxy<ToursVo>(ToursVo::NAME) : nullptr;
    const MapInfoVo *window = !tourId.isEmpty() && tours ? tours->getMapZoomPropertiesByTour(tourId) : nullptr;
    if (!window) {
        m_scroller->setContentScale(fit);
        m_scroller->setHorizontalScrollPosition(0);
        m_scroller->setVerticalScrollPosition(0);
        scaleIcons(fit);
        return;
    }
    const double m = window->width() > window->height() ? window->width() : window->height();
    const double s = std::min(std::floor(m_scroller->width()) / m, std::floor(m_scroller->height()) / m);
    m_scroller->setContentScale(s);
    m_scroller->setHorizontalScrollPosition(0);
    m_scroller->setVerticalScrollPosition(0);
    const MapInfoVo zoom = *window;
    QPointer<ZoomableScroller> scroller = m_scroller;
    const double density = densityFactor();
    QMetaObject::invokeMethod(this, [scroller, zoom, s, density] {
        if (!scroller)
            return;
        const QQuickWindow *w = scroller->window();
        const double stageHeight = (w ? w->height() : scroller->height()) * density; // device pixels
        const double top = zoom.y() + zoom.height() / 2 - (stageHeight / 2) / (s * density);
        scroller->setHorizontalScrollPosition(zoom.x() * s);
        scroller->setVerticalScrollPosition(top * s);
        // Held inside the map, so that a window near an edge never shows beyond the picture.
        scroller->reset();
    }, Qt::QueuedConnection);
    scaleIcons(s);
}

QList<WayPoint *> MapViewMediator::wayPoints() const
{
    return wayPointsIn(m_wayPointHolder);
}

// The result includes the avatar, a child of the same holder, so callers that want sites alone
// have to skip it.
QList<WayPoint *> MapViewMediator::wayPointsIn(const QQuickItem *holder)
{
    QList<WayPoint *> list;
    if (holder)
        for (QQuickItem *child : holder->childItems())
            if (auto *w = qobject_cast<WayPoint *>(child))
                list.append(w);
    return list;
}

void MapViewMediator::showOnlyTourWayPoints()
{
    const TourVo *tour = tourNamed(m_currentTourId);
    for (WayPoint *w : wayPoints()) {
        if (w == m_avatar)
            continue;
        const bool shown = m_currentTourId.isEmpty() || (tour && tour->containsSite(w->objectName()));
        w->setVisible(shown);
        w->setEnabled(shown);
    }
    m_fence.refresh();
    m_nextSite.setTexts(nextSiteTexts());
    // On a tour's map the bar follows the tour's own order.
    QList<SiteVo *> order;
    const auto *sites = facade() ? facade()->retrieveProxy<SitesVo>(SitesVo::NAME) : nullptr;
    if (tour && sites)
        for (const QString &id : tour->sites())
            for (SiteVo *site : sites->siteList())
                if (site->locationId().value_or(QString()) == id) {
                    order.append(site);
                    break;
                }
    m_nextSite.setCandidates(shownSites(), order);
}

const TourVo *MapViewMediator::tourNamed(const QString &tourId) const
{
    const auto *tours = facade() ? facade()->retrieveProxy<ToursVo>(ToursVo::NAME) : nullptr;
    if (tours && !tourId.isEmpty())
        for (const TourVo *t : tours->toursList())
            if (t->tourId().value_or(QString()) == tourId)
                return t;
    return nullptr;
}

NextSiteModel::Texts MapViewMediator::nextSiteTexts() const
{
    NextSiteModel::Texts texts;
    // The chosen table's own number format, never the system's.
    texts.locale = DistanceText::localeNamed(label(QStringLiteral("numberLocale")));
    texts.allVisited = label(QStringLiteral("allSitesVisitedLabel"));
    texts.stop = label(QStringLiteral("tourStopLabel"));
    texts.stopSpoken = label(QStringLiteral("tourStopSpoken"));
    texts.spoken = label(QStringLiteral("nextSiteSpoken"));
    texts.metre = label(QStringLiteral("oneMetreSpoken"));
    texts.metres = label(QStringLiteral("metresSpoken"));
    texts.kilometres = label(QStringLiteral("kilometresSpoken"));
    for (const char *key : {"directionNorth", "directionNorthEast", "directionEast", "directionSouthEast",
                            "directionSouth", "directionSouthWest", "directionWest", "directionNorthWest"})
        texts.directions.append(label(QLatin1String(key)));
    return texts;
}

void MapViewMediator::addConnectingLines()
{
    const QString &tourId = m_data.tourId;
    auto clearOverlay = [this] {
        if (m_overlay) {
            m_overlay->setProperty("source", QUrl());
            m_overlay->setVisible(false);
        }
    };
    // No tour, or an unknown one: the whole park rather than a stale tour.
    const TourVo *tour = tourNamed(tourId);
    if (!tour) {
        if (!m_currentTourId.isEmpty()) {
            m_currentTourId.clear();
            setInitialScale();
        }
        clearOverlay();
        IndicatorManager::removeBusyIndicator();
        return;
    }
    if (tourId != m_currentTourId) {
        setInitialScale();
        clearOverlay();
        const QString name = tour->mapInfo().overlay().value_or(QString());
        const QUrl picture = name.isEmpty() ? QUrl() : StyleSheet::instance()->image(OVERLAY_STYLE, name);
        if (!picture.isEmpty() && m_overlay) {
            const StyleSheet *style = StyleSheet::instance();
            m_overlay->setX(style->getStyle(OVERLAY_STYLE, name + QStringLiteral("_x")).toDouble());
            m_overlay->setY(style->getStyle(OVERLAY_STYLE, name + QStringLiteral("_y")).toDouble());
            m_overlay->setProperty("source", picture);
            m_overlay->setVisible(true);
        }
    }
    m_currentTourId = tourId;
    IndicatorManager::removeBusyIndicator();
}

void MapViewMediator::reverseScaleIcons(const ZoomEvent &event)
{
    // Waits for the end of the zoom, so the markers are not all rescaled at every step of a pinch.
    if (event.phase() == ZoomEvent::PHASE_END)
        scaleIcons(event.scale());
}

void MapViewMediator::scaleIcons(double scale)
{
    if (!(scale > 0))
        return;
    const double k = 1 / (scale * densityFactor());
    if (m_trackLine)
        m_trackLine->setLineWidth(TRACK_WIDTH * k * (applicationDpi() / 160.0));
    for (WayPoint *w : wayPoints()) {
        w->setScale(w->isAvatar() ? k * (applicationDpi() / 160.0) : k);
        w->resetPosition();
    }
    // A fix left unshown for moving (or changing the ring) less than a pixel may be more than
    // one at the new scale.
    const auto &last = m_pipeline.last();
    if (last && m_avatar && m_avatar->isVisible()
        && (last->shownPoint != last->mapPoint || last->shownRadius != last->ringRadius)) {
        m_pipeline.markShown();
        placeAvatar(last->mapPoint);
        m_ring.place(last->mapPoint, last->ringRadius);
    }
}

SiteViewBody MapViewMediator::siteBody(SiteVo *site, bool visited) const
{
    return {site, m_data.tourId, m_data.rewardId, m_data.sites, visited, false};
}

void MapViewMediator::gotoSite(WayPoint *wayPoint)
{
    if (!wayPoint || wayPoint == m_avatar || !wayPoint->isVisible() || !wayPoint->model())
        return;
    SiteVo *site = wayPoint->model();
    sendNotification(ApplicationNotification::CHANGE_VIEW, QVariant::fromValue(siteBody(site, site->visited())),
                     ApplicationConst::VIEW_SITE);
}

void MapViewMediator::checkForSiteVisit()
{
    if (const auto &fix = m_pipeline.last())
        checkForSiteVisit(fix->mapPoint);
}

void MapViewMediator::checkForSiteVisit(QPointF at)
{
    const double radius = (m_scroller ? m_scroller->contentScale() : 1.0) * FENCE_DISTANCE;
    WayPoint *reached = m_fence.firstWithin(at, radius);
    if (!reached)
        return;
    // While the Where am I card is open the visitor may be reading it to a rescue service: the
    // arrival (prompt, vibration, sound) waits until the card is closed.
    if (m_whereAmI && m_whereAmI->isOpen()) {
        m_arrivalHeld = true;
        return;
    }
    m_currentWayPoint = reached;
    reached->model()->setVisited(true);
    // The tour's guidance goes on from the site visited last.
    reached->model()->setVisitedAt(FixAge::now());
    promptSiteVisitToUser();
    // The avatar stands still while the prompt is open.
    m_frameTimer.stop();
    unsubscribeLocation();
}

void MapViewMediator::whereAmIOpenChanged()
{
    if (!m_whereAmI || m_whereAmI->isOpen() || !m_arrivalHeld)
        return;
    m_arrivalHeld = false;
    checkForSiteVisit();
}

void MapViewMediator::promptSiteVisitToUser()
{
    if (Platform *platform = device()) {
        if (platform->has(DeviceProfile::Vibration))
            platform->vibrate(VIBRATION_MS);
        platform->playSound(StyleSheet::instance()->image(STYLE_NAME, QStringLiteral("sound")));
    }
    const SiteVo *site = m_currentWayPoint ? m_currentWayPoint->model() : nullptr;
    QPointer<MapViewMediator> self(this);
    PopUpUtil::getInstance()->showPopup(
        site ? site->heading().value_or(QString()) : QString(), label(QStringLiteral("siteEnterMessage")),
        [self](int button) {
            if (self)
                self->closePopUp(button);
        },
        {label(QStringLiteral("readMoreLabel")), label(QStringLiteral("closeLabel"))},
        // The back key closes the prompt as "Close" does, so tracking resumes.
        CLOSE_BUTTON);
}

void MapViewMediator::closePopUp(int button)
{
    if (button == CLOSE_BUTTON) {
        // The simulation is not resumed: on a sensorless device it would find the next site at once.
        if (hasSensor())
            subscribeLocation();
        return;
    }
    if (button == 1 && m_currentWayPoint && m_currentWayPoint->model()) {
        SiteViewBody body = siteBody(m_currentWayPoint->model(), true);
        // The page may read itself aloud ("Read aloud when I arrive").
        body.arrived = true;
        sendNotification(ApplicationNotification::CHANGE_VIEW, QVariant::fromValue(body), ApplicationConst::VIEW_SITE);
    }
}
