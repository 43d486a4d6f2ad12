/*
 * Reads a latitude and longitude pair from one text and derives grid and cartesian coordinates,
 * texts and distances from it. Both public constructors end in splitPair(), which cuts the text
 * into two parts; each part becomes a GPSCoordinate, and setUTM() then runs on the finished
 * halves. Texts of two plain decimals take a short road on which the scanner supplies all groups,
 * while others are cleaned and matched against the pair patterns. Cartesian values are cached
 * behind m_rectCurrent, which is set but never cleared, so code that changes a half must call
 * calcRect() itself.
 */
#include "app/gps/GPSCoordinateSet.h"

#include "app/gps/CoordinateFormatError.h"
#include "app/gps/CoordinatePattern.h"
#include "app/gps/CoordinateScanner.h"
#include "app/gps/NumberText.h"
#include "app/gps/UTM.h"
#include "app/gps/VincentyInverse.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PI = 3.141592653589793;

bool needsCleaning(QStringView text)
{
    // A cheap test that lets cleaned() hand back ordinary texts unmodified. A lone "&" also
    // answers true, but cleaned() then removes nothing unless it starts the full entity.
    for (const QChar c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('&'))
            return true;
    }
    return false;
}

// Line breaks become blanks and a degree entity goes; only the first of each.
QString cleaned(const QString &text)
{
    if (!needsCleaning(text))
        return text;
    QString t = text;
    // The two-character break goes first so that it becomes one blank; handling "\n" and "\r"
    // separately would leave two.
    qsizetype i = t.indexOf(QLatin1String("\r\n"));
    if (i >= 0)
        t.replace(i, 2, QLatin1Char(' '));
    i = t.indexOf(QLatin1Char('\n'));
    if (i >= 0)
        t[i] = QLatin1Char(' ');
    i = t.indexOf(QLatin1Char('\r'));
    if (i >= 0)
        t[i] = QLatin1Char(' ');
    i = t.indexOf(QLatin1String("&deg;"));
    if (i >= 0)
        t.remove(i, 5);
    return t;
}

QString joinedText(QStringView marker, QStringView value)
{
    // Marker and value need not be neighbours in the source, so they cannot be expressed as one
    // part of it and get a string of their own.
    QString s;
    s.reserve(marker.size() + value.size());
    s.append(marker);
    s.append(value);
    return s;
}

} // namespace

GPSCoordinateSet::GPSCoordinateSet(const QString &text)
    : GPSCoordinateSet(splitPair(text))
{
}

GPSCoordinateSet::GPSCoordinateSet(double latitude, double longitude)
    : GPSCoordinateSet(NumberText::positionText(latitude, longitude))
{
}

GPSCoordinateSet::GPSCoordinateSet(const Halves &halves)
    : m_lat(coordinate(halves.lat, true))
    , m_lon(coordinate(halves.lon, false))
{
    // Needs both halves, which the initialiser list has built by now. If either half throws, this
    // line is not reached.
    setUTM();
}

void GPSCoordinateSet::setUTM()
{
    const UTM::Position utm = UTM::dec2utm(m_lat.toDec(), m_lon.toDec());
    m_zone = utm.zone;
    m_hemi = utm.hemisphere;
    m_UTMx = utm.easting;
    m_UTMy = utm.northing;
    // Cartesian coordinates follow on first use (ensureRect).
}

GPSCoordinate GPSCoordinateSet::coordinate(const Part &part, bool latitude)
{
    const QString type = latitude ? QStringLiteral("lat") : QStringLiteral("lon");
    // The flag promises that part.decimal holds the groups of this very part, so the constructor
    // that skips the pattern searches may be used.
    if (part.plainDecimal)
        return GPSCoordinate(part.source, part.start, part.length, type, part.decimal);
    return GPSCoordinate(part.source, part.start, part.length, type);
}

