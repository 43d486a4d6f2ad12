/*
 * Keeps the four coordinate expressions and runs them over a text, handing back group positions
 * rather than copied strings. search() lets the scanner settle what it can and falls back on
 * searchRegex(); both refuse overlong texts with an unmatched result.
 */
#include "app/gps/CoordinatePattern.h"

#include "app/gps/CoordinateScanner.h"

namespace {

// The object is never deleted, so the returned reference stays valid for the life of the process.
const QRegularExpression &compiled(const char *pattern)
{
    // Callers keep the reference in a function-local static, so each pattern is
    // compiled once per process.
    auto *re = new QRegularExpression(QLatin1String(pattern),
                                      QRegularExpression::CaseInsensitiveOption);
    re->optimize();
    return *re;
}

} // namespace

const QRegularExpression &CoordinatePattern::regex(Kind kind)
{
    // "N 50 06.123 E 008 40.456" gives "N", " 50 06.123", "E", " 008 40.456" and an empty last
    // group.
    static const QRegularExpression &pair = compiled(
        "([NWSE\\-]?)([^0-9NWSE]{0,3}[0-9]{1,3}[^0-9]{1,4}[0-9]{1,2}[^0-9]{1,3}[0-9]{1,3})"
        "[^a-z0-9\\-]*([NWSE\\-]?)([^0-9NWSE]{0,3}[0-9]{1,3}[^0-9]{1,3}[0-9]{1,2}[^0-9]{1,3}"
        "[0-9]{1,3})[^NWSE]*([NWSE]?)");
    static const QRegularExpression &decimalPair = compiled(
        "([NWSE\\-]?[^0-9]*[0-9]{1,3}\\.[0-9]{2,}[^a-z0-9\\-]+)"
        "([NWSE\\-]?[^0-9]*[0-9]{1,3}\\.[0-9]{2,})");
    // The separator before the third number is a group of its own, because a point in it changes
    // how that number is read.
    static const QRegularExpression &dms = compiled(
        "([NWSE\\-])?[^0-9NWSE\\-]{0,3}0*([0-9]{1,3})[^0-9]{1,3}([0-9]{1,2})([^0-9]{1,3})"
        "([0-9]{1,3})([NWSE])?");
    static const QRegularExpression &decimal = compiled(
        "([NWSE\\-\\+])?[^0-9NWSE\\-\\+]*(([0-9]{1,3})\\.([0-9]{2,}))");
    switch (kind) {
    case Pair:
        return pair;
    case DecimalPair:
        return decimalPair;
    case DegreesMinutesSeconds:
        return dms;
    case Decimal:
        break;
    }
    return decimal;
}

// Must equal the number of capturing parentheses in the expression, since searchRegex() copies
// just that many groups.
int CoordinatePattern::groupCount(Kind kind)
{
    switch (kind) {
    case Pair:
        return 5;
    case DecimalPair:
        return 2;
    case DegreesMinutesSeconds:
        return 6;
    case Decimal:
        break;
    }
    return 4;
}

PatternCaptures CoordinatePattern::searchRegex(Kind kind, QStringView text)
{
    PatternCaptures captures;
    if (text.size() > MAX_TEXT_LENGTH)
        return captures;
    const QRegularExpressionMatch m = regex(kind).match(text);
    if (!m.hasMatch())
        return captures;
    captures.matched = true;
    for (int i = 0; i <= groupCount(kind); ++i) {
        // A group that took no part has start -1 and stays unset; one that matched nothing is set
        // with length 0.
        const qsizetype s = m.capturedStart(i);
        if (s >= 0)
            captures.set(i, s, m.capturedLength(i));
    }
    return captures;
}

PatternCaptures CoordinatePattern::search(Kind kind, QStringView text)
{
    PatternCaptures captures;
    if (text.size() > MAX_TEXT_LENGTH)
        return captures;
    // NoMatch is final and returns the captures unmatched; just Undecided costs a run of the
    // expression.
    if (CoordinateScanner::search(kind, text, captures) == CoordinateScanner::Undecided)
        captures = searchRegex(kind, text);
    return captures;
}
