#include "app/gps/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Writes the text into buf (at least 32 chars) and returns its length, by laying out the
// shortest round-trip digits of the scientific form: the road every value can take.
int layOutShortest(double value, char *buf)
{
    if (std::isnan(value)) {
        std::memcpy(buf, "NaN", 3);
        return 3;
    }
    if (std::isinf(value)) {
        if (value < 0) {
            std::memcpy(buf, "-Infinity", 9);
            return 9;
        }
        std::memcpy(buf, "Infinity", 8);
        return 8;
    }
    if (value == 0) {
        buf[0] = '0';
        return 1;
    }

    // Shortest round-trip digits in scientific form, then laid out in the plain or
    // exponent notation by the position of the decimal point.
    char sci[40];
    const auto res = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
    const char *p = sci;
    const char *end = res.ptr;
    int len = 0;
    if (*p == '-') {
        buf[len++] = '-';
        ++p;
    }
    char digits[20];
    int k = 0;
    while (p < end && *p != 'e') {
        if (*p != '.')
            digits[k++] = *p;
        ++p;
    }
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
    const int pointPos = exponent + 1; // digits before the decimal point

    if (k <= pointPos && pointPos <= 21) {
        std::memcpy(buf + len, digits, k);
        len += k;
        for (int i = k; i < pointPos; ++i)
            buf[len++] = '0';
    } else if (0 < pointPos && pointPos <= 21) {
        std::memcpy(buf + len, digits, pointPos);
        len += pointPos;
        buf[len++] = '.';
        std::memcpy(buf + len, digits + pointPos, k - pointPos);
        len += k - pointPos;
    } else if (-6 < pointPos && pointPos <= 0) {
        buf[len++] = '0';
        buf[len++] = '.';
        for (int i = pointPos; i < 0; ++i)
            buf[len++] = '0';
        std::memcpy(buf + len, digits, k);
        len += k;
    } else {
        buf[len++] = digits[0];
        if (k > 1) {
            buf[len++] = '.';
            std::memcpy(buf + len, digits + 1, k - 1);
            len += k - 1;
        }
        buf[len++] = 'e';
        buf[len++] = pointPos - 1 < 0 ? '-' : '+';
        const auto er = std::to_chars(buf + len, buf + len + 8, std::abs(pointPos - 1));
        len = int(er.ptr - buf);
    }
    return len;
}

// The same text, straight from the library where it can give it. From 1e-6 up to 2^53 the plain
// notation applies, and the shortest round-trip text in fixed notation has the same digits as
// the scientific one (its whole part is exact), without the layout work: every position
// update formats two such numbers.
int formatShortest(double value, char *buf)
{
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e-6 && magnitude < 9007199254740992.0) {
        const auto res = std::to_chars(buf, buf + 32, value, std::chars_format::fixed);
        return int(res.ptr - buf);
    }
    return layOutShortest(value, buf);
}

// from_chars leaves the value alone when it overflows or underflows; the decimal order of
// magnitude (leading digit's place plus the exponent) tells which of the two it was.
double outOfRange(const char *begin, const char *end)
{
    long long order = 0;
    bool seenPoint = false;
    bool seenNonZero = false;
    const char *p = begin;
    for (; p < end && *p != 'e' && *p != 'E'; ++p) {
        if (*p == '.') {
            seenPoint = true;
        } else if (!seenNonZero) {
            if (*p != '0')
                seenNonZero = true;
            if (seenPoint && *p == '0')
                --order;
            else if (!seenPoint && *p != '0')
                order = 1;
        } else if (!seenPoint) {
            ++order;
        }
    }
    long long exponent = 0;
    if (p < end) {
        ++p;
        bool negative = false;
        if (p < end && (*p == '+' || *p == '-'))
            negative = *p++ == '-';
        for (; p < end && exponent < 100000; ++p)
            exponent = exponent * 10 + (*p - '0');
        if (negative)
            exponent = -exponent;
    }
    return order + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

} // namespace

QString NumberText::shortestLaidOut(double value)
{
    char buf[40];
    const int len = layOutShortest(value, buf);
    return QString::fromLatin1(buf, len);
}

QString NumberText::shortest(double value)
{
    char buf[40];
    const int len = formatShortest(value, buf);
    return QString::fromLatin1(buf, len);
}

