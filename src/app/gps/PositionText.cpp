#include "app/gps/PositionText.h"

#include "app/gps/NumberText.h"

#include <cmath>
#include <cstdint>

namespace {

// At most 16 ASCII digits as an integer, in two independent halves so that the two chains of
// multiplications overlap. (Reading them eight at a time from a word would wait on the stores
// that just wrote them.)
std::uint64_t digitsValue(const char *p, int n)
{
    const int half = n / 2;
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    std::uint64_t lowScale = 1;
    for (int i = 0; i < half; ++i) {
        high = high * 10 + std::uint64_t(p[i] - '0');
        low = low * 10 + std::uint64_t(p[half + i] - '0');
        lowScale *= 10;
    }
    if (n & 1) {
        low = low * 10 + std::uint64_t(p[n - 1] - '0');
        lowScale *= 10;
    }
    return high * lowScale + low;
}

// The whole of buf[0, n), the shortest text of `value`, as "-?D{1,3}.D{2,}": the shape
// CoordinateScanner::plainDecimalPair takes for each half of a map text. `text` holds the same
// characters from `at`. Below 1000 and from 1e-6 on the text is in plain notation (digits, and a
// point and digits), so only the point and the counts need finding.
bool readPlain(double value, const char *buf, int n, const QString &text, qsizetype at, PositionText::Number &out)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-6 && magnitude < 1000))
        return false;
    int i = 0;
    out.negative = buf[0] == '-';
    if (out.negative)
        ++i;
    const int intStart = i;
    int whole = 0;
    for (; i < n && buf[i] != '.'; ++i)
        whole = whole * 10 + (buf[i] - '0');
    const int intDigits = i - intStart;
    const int fracStart = i + 1;
    const int fracDigits = n - fracStart;
    if (intDigits < 1 || intDigits > 3 || fracDigits < 2)
        return false;
    out.wholeDegrees = whole;
    if (fracDigits > 16 || !NumberText::fractionOfDigits(digitsValue(buf + fracStart, fracDigits), fracDigits, out.fraction))
        out.fraction = NumberText::parseFraction(QStringView(text).mid(at + intStart, n - intStart), intDigits);
    return true;
}

void widen(const char *from, int n, char16_t *to)
{
    for (int i = 0; i < n; ++i)
        to[i] = char16_t(from[i]);
}

} // namespace

PositionText PositionText::form(double latitude, double longitude)
{
    char lat[40];
    char lon[40];
    const int latLen = NumberText::writeShortest(latitude, lat);
    const int lonLen = NumberText::writeShortest(longitude, lon);
    PositionText formed;
    formed.text = QString(latLen + 1 + lonLen, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(formed.text.data());
    widen(lat, latLen, out);
    out[latLen] = u' ';
    widen(lon, lonLen, out + latLen + 1);
    formed.latitude.start = 0;
    formed.latitude.length = latLen + 1;
    formed.longitude.start = latLen + 1;
    formed.longitude.length = lonLen;
    formed.plain = readPlain(latitude, lat, latLen, formed.text, formed.latitude.start, formed.latitude)
        && readPlain(longitude, lon, lonLen, formed.text, formed.longitude.start, formed.longitude);
    return formed;
}