GPSCoordinateSet::Halves GPSCoordinateSet::splitPair(const QString &input)
{
    // The map's own texts: one pass settles every pattern the road below would search.
    CoordinateScanner::PlainPair plain;
    if (CoordinateScanner::plainDecimalPair(input, plain)) {
        // The offsets index into the uncleaned input, which is why the parts refer to input here
        // and to the cleaned text further down.
        const PatternCaptures &g = plain.pair;
        return {Part{input, g.start[1], g.length[1], true, plain.lat},
                Part{input, g.start[2], g.length[2], true, plain.lon}};
    }

    const QString text = cleaned(input);
    const PatternCaptures pair = CoordinatePattern::search(CoordinatePattern::Pair, text);
    if (pair.matched) {
        // The middle marker may belong to either value: the first rule that applies wins.
        const QStringView g1 = pair.group(text, 1);
        const QStringView g2 = pair.group(text, 2);
        const QStringView g3 = pair.group(text, 3);
        const QStringView g4 = pair.group(text, 4);
        const QStringView g5 = pair.group(text, 5);
        const QStringView north = u"N";
        const QStringView east = u"E";
        // The group views point into the local text, so the value is copied into a new string that
        // outlives this function. The default start and length make the part cover all of it.
        const auto joined = [](QStringView marker, QStringView value) {
            return Part{joinedText(marker, value)};
        };
        // Both values have a marker in front; a fifth group is ignored.
        if (!g1.isEmpty() && !g3.isEmpty())
            return {joined(g1, g2), joined(g3, g4)};
        // Markers follow their values: with g3 "N" and g5 "E", N goes to the first value and E to
        // the second. This must be tested before the next rule, which would give g3 to the second
        // value.
        if (g1.isEmpty() && !g3.isEmpty() && !g5.isEmpty())
            return {joined(g3, g2), joined(g5, g4)};
        // A lone middle marker belongs to the longitude, and the latitude is taken as north.
        if (g1.isEmpty() && !g3.isEmpty())
            return {joined(north, g2), joined(g3, g4)};
        if (!g1.isEmpty())
            return {joined(g1, g2), joined(east, g4)};
        return {joined(north, g2), joined(east, g4)};
    }
    const PatternCaptures decimals = CoordinatePattern::search(CoordinatePattern::DecimalPair, text);
    if (!decimals.matched)
        throw CoordinateFormatError("not a coordinate pair: " + text.left(80).toStdString());
    // plainDecimal stays false, so each half goes through the full pattern search of
    // GPSCoordinate.
    return {Part{text, decimals.start[1], decimals.length[1]},
            Part{text, decimals.start[2], decimals.length[2]}};
}

QString GPSCoordinateSet::getHemi() const
{
    return m_hemi == QLatin1Char('S') ? QStringLiteral("S") : QStringLiteral("N");
}

bool GPSCoordinateSet::isValid() const
{
    // A position on the equator or the zero meridian alone is still valid. Negative zero compares
    // equal to 0.0 and counts as zero.
    return !(m_lat.toDec() == 0.0 && m_lon.toDec() == 0.0);
}

double GPSCoordinateSet::setSortKey(double value)
{
    m_sortKey = value;
    return value;
}

int GPSCoordinateSet::compareBySortKey(const GPSCoordinateSet &a, const GPSCoordinateSet &b)
{
    // Negative, zero or positive for ascending order. Sets whose key was never set hold 0 and
    // compare as equal.
    if (a.m_sortKey == b.m_sortKey)
        return 0;
    return a.m_sortKey < b.m_sortKey ? -1 : 1;
}

void GPSCoordinateSet::addGPS(double latDeg, double latMin, double lonDeg, double lonMin)
{
    // Work on copies, so that a throw from the longitude leaves the latitude unmoved as well.
    GPSCoordinate lat = m_lat;
    GPSCoordinate lon = m_lon;
    lat.addGPS(latDeg, latMin);
    lon.addGPS(lonDeg, lonMin);
    m_lat = lat;
    m_lon = lon;
    // Recomputed without asking ensureRect(), which would keep the old values if they had been
    // read before the move.
    calcRect();
}

double GPSCoordinateSet::getRectX() const
{
    ensureRect();
    return m_rectX;
}

double GPSCoordinateSet::getRectY() const
{
    ensureRect();
    return m_rectY;
}

double GPSCoordinateSet::getRectZ() const
{
    ensureRect();
    return m_rectZ;
}

void GPSCoordinateSet::ensureRect() const
{
    // Filling the cache from a const method is possible because the cached members are mutable.
    if (!m_rectCurrent)
        computeRect();
}

double GPSCoordinateSet::deg2rad(double degrees)
{
    return degrees / 180.0 * PI;
}

double GPSCoordinateSet::deg2rad(QStringView decimalText)
{
    // An empty text gives 0 and a text that is no number gives NaN, as NumberText::parse()
    // defines.
    return deg2rad(NumberText::parse(decimalText));
}

void GPSCoordinateSet::calcRect()
{
    computeRect();
}

void GPSCoordinateSet::computeRect() const
{
    // deg2rad of the decimal texts: those read back as toDec() exactly.
    const double phi = deg2rad(m_lat.toDec());
    const double lambda = deg2rad(m_lon.toDec());
    // a is the equatorial radius in metres, f the flattening and e2 the squared eccentricity that
    // follows from it. N is the radius of curvature at this latitude: at latitude 0 it equals a,
    // so position 0, 0 at height 0 gives x = 6378137 and y = z = 0. The factor 1 - e2 in z
    // accounts for the flattening towards the poles.
    const double a = 6378137.0;
    const double f = 1.0 / 298.25722356;
    const double e2 = 2.0 * f - f * f;
    const double h = m_altitude;
    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);
    const double N = a / std::sqrt(1.0 - e2 * sinPhi * sinPhi);
    m_rectX = (N + h) * cosPhi * std::cos(lambda);
    m_rectY = (N + h) * cosPhi * std::sin(lambda);
    m_rectZ = (N * (1.0 - e2) + h) * sinPhi;
    m_rectCurrent = true;
}

