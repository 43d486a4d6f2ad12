/*
 * Solves the inverse geodesic problem by repeated refinement. Latitudes are first moved to an
 * auxiliary sphere, then the loop adjusts the longitude difference there until two passes agree.
 * The last pass's angles give the ellipsoidal distance through a series correction, and both
 * azimuths. No state is kept between calls.
 */
#include "app/gps/VincentyInverse.h"

#include <cmath>
#include <limits>

GeodesicDistance VincentyInverse::solve(double lat1, double lon1, double lat2, double lon2)
{
    const double a = EQUATORIAL_RADIUS;
    const double f = 1.0 / INVERSE_FLATTENING;
    const double b = a * (1.0 - f);

    const double phi1 = lat1 * DEG_TO_RAD;
    const double phi2 = lat2 * DEG_TO_RAD;
    // At a pole tan() of the latitude is meaningless; the reduced latitude is the latitude.
    const double U1 = std::fabs(lat1) >= 90.0 ? phi1 : std::atan((1.0 - f) * std::tan(phi1));
    const double U2 = std::fabs(lat2) >= 90.0 ? phi2 : std::atan((1.0 - f) * std::tan(phi2));
    // Not wrapped: 179 to -179 gives -358 degrees, which acts as 2 because lambda enters the
    // geometry only through its sine and cosine.
    const double L = (lon2 - lon1) * DEG_TO_RAD;

    const double sinU1 = std::sin(U1), cosU1 = std::cos(U1);
    const double sinU2 = std::sin(U2), cosU2 = std::cos(U2);

    double lambda = L;
    // Declared outside the loop because the distance and azimuth formulas read the final pass's
    // values.
    double sinLambda = 0, cosLambda = 0;
    double sinSigma = 0, cosSigma = 0, sigma = 0;
    double cosSqAlpha = 0, cos2SigmaM = 0;
    bool converged = false;

    for (int pass = 0; pass < MAX_ITERATIONS; ++pass) {
        sinLambda = std::sin(lambda);
        cosLambda = std::cos(lambda);
        const double p = cosU2 * sinLambda;
        const double q = cosU1 * sinU2 - sinU1 * cosU2 * cosLambda;
        sinSigma = std::sqrt(p * p + q * q);
        // Must come before the division by sinSigma below.
        if (sinSigma == 0.0)
            return {0.0, 0.0, 0.0, true}; // the same point
        cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosLambda;
        // atan2 keeps its precision for very small and nearly opposite angles, where an arc cosine
        // would lose digits.
        sigma = std::atan2(sinSigma, cosSigma);
        const double sinAlpha = cosU1 * cosU2 * sinLambda / sinSigma;
        cosSqAlpha = 1.0 - sinAlpha * sinAlpha;
        cos2SigmaM = cosSqAlpha != 0.0 ? cosSigma - 2.0 * sinU1 * sinU2 / cosSqAlpha : 0.0;
        const double C = f / 16.0 * cosSqAlpha * (4.0 + f * (4.0 - 3.0 * cosSqAlpha));
        const double lambdaP = lambda;
        lambda = L
            + (1.0 - C) * f * sinAlpha
                * (sigma
                   + C * sinSigma * (cos2SigmaM + C * cosSigma * (-1.0 + 2.0 * cos2SigmaM * cos2SigmaM)));
        // NaN input fails this comparison on every pass, so it ends as not converged.
        if (std::fabs(lambdaP - lambda) <= CONVERGENCE) {
            converged = true;
            break;
        }
    }

    if (!converged) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan, nan, false};
    }

    // Along the equator uSq is 0, so A is 1, B is 0 and the distance is b * sigma: about 111319.5
    // m for one degree.
    const double uSq = cosSqAlpha * (a * a - b * b) / (b * b);
    const double A = 1.0 + uSq / 16384.0 * (4096.0 + uSq * (-768.0 + uSq * (320.0 - 175.0 * uSq)));
    const double B = uSq / 1024.0 * (256.0 + uSq * (-128.0 + uSq * (74.0 - 47.0 * uSq)));
    const double deltaSigma = B * sinSigma
        * (cos2SigmaM
           + B / 4.0
               * (cosSigma * (-1.0 + 2.0 * cos2SigmaM * cos2SigmaM)
                  - B / 6.0 * cos2SigmaM * (-3.0 + 4.0 * sinSigma * sinSigma)
                      * (-3.0 + 4.0 * cos2SigmaM * cos2SigmaM)));
    const double s = b * A * (sigma - deltaSigma);

    // Azimuths from the same pass as sigma, so the three agree with each other.
    const double toDegrees = 180.0 / 3.141592653589793;
    const double alpha1 =
        std::atan2(cosU2 * sinLambda, cosU1 * sinU2 - sinU1 * cosU2 * cosLambda) * toDegrees;
    const double alpha2 =
        std::atan2(cosU1 * sinLambda, -sinU1 * cosU2 + cosU1 * sinU2 * cosLambda) * toDegrees;

    GeodesicDistance result;
    result.distance = s;
    result.forward = std::fmod(alpha1 + 360.0, 360.0);
    // alpha2 points onward at the second point, so half a turn faces it back: going east on the
    // equator, 90 becomes 270.
    result.reverse = std::fmod(alpha2 + 180.0, 360.0);
    return result;
}
