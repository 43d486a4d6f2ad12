/*
 * Projects latitude and longitude to transverse Mercator plane coordinates and back, with
 * truncated power series in the distance from a central meridian. The Map functions take and give
 * radians and work unscaled, measured from that meridian and the equator; the UTM functions wrap
 * them with the zone's meridian, the scale factor and the false origins. dec2utm starts from
 * degrees and picks the zone itself. Both directions draw on the same derived quantities of the
 * ellipsoid, and small helpers split degrees and pad numbers for display.
 */
#include "app/gps/UTM.h"

#include "app/gps/NumberText.h"

#include <cmath>

namespace {

// The series' quantities of one ellipsoid. They are plain arithmetic on the two radii, so
// evaluating them once at compile time gives the same doubles as evaluating them per call.
struct Series
{
    // n is (a - b) / (a + b) with its powers, alpha the factor between an angle and the meridian
    // arc, ep2 the second eccentricity squared.
    double a, b, n, n2, n3, n4, n5, alpha, ep2;
};

constexpr Series seriesOf(double a, double b)
{
    const double n = (a - b) / (a + b);
    const double n2 = n * n;
    const double n3 = n2 * n;
    const double n4 = n3 * n;
    const double n5 = n4 * n;
    return {a, b, n, n2, n3, n4, n5, ((a + b) / 2.0) * (1.0 + n2 / 4.0 + n4 / 64.0), (a * a - b * b) / (b * b)};
}

constexpr Series WGS84_SERIES = seriesOf(UTM::WGS84.a, UTM::WGS84.b);
constexpr Series GRS80_SERIES = seriesOf(UTM::GRS80.a, UTM::GRS80.b);

// The radii are compared exactly, so an ellipsoid differing in the last bit gets its own series.
const Series &seriesFor(const UTM::Ellipsoid &e)
{
    if (e.a == UTM::WGS84.a && e.b == UTM::WGS84.b)
        return WGS84_SERIES;
    if (e.a == UTM::GRS80.a && e.b == UTM::GRS80.b)
        return GRS80_SERIES;
    // One slot per thread: the returned reference holds only until the same thread asks for
    // another ellipsoid that is not built in.
    thread_local Series other{};
    other = seriesOf(e.a, e.b);
    return other;
}

// Distance along the meridian from the equator to phi. All terms are odd in phi, so southern
// latitudes give negative lengths, which LatLonToUTMXY relies on.
double arcLengthOfMeridian(double phi, const Series &s)
{
    const double n = s.n, n2 = s.n2, n3 = s.n3, n4 = s.n4, n5 = s.n5;
    const double beta = -3.0 * n / 2.0 + 9.0 * n3 / 16.0 - 3.0 * n5 / 32.0;
    const double gamma = 15.0 * n2 / 16.0 - 15.0 * n4 / 32.0;
    const double delta = -35.0 * n3 / 48.0 + 105.0 * n5 / 256.0;
    const double epsilon = 315.0 * n4 / 512.0;
    return s.alpha
        * (phi + beta * std::sin(2.0 * phi) + gamma * std::sin(4.0 * phi)
           + delta * std::sin(6.0 * phi) + epsilon * std::sin(8.0 * phi));
}

// The reverse of arcLengthOfMeridian: the latitude whose arc is y. y / alpha is the first
// approximation, and the sine terms correct it.
double footpointLatitude(double y, const Series &s)
{
    const double n = s.n, n2 = s.n2, n3 = s.n3, n4 = s.n4, n5 = s.n5;
    const double y_ = y / s.alpha;
    const double beta = 3.0 * n / 2.0 - 27.0 * n3 / 32.0 + 269.0 * n5 / 512.0;
    const double gamma = 21.0 * n2 / 16.0 - 55.0 * n4 / 32.0;
    const double delta = 151.0 * n3 / 96.0 - 417.0 * n5 / 128.0;
    const double epsilon = 1097.0 * n4 / 512.0;
    return y_ + beta * std::sin(2.0 * y_) + gamma * std::sin(4.0 * y_) + delta * std::sin(6.0 * y_)
        + epsilon * std::sin(8.0 * y_);
}

} // namespace

double UTM::DegToRad(double degrees)
{
    return degrees / 180.0 * pi;
}

double UTM::RadToDeg(double radians)
{
    return radians / pi * 180.0;
}

double UTM::ArcLengthOfMeridian(double phi)
{
    return arcLengthOfMeridian(phi, WGS84_SERIES);
}

