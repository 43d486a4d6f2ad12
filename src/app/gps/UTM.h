#pragma once

#include <QString>

#include <array>

// Geodetic latitude/longitude on WGS 84 to Universal Transverse Mercator metres and
// back, by the Transverse Mercator series in powers of the longitude difference.
// Stateless: every operation is static; instances exist only for callers that keep one.
class UTM
{
public:
    static constexpr double pi = 3.141592653589793;
    static constexpr double sm_a = 6378137.0;
    static constexpr double sm_b = 6356752.314;
    static constexpr double UTMScaleFactor = 0.9996;
    static constexpr double FALSE_EASTING = 500000.0;
    static constexpr double FALSE_NORTHING = 10000000.0;

    // An ellipsoid by its equatorial and polar radii, metres.
    struct Ellipsoid
    {
        double a;
        double b;
    };
    static constexpr Ellipsoid WGS84{sm_a, sm_b};
    // GRS 80 (SWEREF 99's): a = 6378137 m, flattening 1 / 298.257222101.
    static constexpr Ellipsoid GRS80{6378137.0, 6378137.0 * (1.0 - 1.0 / 298.257222101)};

    // Output pair filled in place: x (easting) first, y (northing) second; or
    // latitude first, longitude second for the inverse operations.
    using Pair = std::array<double, 2>;

    struct Position
    {
        int zone = 0;
        QChar hemisphere;   // 'N' or 'S'
        double easting = 0;
        double northing = 0;
    };

    struct DMS
    {
        double d = 0;
        double m = 0;
        double s = 0;
    };

    static double DegToRad(double degrees);
    static double RadToDeg(double radians);
    static double ArcLengthOfMeridian(double phi);
    static double UTMCentralMeridian(int zone);
    static double FootpointLatitude(double y);
    static void MapLatLonToXY(double phi, double lambda, double lambda0, Pair &xy);
    static void MapXYToLatLon(double x, double y, double lambda0, Pair &philambda);
    // The same series on another ellipsoid (the ones above without a parameter are WGS 84's).
    static void MapLatLonToXY(double phi, double lambda, double lambda0, Pair &xy, const Ellipsoid &ellipsoid);
    static void MapXYToLatLon(double x, double y, double lambda0, Pair &philambda, const Ellipsoid &ellipsoid);
    static int LatLonToUTMXY(double lat, double lon, int zone, Pair &xy);
    static void UTMXYToLatLon(double x, double y, int zone, bool southhemi, Pair &latlon);

    // Zone from the longitude alone (no special zones, no clamping): 180 gives zone 61.
    static Position dec2utm(double lat, double lon);
    static DMS dec2dms(double v);

    // Pads with leading "0" up to width; never shortens. Numbers use the shortest number text.
    static QString lz(const QString &value, int width);
    static QString lz(double value, int width);
};