QString NumberText::positionText(double latitude, double longitude)
{
    char lat[40];
    char lon[40];
    const int latLen = formatShortest(latitude, lat);
    const int lonLen = formatShortest(longitude, lon);
    QString text(latLen + 1 + lonLen, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (int i = 0; i < latLen; ++i)
        *out++ = char16_t(lat[i]);
    *out++ = u' ';
    for (int i = 0; i < lonLen; ++i)
        *out++ = char16_t(lon[i]);
    return text;
}

int NumberText::writeShortest(double value, char *buffer)
{
    return formatShortest(value, buffer);
}

void NumberText::appendShortest(QString &out, double value)
{
    char buf[40];
    const int len = formatShortest(value, buf);
    out.append(QLatin1String(buf, len));
}

QString NumberText::fixed(double value, int digits)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e21)
        return shortest(value);
    digits = std::max(0, std::min(digits, 100));

    // to_chars rounds an exact tie to even; a tie is rounded away from zero here instead.
    // A tie means value * 2 * 10^digits is an odd integer exactly, which the fused
    // multiply-add proves by leaving no remainder.
    if (digits <= 15) {
        const double scale = 2.0 * std::pow(10.0, digits);
        const double p = value * scale;
        if (std::fabs(p) < 9007199254740992.0 && std::fma(value, scale, -p) == 0.0
            && std::floor(p) == p && std::fmod(std::fabs(p), 2.0) == 1.0) {
            const long long units = (static_cast<long long>(std::fabs(p)) + 1) / 2;
            std::string s = std::to_string(units);
            if (int(s.size()) <= digits)
                s.insert(0, std::size_t(digits + 1 - s.size()), '0');
            if (digits > 0)
                s.insert(s.size() - std::size_t(digits), 1, '.');
            if (value < 0)
                s.insert(0, 1, '-');
            return QString::fromLatin1(s.data(), qsizetype(s.size()));
        }
    }
    char buf[160];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, digits);
    return QString::fromLatin1(buf, res.ptr - buf);
}

void NumberText::parseDecimal(QStringView number, qsizetype point, double &whole, double &fraction)
{
    whole = parseDigits(number);
    fraction = parseDigits(number.mid(point + 1), "0.");
}

double NumberText::parseDigits(QStringView digits, const char *prefix)
{
    const std::size_t prefixLen = std::strlen(prefix);
    const std::size_t total = prefixLen + std::size_t(digits.size());
    char small[64];
    std::string large;
    char *buf = small;
    if (total > sizeof small) {
        large.resize(total);
        buf = large.data();
    }
    std::memcpy(buf, prefix, prefixLen);
    for (qsizetype i = 0; i < digits.size(); ++i)
        buf[prefixLen + std::size_t(i)] = char(digits[i].unicode());
    double value = std::numeric_limits<double>::quiet_NaN();
    const auto res = std::from_chars(buf, buf + total, value);
    if (res.ec == std::errc::result_out_of_range)
        value = outOfRange(buf, buf + total);
    return value;
}

double NumberText::parse(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return 0.0;
    qsizetype i = 0;
    bool negative = false;
    if (text[0] == QLatin1Char('+') || text[0] == QLatin1Char('-')) {
        negative = text[0] == QLatin1Char('-');
        ++i;
    }
    const QStringView rest = text.mid(i);
    if (rest == QLatin1String("Infinity"))
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();

    // Validate the decimal literal shape: digits [. digits] [e [sign] digits], with at
    // least one digit in the mantissa.
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    qsizetype j = 0;
    int mantissaDigits = 0;
    while (j < rest.size() && isDigit(rest[j])) {
        ++j;
        ++mantissaDigits;
    }
    if (j < rest.size() && rest[j] == QLatin1Char('.')) {
        ++j;
        while (j < rest.size() && isDigit(rest[j])) {
            ++j;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return std::numeric_limits<double>::quiet_NaN();
    if (j < rest.size() && (rest[j] == QLatin1Char('e') || rest[j] == QLatin1Char('E'))) {
        qsizetype k = j + 1;
        if (k < rest.size() && (rest[k] == QLatin1Char('+') || rest[k] == QLatin1Char('-')))
            ++k;
        const qsizetype expStart = k;
        while (k < rest.size() && isDigit(rest[k]))
            ++k;
        if (k == expStart)
            return std::numeric_limits<double>::quiet_NaN();
        j = k;
    }
    if (j != rest.size())
        return std::numeric_limits<double>::quiet_NaN();

    // from_chars takes no leading '+' and no leading '.', so normalise those here.
    QStringView literal = rest;
    const char *prefix = "";
    if (literal[0] == QLatin1Char('.'))
        prefix = "0";
    double value = parseDigits(literal, prefix);
    return negative ? -value : value;
}
