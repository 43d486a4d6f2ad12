#include "NearestSite.h"

#include "app/gps/VincentyInverse.h"
#include "app/model/vo/SiteVo.h"

#include <cmath>

NearestSite::Choice NearestSite::find(double latitude, double longitude, const QList<SiteVo *> &candidates)
{
    Choice best;
    if (!std::isfinite(latitude) || !std::isfinite(longitude))
        return best;
    for (int i = 0; i < candidates.size(); ++i) {
        const SiteVo *site = candidates.at(i);
        if (!site || site->visited())
            continue;
        // The site's point is its upper-left corner's latitude and longitude, as on the map.
        const double lat = site->lattitudeLeft();
        const double lon = site->longitudeTop();
        if (!std::isfinite(lat) || !std::isfinite(lon))
            continue;
        const GeodesicDistance d = VincentyInverse::solve(latitude, longitude, lat, lon);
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
