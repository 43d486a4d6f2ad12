#pragma once

#include "ScreenMediator.h"
#include "app/component/AccuracyRing.h"
#include "app/component/SiteFence.h"
#include "app/component/WayPoint.h"
#include "app/component/WayPointLayer.h"
#include "app/gps/MapCalibration.h"
#include "app/model/FixPipeline.h"
#include "app/model/MapViewBody.h"
#include "app/model/NextSiteModel.h"
#include "app/model/SiteViewBody.h"
#include "app/model/TrackFile.h"
#include "app/model/TrailTrack.h"
#include "app/model/vo/SiteVo.h"
#include "app/view/ViewCatalog.h"
#include "lib/scroller/ZoomEvent.h"
#include "lib/util/GeoLocationFinder.h"

#include <QGeoPositionInfo>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class SiteVo;
class TourVo;
class WayPoint;
class ZoomableScroller;
class GroupContainer;
class TrackLine;
class WhereAmICard;

// The map screen's mediator. It lives, with its view, to the end of the run once made.
//
// At the first activation it lays out the park map, one waypoint per site and the avatar, and
// fits the map to the screen; on every activation it lays the chosen tour's overlay (or none),
// shows only that tour's waypoints and starts following the visitor: the location service's
// updates where the device has a sensor, else a position simulation on every frame tick. Each
// placement of the avatar is followed by the visit check: the first visible, unvisited site
// within FENCE_DISTANCE × the map's scale map pixels is marked visited, the phone buzzes and
// chimes, and a prompt offers the site's page.
class MapViewMediator : public ScreenMediator
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the map screen")
    // The latest request's body while the screen exists; the view command sets it.
    Q_PROPERTY(QVariant body READ body WRITE setBody)
    Q_PROPERTY(bool mapAdded READ mapAdded NOTIFY mapAddedChanged)
    // On the trail: the bar naming the next site, and the centre button once a fix has come.
    Q_PROPERTY(NextSiteModel *nextSite READ nextSite CONSTANT)
    Q_PROPERTY(bool hasFix READ hasFix NOTIFY hasFixChanged)
    Q_PROPERTY(QString centreLabel READ centreLabel NOTIFY hasFixChanged)
    // What a screen reader calls the map picture: the language's word, not the view's title.
    Q_PROPERTY(QString mapLabel READ mapLabel CONSTANT)
public:
    static inline const QString NAME = QLatin1String(ViewCatalog::MAP.mediator);
    static inline const QString TOOLBAR_BUTTON = QStringLiteral("mapLabel");
    static inline const QString STYLE_NAME = QStringLiteral(".mapView");
    static inline const QString OVERLAY_STYLE = QStringLiteral(".mapOverlay");
    static inline const QString WAITING_FALLBACK = QStringLiteral("Waiting...");
    static inline const QString NO_SOURCE_FALLBACK = QStringLiteral("No position source");
    static constexpr double MAP_LEFT = MapCalibration::MAP_LEFT;
    static constexpr double MAP_TOP = MapCalibration::MAP_TOP;
    static constexpr double EXTRA_WIDTH = MapCalibration::EXTRA_WIDTH;
    static constexpr double EXTRA_HEIGHT = MapCalibration::EXTRA_HEIGHT;
    static constexpr double FENCE_DISTANCE = 3;
    static constexpr int TOAST_INTERVAL_MS = 6000;
    static constexpr int IPHONE_TOAST_MS = 3000;
    static constexpr int VIBRATION_MS = 2000;
    static constexpr int FRAME_MS = 16;
    static constexpr int CLOSE_BUTTON = 2; // of the arrival prompt
    static constexpr double COARSE_ACCURACY = FixPipeline::COARSE_ACCURACY;
    static constexpr double TRACK_WIDTH = 4; // on screen, at 160 DPI

    explicit MapViewMediator(QQuickItem *view);
    ~MapViewMediator() override;

    void onRegister() override;

    QVariant body() const { return m_body; }
    void setBody(const QVariant &body) { m_body = body; }
    bool mapAdded() const { return m_mapAdded; }

    // The screen's life.
    void applyMapSource();
    void destroy();
    void handleMapLoad();
    void setAvatar();
    void updateAvatarPosition(const QGeoPositionInfo &update);
    void randomizeAvatarPosition();
    void startToastTimer();
    void stopToastTimer();
    void showLocationToast();
    void setInitialScale();
    // A new size of the map's area (a window resized, a phone turned): the fit scale and the
    // scroll limits follow, and the point in the middle stays in the middle.
    void fitToViewport();
    // Waypoints and the overlay.
    void addWayPoints();
    void showOnlyTourWayPoints();
    void addConnectingLines();
    void reverseScaleIcons(const ZoomEvent &event);
    void scaleIcons(double scale);
    void gotoSite(WayPoint *wayPoint);
    // Arrival at a site: the check at the last fix's map point, or at a given one.
    void checkForSiteVisit();
    void checkForSiteVisit(QPointF at);
    void promptSiteVisitToUser();
    // A held arrival is made once the Where am I card closes.
    void whereAmIOpenChanged();
    void closePopUp(int button);

    // The calibration mapping from UTM metres to map pixels; NaN without a usable calibration.
    QPointF mapPoint(double east, double north) const;
    double minimumScale() const { return m_minimumScale; }
    WayPoint *avatar() const { return m_avatar; }
    WayPoint *currentWayPoint() const { return m_currentWayPoint; }
    QList<WayPoint *> wayPoints() const;
    WayPointLayer *wayPointLayer() const { return m_wayPointHolder; }
    // The markers in a holder, in order (the sites in list order, then the avatar).
    static QList<WayPoint *> wayPointsIn(const QQuickItem *holder);
    QString currentTourId() const { return m_currentTourId; }
    bool tracking() const { return m_locationListener != 0; }
    bool simulating() const { return m_frameTimer.isActive(); }
    bool toastTimerRunning() const { return m_toastTimer.isActive(); }
    QSizeF mapSize() const { return m_mapSize; }

    // On the trail.
    NextSiteModel *nextSite() { return &m_nextSite; }
    // Whether the avatar has been placed: by a fix, or by the simulation where there is no sensor.
    bool hasFix() const { return m_avatarPlaced; }
    bool stale() const { return m_stale; }
    QString centreLabel() const { return label(QStringLiteral("centreOnPositionLabel")); }
    QString mapLabel() const { return label(QStringLiteral("mapLabel")); }
    // Scrolls so that the avatar is in the middle, keeping the scale; nothing before a fix.
    Q_INVOKABLE void centreOnAvatar();
    const TrailTrack &track() const { return m_track; }
    TrackLine *trackLine() const;
    QQuickItem *accuracyRing() const { return m_ring.item(); }
    // Greys the avatar when the last fix has grown old.
    void checkStale();
    // Hands the track file to the writer now, when it has changed.
    void saveTrack();

    // The last fix as the map worked it out.
    const FixPipeline &fixPipeline() const { return m_pipeline; }

    // Where the simulation draws its uniform numbers in [0, 1); tests put their own in.
    static void setRandomSource(std::function<double()> source);

