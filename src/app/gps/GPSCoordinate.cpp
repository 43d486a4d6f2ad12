/*
 * Turns the text of one latitude or longitude into hemisphere, degrees, minutes and decimal
 * degrees, and writes those back in several notations. Parsing runs in two stages: free functions
 * fill a Parsed from the pattern groups, and assign() then copies it into the object, so a parse
 * that throws changes nothing. Moves take the same road: moveTo() normalises the new degrees and
 * minutes, writes them as text and parses that text again. The sign and the hemisphere letter are
 * set together, and the degree fields hold magnitudes only.
 */
#include "app/gps/GPSCoordinate.h"

#include "app/gps/CoordinateFormatError.h"
#include "app/gps/CoordinatePattern.h"
#include "app/gps/NumberText.h"
#include "app/gps/StringUtil.h"
#include "app/gps/UTM.h"

#include <cmath>

namespace {

// Group texts are ASCII digits (the patterns say so) of at most three characters here.
double smallInteger(QStringView digits)
{
    // Plain accumulation is exact for so few digits. An empty group gives 0, so an absent part of
    // a coordinate counts as zero.
    double v = 0;
    for (const QChar c : digits)
        v = v * 10 + (c.unicode() - '0');
    return v;
}

bool isLatitudeType(const QString &type)
{
    // The comparison is case-sensitive, and whatever is not exactly "lat" is handled as a
    // longitude.
    return type == QLatin1String("lat");
}

} // namespace

// The result of one parse before it reaches the object. The fields overlap: sec is a fraction of a
// minute, dec is the whole part below one degree, equal to (min + sec) / 60 up to rounding, and
// wholeSec is sec in full seconds. For 45 degrees 30 minutes 30 seconds they are deg 45, min 30,
// sec 0.5, dec 0.508333 and wholeSec 30.
struct GPSCoordinate::Parsed
{
    char dir = 'N';
    bool negative = false;
    double deg = 0;
    double dec = 0;
    double min = 0;
    double sec = 0;
    double wholeSec = 0;
};

