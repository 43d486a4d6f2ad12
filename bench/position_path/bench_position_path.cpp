// The map's own work on every position update, measured against one bare dec2utm call in the
// same run: the fix pipeline the map screen runs (two number texts, a coordinate set built from
// them with one UTM conversion inside, the calibration mapping, the ring's radius, the move
// test), the avatar's placement and the visit check over every site's marker. The model,
// calibration and markers are the app's own, built from the content. Prints the ratio of the
// two. A guard against a slower path; what a fix costs the whole app is bench/fix_cost.

#include "app/gps/MapCalibration.h"
#include "app/gps/UTM.h"
#include "app/ApplicationFacade.h"
#include "app/component/MapPicture.h"
#include "app/ApplicationNotification.h"
#include "app/component/SiteFence.h"
#include "app/component/WayPoint.h"
#include "app/model/proxy/SitesVo.h"
#include "app/model/vo/MapCoordinateInfoVo.h"
#include "app/view/MapViewMediator.h"
#include "app/model/LanguageChoiceBody.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QQuickItem>

#include "RatioReporter.h"
#include "app/model/FixPipeline.h"
#include "app/model/NextSiteModel.h"

#include <benchmark/benchmark.h>

#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

struct Position
{
    double lat;
    double lon;
};

// The map as the map screen builds it: the calibration from the content's corners and the map
// picture's size, one marker per site placed from its stored metres, and the avatar last.
struct ParkMap
{
    FixPipeline pipeline;
    QQuickItem holder;
    SiteVo avatarRecord;
    WayPoint *avatar = nullptr;
    SiteFence fence;
    double scale = 0.3; // about the whole-park fit: the smallest visit radius
    QRectF parkDegrees; // the calibrated area, latitude × longitude

    ParkMap()
    {
        ApplicationFacade::getInstance()->sendNotification(
            ApplicationNotification::SET_LANGUAGE, QVariant::fromValue(LanguageChoiceBody{QStringLiteral("english")}));
        Facade *hub = ApplicationFacade::getInstance();
        const auto *corners = hub->retrieveProxy<MapCoordinateInfoVo>(MapCoordinateInfoVo::NAME);
        const QSizeF mapSize = MapPicture::pictureSizeOf(QUrl(QStringLiteral("qrc:/assets/map/park_map@2x.png")));
        const CoordinateVo &nw = *corners->bottomLeft();
        const CoordinateVo &se = *corners->topRight();
        const MapCalibration calibration = MapCalibration::forMap(mapSize.width(), mapSize.height(),
                                                                  QPointF(nw.east(), nw.north()), QPointF(se.east(), se.north()));
        pipeline.setCalibration(calibration);
        parkDegrees = QRectF(QPointF(se.latitude(), nw.longitude()), QPointF(nw.latitude(), se.longitude()));
        for (SiteVo *site : hub->retrieveProxy<SitesVo>(SitesVo::NAME)->siteList()) {
            auto *w = new WayPoint(&holder);
            w->setModel(site);
            site->setLocationPoint(calibration.toPixel(site->east(), site->north()));
            w->draw();
            fence.add(w);
        }
        avatarRecord.setTheme(WayPoint::AVATAR_THEME);
        avatar = new WayPoint(&holder);
        avatar->setModel(&avatarRecord);
        avatar->draw();
    }
};

ParkMap &parkMap()
{
    static ParkMap map;
    return map;
}

// Positions inside the park, as a location service delivers them (full doubles).
const std::vector<Position> &positions()
{
    static const std::vector<Position> all = [] {
        const QRectF park = parkMap().parkDegrees;
        std::mt19937_64 rng(42);
        std::uniform_real_distribution<double> lat(park.left(), park.right());
        std::uniform_real_distribution<double> lon(park.top(), park.bottom());
        std::vector<Position> v;
        for (int i = 0; i < 256; ++i)
            v.push_back({lat(rng), lon(rng)});
        return v;
    }();
    return all;
}

void BM_Dec2utm(benchmark::State &state)
{
    const auto &ps = positions();
    std::size_t i = 0;
    for (auto _ : state) {
        const Position &p = ps[i++ & 255];
        UTM::Position utm = UTM::dec2utm(p.lat, p.lon);
        benchmark::DoNotOptimize(utm);
    }
}
BENCHMARK(BM_Dec2utm);

void BM_PositionPath(benchmark::State &state)
{
    const auto &ps = positions();
    ParkMap &map = parkMap();
    std::size_t i = 0;
    for (auto _ : state) {
        const Position &p = ps[i++ & 255];
        // As the map screen takes a fix (MapViewMediator::updateAvatarPosition and showFix).
        const auto fix = map.pipeline.take(p.lat, p.lon, 5.0, 0, map.scale * 2);
        if (fix->movesAvatar) {
            map.avatarRecord.setLocationPoint(fix->shownPoint);
            map.avatar->placeAtLocation();
        }
        WayPoint *reached = map.fence.firstWithin(fix->mapPoint, map.scale * MapViewMediator::FENCE_DISTANCE);
        benchmark::DoNotOptimize(reached);
    }
}
BENCHMARK(BM_PositionPath);

// What the trail adds to an update beside it: the nearest unvisited site of all and its text.
void BM_NextSite(benchmark::State &state)
{
    const auto &ps = positions();
    parkMap();
    NextSiteModel next;
    NextSiteModel::Texts texts;
    texts.locale = QLocale(QStringLiteral("en_GB"));
    texts.allVisited = QStringLiteral("All visited");
    next.setTexts(texts);
    next.setCandidates(ApplicationFacade::getInstance()->retrieveProxy<SitesVo>(SitesVo::NAME)->siteList());
    std::size_t i = 0;
    for (auto _ : state) {
        const Position &p = ps[i++ & 255];
        next.update(p.lat, p.lon);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_NextSite);

} // namespace

int main(int argc, char **argv)
{
    // The markers are Qt Quick items; they need an application, not a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    parkMap();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(RatioReporter::Cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto path = reporter.perIteration.find("BM_PositionPath");
    const auto base = reporter.perIteration.find("BM_Dec2utm");
    if (path == reporter.perIteration.end() || base == reporter.perIteration.end() || base->second <= 0) {
        std::printf("position path / dec2utm ratio: not measured (both benchmarks must run)\n");
        return 0;
    }
    std::printf("position path / dec2utm ratio: %.2f (path %.1f ns, dec2utm %.1f ns; a guard, was <= 5)\n",
                path->second / base->second, path->second * 1e9, base->second * 1e9);
    const auto next = reporter.perIteration.find("BM_NextSite");
    if (next != reporter.perIteration.end())
        std::printf("the trail's next-site bar per update / dec2utm: %.2f (%.1f ns)\n", next->second / base->second,
                    next->second * 1e9);
    return 0;
}
