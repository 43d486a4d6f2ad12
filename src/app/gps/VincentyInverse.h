#pragma once

#include "app/gps/GeodesicDistance.h"

// Vincenty's inverse formula on WGS 84: the distance in metres between two points given
// in decimal degrees, with the forward azimuth (from the first point) and the reverse
// azimuth (from the second point back to the first).
//
// - The iteration on the longitude on the auxiliary sphere stops at MAX_ITERATIONS passes.
//   Nearly antipodal points can fail to converge; the result then has converged = false
//   and NaN distance and azimuths rather than a number that looks right.
// - Coincident points (zero angular distance) give 0, 0, 0.
// - Both points on the equator: the geodesic runs along the equator (cos² alpha is 0), so
//   the cos 2 sigma_m term is taken as 0 instead of dividing by zero.
class VincentyInverse
{
public:
    static constexpr int MAX_ITERATIONS = 200;
    static constexpr double DEG_TO_RAD = 0.0174532925199433;
    static constexpr double EQUATORIAL_RADIUS = 6378137.0;
    static constexpr double INVERSE_FLATTENING = 298.257223563;
    static constexpr double CONVERGENCE = 5.e-14;

    // Distance in metres.
    static GeodesicDistance solve(double lat1, double lon1, double lat2, double lon2);
};
