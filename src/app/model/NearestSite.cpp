#include "NearestSite.h"

#include "app/gps/VincentyInverse.h"
#include "app/model/vo/SiteVo.h"

#include <cmath>
#include <vector>

namespace {
constexpr double kDegree = M_PI / 180.0;
constexpr double kMeanRadius = 6371008.8; // metres

// The flat-earth distance over a small area, on the mean sphere: within a few tenths of a per
// cent of the geodesic one (the ellipsoid's flattening is a third of one), far cheaper.
double roughMetres(double lat1, double lon1, double lat2, double lon2)
{
    const double x = (lon2 - lon1) * kDegree * std::cos((lat1 + lat2) / 2 * kDegree);
    const double y = (lat2 - lat1) * kDegree;
    return kMeanRadius * std::sqrt(x * x + y * y);
}

// How far the rough distance may stray from the geodesic one, as a share of it, with room:
// a site is a contender when its rough distance is within this of the roughly nearest.
constexpr double kRoughError = 0.01;
constexpr double kSlackMetres = 1.0;
} // namespace

NearestSite::Choice NearestSite::find(double latitude, double longitude, const QList<SiteVo *> &candidates)
{
    Choice best;
    if (!std::isfinite(latitude) || !std::isfinite(longitude))
        return best;
    // The geodesic distance is exact but costly, and this runs on every position update: it is
    // worked out only for the sites that the rough distance cannot rule out.
    std::vector<double> rough(candidates.size(), -1);
    double nearestRough = INFINITY;
    for (int i = 0; i < candidates.size(); ++i) {
        const SiteVo *site = candidates.at(i);
        if (!site || site->visited())
            continue;
        // The site's point is its upper-left corner's latitude and longitude, as on the map.
        const double lat = site->lattitudeLeft();
        const double lon = site->longitudeTop();
        if (!std::isfinite(lat) || !std::isfinite(lon))
            continue;
        rough[i] = roughMetres(latitude, longitude, lat, lon);
        nearestRough = std::min(nearestRough, rough[i]);
    }
    const double reach = nearestRough * (1 + kRoughError) / (1 - kRoughError) + kSlackMetres;
    for (int i = 0; i < candidates.size(); ++i) {
        if (rough[i] < 0 || rough[i] > reach)
            continue;
        const SiteVo *site = candidates.at(i);
        const GeodesicDistance d = VincentyInverse::solve(latitude, longitude, site->lattitudeLeft(), site->longitudeTop());
        if (!d.converged || !std::isfinite(d.distance))
            continue;
        // Strictly nearer only: a tie keeps the earlier site.
        if (best.index < 0 || d.distance < best.metres) {
            best.index = i;
            best.metres = d.distance;
            best.bearing = d.distance > 0 ? std::fmod(d.forward, 360.0) : 0.0;
        }
    }
    return best;
}
