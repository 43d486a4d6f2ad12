#pragma once

// A distance along the ellipsoid with the azimuths at both ends, in degrees from 0 up to
// 360. `converged` is false when the iteration gave up (nearly antipodal points); the
// three numbers are NaN then.
struct GeodesicDistance
{
    double distance = 0;
    double forward = 0;
    double reverse = 0;
    bool converged = true;
};