signals:
    void mapAddedChanged();
    void hasFixChanged();

private:
    void activated() override;
    void onViewAction(const MediatedEvent &event);
    void addImage();
    bool hasSensor() const;
    void subscribeLocation();
    void unsubscribeLocation();
    // Shows the fix: the avatar and ring where it moves them, the track, the visit check unless
    // the fix is too coarse for an arrival, then the next-site bar.
    void showFix(const FixPipeline::Fix &fix);
    void placeAvatar(QPointF point);
    // The map's scale on screen: device pixels per map pixel.
    double devicePixelsPerMapPixel() const;
    void placeFromLastFix();
    // The location service's last fix when it is younger than the stale limit.
    std::optional<QGeoPositionInfo> freshLastFix() const;
    void startWaiting();
    SiteViewBody siteBody(SiteVo *site, bool visited) const;
    double densityFactor() const;
    int applicationDpi() const;
    void loadTrack();
    void recordTrack(const FixPipeline::Fix &fix);
    QList<SiteVo *> shownSites() const;
    // The tour of that id; nullptr for none or an unknown one.
    const TourVo *tourNamed(const QString &tourId) const;
    NextSiteModel::Texts nextSiteTexts() const;
    double fitScale(QSizeF viewport) const;

    QPointer<ZoomableScroller> m_scroller;
    QPointer<GroupContainer> m_mapContainer;
    QPointer<QQuickItem> m_map;
    QPointer<QQuickItem> m_overlay;
    QPointer<WayPointLayer> m_wayPointHolder;

    QVariant m_body;
    MapViewBody m_data; // the screen's data: the whole park, or one tour
    FixPipeline m_pipeline;
    QSizeF m_mapSize;
    double m_minimumScale = 0;
    QSizeF m_viewportSize; // the scroller's size the scale was last fitted to
    bool m_mapAdded = false;
    bool m_armed = true; // applyMapSource runs at the next activation
    QString m_currentTourId;
    std::unique_ptr<SiteVo> m_avatarRecord;
    QPointer<WayPoint> m_avatar;
    QPointer<WayPoint> m_currentWayPoint;
    QPointer<WhereAmICard> m_whereAmI;
    // An arrival came while the Where am I card was open; it is made when the card closes.
    bool m_arrivalHeld = false;
    SiteFence m_fence; // the site markers as the visit check reads them
    QTimer m_toastTimer;
    QString m_toastText; // the waiting notice last shown, taken back when the timer stops
    QTimer m_frameTimer;
    GeoLocationFinder::ListenerId m_locationListener = 0;

    NextSiteModel m_nextSite;
    AccuracyRing m_ring;
    QPointer<TrackLine> m_trackLine;
    TrailTrack m_track;
    TrackFile m_trackFile{m_track};
    bool m_trackLoaded = false;
    QTimer m_staleTimer;
    bool m_hasFix = false; // a fix from the location service has come
    bool m_avatarPlaced = false;
    bool m_stale = false;
};