double UTM::UTMCentralMeridian(int zone)
{
    // Zone 1 gives -177°, zone 33 gives 15°. The zone is not range-checked.
    return DegToRad(-183.0 + 6.0 * zone);
}

double UTM::FootpointLatitude(double y)
{
    return footpointLatitude(y, WGS84_SERIES);
}

void UTM::MapLatLonToXY(double phi, double lambda, double lambda0, Pair &xy)
{
    MapLatLonToXY(phi, lambda, lambda0, xy, WGS84);
}

void UTM::MapLatLonToXY(double phi, double lambda, double lambda0, Pair &xy, const Ellipsoid &ellipsoid)
{
    const Series &s = seriesFor(ellipsoid);
    const double a = s.a, b = s.b, ep2 = s.ep2;
    const double c = std::cos(phi);
    const double nu2 = ep2 * c * c;
    const double N = (a * a) / (b * std::sqrt(1.0 + nu2));
    const double t = std::tan(phi);
    const double t2 = t * t;
    // Not wrapped at 180°: 179° against a meridian of -177° counts as 356°, not -4°. The series
    // holds only for small differences, so the caller must pass a longitude close to the meridian.
    const double l = lambda - lambda0;

    const double l3coef = 1.0 - t2 + nu2;
    const double l4coef = 5.0 - t2 + 9.0 * nu2 + 4.0 * (nu2 * nu2);
    const double l5coef = 5.0 - 18.0 * t2 + (t2 * t2) + 14.0 * nu2 - 58.0 * t2 * nu2;
    const double l6coef = 61.0 - 58.0 * t2 + (t2 * t2) + 270.0 * nu2 - 330.0 * t2 * nu2;
    const double l7coef = 61.0 - 479.0 * t2 + 179.0 * (t2 * t2) - (t2 * t2 * t2);
    const double l8coef = 1385.0 - 3111.0 * t2 + 543.0 * (t2 * t2) - (t2 * t2 * t2);

    const double c2 = c * c, c3 = c2 * c, c4 = c3 * c, c5 = c4 * c, c6 = c5 * c, c7 = c6 * c,
                 c8 = c7 * c;
    const double l2 = l * l, l3 = l2 * l, l4 = l3 * l, l5 = l4 * l, l6 = l5 * l, l7 = l6 * l,
                 l8 = l7 * l;

    // Only odd powers of l: x is 0 on the meridian and changes sign across it.
    xy[0] = N * c * l + (N / 6.0 * c3 * l3coef * l3) + (N / 120.0 * c5 * l5coef * l5)
        + (N / 5040.0 * c7 * l7coef * l7);

    // Only even powers of l, added to the arc length: y is the same at equal distances on either
    // side of the meridian.
    xy[1] = arcLengthOfMeridian(phi, s) + (t / 2.0 * N * c2 * l2) + (t / 24.0 * N * c4 * l4coef * l4)
        + (t / 720.0 * N * c6 * l6coef * l6) + (t / 40320.0 * N * c8 * l8coef * l8);
}

void UTM::MapXYToLatLon(double x, double y, double lambda0, Pair &philambda)
{
    MapXYToLatLon(x, y, lambda0, philambda, WGS84);
}