namespace {

using Parsed = GPSCoordinate::Parsed;

// The letter is not checked against the type: "E" on a latitude reads as "N", and "W" on
// a latitude stays "W" and makes it negative.
void applyHemisphere(QStringView dirText, bool latitude, Parsed &p)
{
    // Only the first character counts, in either case. An empty text becomes a null character and
    // so ends in the positive branch.
    const char16_t letter = dirText.isEmpty() ? u'\0' : dirText.at(0).toUpper().unicode();
    if (letter == u'S' || letter == u'W') {
        p.negative = true;
        p.dir = char(letter);
    } else if (letter == u'-') {
        p.negative = true;
        p.dir = latitude ? 'S' : 'W';
    } else {
        p.dir = latitude ? 'N' : 'E';
    }
    // Reads p.sec, so callers must have filled it before they call this function.
    p.wholeSec = std::floor(p.sec * 60.0);
}

Parsed fromDegreesMinutesSeconds(QStringView text, const PatternCaptures &dms, bool latitude)
{
    Parsed p;
    QStringView dirText = dms.group(text, 1);
    p.deg = smallInteger(dms.group(text, 2));
    p.min = smallInteger(dms.group(text, 3));
    // A leading letter wins; the trailing one, as in "45 30 00S", is looked at only when nothing
    // stands in front.
    if (dirText.isEmpty() && dms.hasGroup(6))
        dirText = dms.group(text, 6);
    // Two digits below 60 after a separator without a point are seconds; otherwise the
    // digits are the decimal fraction of the minutes.
    const QStringView third = dms.group(text, 5);
    // After a blank, "30" is 30 seconds and gives 0.5, while "75" cannot be seconds and is read as
    // ".75". After a point, "5" gives 0.5. An empty group gives 0 through the first branch.
    const double thirdValue = smallInteger(third);
    if (third.size() <= 2 && thirdValue < 60 && !dms.group(text, 4).contains(QLatin1Char('.')))
        p.sec = thirdValue / 60.0;
    else
        p.sec = NumberText::parseDigits(third, ".");
    p.dec = (p.min + p.sec) / 60.0;
    applyHemisphere(dirText, latitude, p);
    return p;
}

// The minutes and hemisphere of a decimal number of degrees, from its reading.
Parsed fromDecimalReading(double number, double wholeDegrees, double fraction, QStringView signText, bool latitude)
{
    Parsed p;
    p.deg = wholeDegrees;
    p.dec = fraction;
    // For 10.25 the remainder 0.25 gives m = 15, so min is 15 and sec is 0; for 10.255 m is about
    // 15.3, which splits into 15 and 0.3.
    const double m = (number - p.deg) * 60.0;
    p.min = std::floor(m);
    p.sec = m - std::floor(m);
    applyHemisphere(signText, latitude, p);
    return p;
}

Parsed fromDecimal(QStringView text, const PatternCaptures &d, bool latitude)
{
    double number = 0;
    double fraction = 0;
    // The length of group 3, the whole degrees, doubles as the index of the point within group 2.
    // The fraction is read from its own digits, because subtracting the degrees from the number
    // would leave a rounding residue in dec.
    NumberText::parseDecimal(d.group(text, 2), d.length[3], number, fraction);
    return fromDecimalReading(number, smallInteger(d.group(text, 3)), fraction, d.group(text, 1), latitude);
}

Parsed parseText(QStringView text, bool latitude)
{
    // The order matters: the decimal pattern is tried only after the longer notation has failed.
    // The captures hold offsets into this very view, so the same text must go on to the group
    // readers.
    const PatternCaptures dms = CoordinatePattern::search(CoordinatePattern::DegreesMinutesSeconds, text);
    if (dms.matched)
        return fromDegreesMinutesSeconds(text, dms, latitude);
    const PatternCaptures d = CoordinatePattern::search(CoordinatePattern::Decimal, text);
    if (!d.matched)
        throw CoordinateFormatError("not a coordinate: " + text.toString().left(80).toStdString());
    return fromDecimal(text, d, latitude);
}

double roundToThousandths(double v)
{
    // Halves go up, towards positive infinity: 0.0005 becomes 0.001 and -0.0005 becomes 0.
    const double scaled = v * 1000.0;
    const double f = std::floor(scaled);
    return (scaled - f >= 0.5 ? f + 1.0 : f) / 1000.0;
}

char oppositeHemisphere(char dir)
{
    switch (dir) {
    case 'N':
        return 'S';
    case 'S':
        return 'N';
    case 'E':
        return 'W';
    default:
        return 'E';
    }
}

} // namespace

GPSCoordinate::GPSCoordinate(const QString &text, const QString &type)
{
    parse(text, type);
}

GPSCoordinate::GPSCoordinate(const QString &source, qsizetype start, qsizetype length,
                             const QString &type)
{
    parsePart(source, start, length, type);
}

GPSCoordinate::GPSCoordinate(const QString &source, qsizetype start, qsizetype length,
                             const QString &type, const PatternCaptures &decimal)
{
    // The groups are offsets from the start of the part, so the view has to be cut at the same
    // start as when they were found. No pattern is searched here.
    const Parsed p = fromDecimal(QStringView(source).mid(start, length), decimal, isLatitudeType(type));
    assign(p, source, start, length, type);
}

void GPSCoordinate::parse(const QString &text, const QString &type)
{
    parsePart(text, 0, -1, type);
}

void GPSCoordinate::parsePart(const QString &source, qsizetype start, qsizetype length,
                              const QString &type)
{
    // A negative length selects all of source, and start is then ignored.
    const QStringView text = length < 0 ? QStringView(source) : QStringView(source).mid(start, length);
    // parseText() finishes or throws before assign() is entered, which is what keeps the old
    // fields intact on failure.
    assign(parseText(text, isLatitudeType(type)), source, start, length, type);
}

void GPSCoordinate::assign(const Parsed &p, const QString &source, qsizetype start,
                           qsizetype length, const QString &type)
{
    m_source = source;
    m_partStart = start;
    m_partLength = length;
    m_type = type;
    m_dir = p.dir;
    m_negative = p.negative;
    m_deg = p.deg;
    m_dec = p.dec;
    m_min = p.min;
    m_sec = p.sec;
    m_wholeSec = p.wholeSec;
}

double GPSCoordinate::convertDDD(double d, double m, double s)
{
    // Here s is in real seconds, unlike getSec(): 45, 30, 30 gives 45 + 30.5 / 60 = 45.508333.
    return d + (m + s / 60.0) / 60.0;
}