QString GPSCoordinateSet::toDecString() const
{
    return m_lat.toDecString() + QLatin1String("  ") + m_lon.toDecString();
}

QString GPSCoordinateSet::toGPSString() const
{
    return m_lat.toGPSString() + QLatin1String("  ") + m_lon.toGPSString();
}

QString GPSCoordinateSet::toUTMString() const
{
    const auto roundHalfUp = [](double v) {
        // Unlike std::round, a negative half goes up: -0.5 gives 0. The result is whole, so no
        // decimals appear in the text.
        const double f = std::floor(v);
        return v - f >= 0.5 ? f + 1.0 : f;
    };
    return getHemi() + NumberText::shortest(m_zone) + QLatin1Char(' ')
        + NumberText::shortest(roundHalfUp(m_UTMx)) + QLatin1Char(' ')
        + NumberText::shortest(roundHalfUp(m_UTMy));
}

QString GPSCoordinateSet::toRectString() const
{
    return NumberText::shortest(getRectX()) + QLatin1String(", ") + NumberText::shortest(getRectY())
        + QLatin1String(", ") + NumberText::shortest(getRectZ());
}

GeodesicDistance GPSCoordinateSet::distance(const GPSCoordinateSet &other, const QString &unit) const
{
    // Positions whose degree-and-minute texts agree count as the same place.
    if (other.toGPSString() == toGPSString())
        return {0.0, 0.0, 0.0, true};
    // The azimuths run from this position to the other. Without convergence the distance is NaN
    // and stays NaN through the unit conversion.
    GeodesicDistance d =
        VincentyInverse::solve(m_lat.toDec(), m_lon.toDec(), other.m_lat.toDec(), other.m_lon.toDec());
    d.distance = convertUnits(d.distance, unit);
    return d;
}

GeodesicDistance GPSCoordinateSet::vincentyDistance(const GPSCoordinateSet &other,
                                                    const QString &unit) const
{
    // The same calculation as distance(), including its shortcut for equal texts.
    return distance(other, unit);
}

double GPSCoordinateSet::distance3D(const GPSCoordinateSet &other, const QString &unit) const
{
    // The straight line between the two points, which cuts through the earth and is therefore
    // shorter than the path along the surface. The first call computes the cartesian values of
    // both sets.
    const double dx = other.getRectX() - getRectX();
    const double dy = other.getRectY() - getRectY();
    const double dz = other.getRectZ() - getRectZ();
    return convertUnits(std::sqrt(dx * dx + dy * dy + dz * dz), unit);
}

double GPSCoordinateSet::gcDistance(const GPSCoordinateSet &other, const QString &unit) const
{
    // Needs no wrapping at 180 degrees because the cosine is periodic: 179 to -179 gives -358,
    // with the same cosine as 2.
    const double theta = other.m_lon.toDec() - m_lon.toDec();
    const double phi1 = deg2rad(m_lat.toDec());
    const double phi2 = deg2rad(other.m_lat.toDec());
    double c = std::sin(phi2) * std::sin(phi1)
        + std::cos(phi2) * std::cos(phi1) * std::cos(deg2rad(theta));
    // Identical or very close points can round the cosine just past 1.
    c = std::clamp(c, -1.0, 1.0);
    // The angle in degrees times 60 gives arc minutes, taken as nautical miles, and 1.1515 turns
    // those into statute miles. One degree gives 69.09 miles, or about 111.19 with "K" and 60.00
    // with "N". The key "NM" is not known here and yields statute miles.
    const double miles = std::acos(c) / PI * 180.0 * 60.0 * 1.1515;
    const QString key = unit.toUpper();
    if (key == QLatin1String("K"))
        return miles * 1.609344;
    if (key == QLatin1String("N"))
        return miles * 0.8684;
    return miles;
}

double GPSCoordinateSet::convertUnits(double metres, const QString &unit)
{
    // Only the exact keys count, so "km" becomes "KM" and falls through to statute miles, as does
    // "N".
    const QString key = unit.toUpper();
    if (key == QLatin1String("K"))
        return metres / 1000.0;
    if (key == QLatin1String("NM"))
        return metres / 1852.0;
    return metres / 1609.344;
}