void UTM::MapXYToLatLon(double x, double y, double lambda0, Pair &philambda, const Ellipsoid &ellipsoid)
{
    const Series &s = seriesFor(ellipsoid);
    const double a = s.a, b = s.b, ep2 = s.ep2;
    const double phif = footpointLatitude(y, s);
    const double cf = std::cos(phif);
    const double nuf2 = ep2 * cf * cf;
    const double Nf = (a * a) / (b * std::sqrt(1.0 + nuf2));
    // Gains one factor of Nf before each following term, so x1frac divides by Nf and x8frac by its
    // eighth power. The order of these statements matters.
    double Nfpow = Nf;
    const double tf = std::tan(phif);
    const double tf2 = tf * tf;
    const double tf4 = tf2 * tf2;

    const double x1frac = 1.0 / (Nfpow * cf);
    Nfpow *= Nf;
    const double x2frac = tf / (2.0 * Nfpow);
    Nfpow *= Nf;
    const double x3frac = 1.0 / (6.0 * Nfpow * cf);
    Nfpow *= Nf;
    const double x4frac = tf / (24.0 * Nfpow);
    Nfpow *= Nf;
    const double x5frac = 1.0 / (120.0 * Nfpow * cf);
    Nfpow *= Nf;
    const double x6frac = tf / (720.0 * Nfpow);
    Nfpow *= Nf;
    const double x7frac = 1.0 / (5040.0 * Nfpow * cf);
    Nfpow *= Nf;
    const double x8frac = tf / (40320.0 * Nfpow);

    const double x2poly = -1.0 - nuf2;
    const double x3poly = -1.0 - 2.0 * tf2 - nuf2;
    const double x4poly = 5.0 + 3.0 * tf2 + 6.0 * nuf2 - 6.0 * tf2 * nuf2 - 3.0 * (nuf2 * nuf2)
        - 9.0 * tf2 * (nuf2 * nuf2);
    const double x5poly = 5.0 + 28.0 * tf2 + 24.0 * tf4 + 6.0 * nuf2 + 8.0 * tf2 * nuf2;
    const double x6poly = -61.0 - 90.0 * tf2 - 45.0 * tf4 - 107.0 * nuf2 + 162.0 * tf2 * nuf2;
    const double x7poly = -61.0 - 662.0 * tf2 - 1320.0 * tf4 - 720.0 * (tf4 * tf2);
    const double x8poly = 1385.0 + 3633.0 * tf2 + 4095.0 * tf4 + 1575.0 * (tf4 * tf2);

    const double x2 = x * x, x3 = x2 * x, x4 = x3 * x, x5 = x4 * x, x6 = x5 * x, x7 = x6 * x,
                 x8 = x7 * x;

    // Even powers of x correct the latitude and odd ones the longitude, so x = 0 gives back
    // exactly phif and lambda0.
    philambda[0] = phif + x2frac * x2poly * x2 + x4frac * x4poly * x4 + x6frac * x6poly * x6
        + x8frac * x8poly * x8;
    philambda[1] = lambda0 + x1frac * x + x3frac * x3poly * x3 + x5frac * x5poly * x5
        + x7frac * x7poly * x7;
}

int UTM::LatLonToUTMXY(double lat, double lon, int zone, Pair &xy)
{
    MapLatLonToXY(lat, lon, UTMCentralMeridian(zone), xy);
    xy[0] = xy[0] * UTMScaleFactor + FALSE_EASTING;
    xy[1] = xy[1] * UTMScaleFactor;
    // South of the equator y is negative, and the false northing lifts it. The equator itself
    // stays unshifted and counts as north, as in dec2utm.
    if (xy[1] < 0.0)
        xy[1] += FALSE_NORTHING;
    return zone;
}

// Undoes LatLonToUTMXY in reverse order, offsets first and then scale. The hemisphere must be
// passed in, because a shifted northing does not tell it. The result is in radians.
void UTM::UTMXYToLatLon(double x, double y, int zone, bool southhemi, Pair &latlon)
{
    x -= FALSE_EASTING;
    x /= UTMScaleFactor;
    if (southhemi)
        y -= FALSE_NORTHING;
    y /= UTMScaleFactor;
    MapXYToLatLon(x, y, UTMCentralMeridian(zone), latlon);
}

UTM::Position UTM::dec2utm(double lat, double lon)
{
    Position result;
    // A non-finite longitude has no zone; converting it to int would be undefined.
    const double zone = std::floor((lon + 180.0) / 6.0) + 1.0;
    // Six-degree strips counted from 180° W: 18.5° gives floor(33.08) + 1 = 34. The bound keeps
    // the cast within int. A NaN longitude gets zone 0 and still comes out as NaN easting and
    // northing.
    result.zone = std::isfinite(zone) && std::fabs(zone) < 1e9 ? static_cast<int>(zone) : 0;
    Pair xy{};
    LatLonToUTMXY(DegToRad(lat), DegToRad(lon), result.zone, xy);
    result.hemisphere = lat < 0.0 ? QLatin1Char('S') : QLatin1Char('N');
    result.easting = xy[0];
    result.northing = xy[1];
    return result;
}

// Each part is cut, not rounded: 10.2578125 gives 10, 15 (from 15.46875) and 28 (from 28.125).
// Since d is floored, minutes and seconds count upward from it: -1.5 gives -2, 30, 0.
UTM::DMS UTM::dec2dms(double v)
{
    DMS r;
    r.d = std::floor(v);
    const double mm = (v - r.d) * 60.0;
    r.m = std::floor(mm);
    r.s = std::floor((mm - std::trunc(mm)) * 60.0);
    return r;
}

// Zeros go in front up to the width; a longer text is kept whole, never cut.
QString UTM::lz(const QString &value, int width)
{
    if (value.size() >= width)
        return value;
    return QString(width - value.size(), QLatin1Char('0')) + value;
}

// The width counts the point and decimals too: 5.5 at width 4 gives "05.5".
QString UTM::lz(double value, int width)
{
    return lz(NumberText::shortest(value), width);
}