// Reading back the shortest text of deg + dec gives deg + dec itself, so the value is
// computed without the round trip through text.
double GPSCoordinate::toDec() const
{
    const double magnitude = m_deg + m_dec;
    return m_negative ? -magnitude : magnitude;
}

QString GPSCoordinate::toDecString() const
{
    QString out;
    // The sign comes from the flag and not from the number, so a southern or western zero is
    // written as "-0".
    if (m_negative)
        out += QLatin1Char('-');
    NumberText::appendShortest(out, m_deg + m_dec);
    return out;
}

QString GPSCoordinate::toGPSString() const
{
    // Six characters is the width of minutes with three decimals, such as "30.500".
    return getDir() + QLatin1Char(' ') + NumberText::shortest(m_deg) + QLatin1Char(' ')
        + UTM::lz(NumberText::fixed(m_min + m_sec, 3), 6);
}

QString GPSCoordinate::toDMSString() const
{
    return StringUtil::sprintf(QStringLiteral("%s%02d %s %s"),
                               {getDir(), m_deg, UTM::lz(m_min, 2), UTM::lz(m_wholeSec, 2)});
}

void GPSCoordinate::addGPS(double d, double m)
{
    // m_sec is already in minutes and can be added directly. Moving 45 degrees 30.5 minutes by 1
    // degree and 40 minutes passes 46 and 70.5, which moveTo() carries to 47 and 10.5.
    moveTo(m_deg + d, m_min + m_sec + m);
}

void GPSCoordinate::formGPS(double d, double m, double f)
{
    moveTo(d, m + f);
}

void GPSCoordinate::moveTo(double degrees, double minutes)
{
    if (!std::isfinite(degrees) || !std::isfinite(minutes))
        throw CoordinateFormatError("cannot move a coordinate by a non-finite amount");

    // The minutes are written with three decimals; carrying after that rounding keeps
    // whole or rounded-up minutes (60, 59.9999) in range, and a fraction is always
    // written so the text keeps its three numbers and parses as degrees and minutes.
    double minutesRounded = roundToThousandths(minutes);
    // floor() rounds downwards for negative minutes too: -10 gives a carry of -1 and leaves 50
    // minutes, so only the degrees can be negative from here on.
    const double carry = std::floor(minutesRounded / 60.0);
    degrees += carry;
    minutesRounded = roundToThousandths(minutesRounded - carry * 60.0);
    // Catches a remainder that the subtraction and second rounding bring up to a full 60.
    if (minutesRounded >= 60.0) {
        degrees += 1.0;
        minutesRounded = roundToThousandths(minutesRounded - 60.0);
    }

    char dir = m_dir;
    if (degrees < 0) {
        // Past zero: the same magnitude of minutes on the other side.
        dir = oppositeHemisphere(dir);
        // Degrees -1 with 50 minutes means -(0 degrees 10 minutes), hence one degree less and 60 -
        // 50. So 0 degrees 10 minutes north moved by -20 minutes becomes 0 degrees 10 minutes
        // south. With zero minutes the same sum would give 60, so that case only flips the sign.
        if (minutesRounded > 0) {
            degrees = -degrees - 1.0;
            minutesRounded = roundToThousandths(60.0 - minutesRounded);
        } else {
            degrees = -degrees;
        }
    }

    const QString text = StringUtil::sprintf(
        QStringLiteral("%s %d %s "),
        {QString(QLatin1Char(dir)), degrees, NumberText::fixed(minutesRounded, 3)});
    // Parsing refreshes every derived field at once, the sign included, and makes the written text
    // the new result of unparsed().
    parse(text, m_type);
}

QString GPSCoordinate::getDir() const
{
    switch (m_dir) {
    case 'S':
        return QStringLiteral("S");
    case 'E':
        return QStringLiteral("E");
    case 'W':
        return QStringLiteral("W");
    default:
        return QStringLiteral("N");
    }
}

QString GPSCoordinate::getSign() const
{
    return m_negative ? QStringLiteral("-") : QString();
}

QString GPSCoordinate::unparsed() const
{
    // After addGPS() or formGPS() this is the text written by moveTo(), not the one first given.
    return m_partLength < 0 ? m_source : m_source.mid(m_partStart, m_partLength);
}

QVariantMap GPSCoordinate::cset() const
{
    return {{QStringLiteral("unparsed"), unparsed()}};
}
