#pragma once

// Sweden's national grid, SWEREF 99 TM: transverse Mercator on GRS 80 with the central meridian
// at 15° E, scale 0.9996 on it, false easting 500 000 m and no false northing, worked by the
// same series as the UTM conversions. What a Swedish rescue service reads off its maps.
class Sweref99TM
{
public:
    static constexpr double CENTRAL_MERIDIAN = 15.0; // degrees east
    static constexpr double SCALE = 0.9996;
    static constexpr double FALSE_EASTING = 500000.0;

    struct GridPoint
    {
        double northing = 0; // metres
        double easting = 0;  // metres
    };
    struct Geodetic
    {
        double latitude = 0;  // degrees
        double longitude = 0; // degrees
    };

    // Latitude and longitude in degrees (SWEREF 99, which agrees with WGS 84 to well under a
    // metre) to the grid; NaN in, NaN out.
    static GridPoint fromLatLon(double latitude, double longitude);
    // The way back: within a millimetre up to 6° from the meridian, 1.7 cm off at Sweden's
    // eastern edge (9° from it).
    static Geodetic toLatLon(double northing, double easting);
};
