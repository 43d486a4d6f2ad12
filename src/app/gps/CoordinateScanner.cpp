#include "app/gps/CoordinateScanner.h"

namespace {

inline bool isDigit(char16_t c)
{
    return char16_t(c - u'0') < 10;
}

// Maximal runs of ASCII digits. Every [0-9]{m,n} of a match lies in its own run, except
// where the expression lets two of them touch.
int digitRuns(const char16_t *p, qsizetype n)
{
    int runs = 0;
    bool previous = false;
    for (qsizetype i = 0; i < n; ++i) {
        const bool digit = isDigit(p[i]);
        runs += digit && !previous;
        previous = digit;
    }
    return runs;
}

// Places where a digit, a point and two digits follow each other: each decimal number
// of the decimal expressions needs one of its own.
int decimalPoints(const char16_t *p, qsizetype n)
{
    int count = 0;
    for (qsizetype i = 1; i + 2 < n; ++i) {
        if (p[i] == u'.' && isDigit(p[i - 1]) && isDigit(p[i + 1]) && isDigit(p[i + 2]))
            ++count;
    }
    return count;
}

// [-]?D{1,3}\.D{2,} at `pos`, as the greedy first choice would take it: the integer digits
// are the whole run (at most three), the fraction digits are the whole run (at least two).
struct PlainNumber
{
    qsizetype signAt = -1;
    qsizetype intStart = 0;
    qsizetype pointAt = 0;
    qsizetype end = 0;
};

bool plainNumberAt(const char16_t *p, qsizetype n, qsizetype pos, bool allowPlus, PlainNumber &out)
{
    qsizetype i = pos;
    out.signAt = -1;
    if (i < n && (p[i] == u'-' || (allowPlus && p[i] == u'+'))) {
        out.signAt = i;
        ++i;
    }
    out.intStart = i;
    while (i < n && isDigit(p[i]))
        ++i;
    const qsizetype intDigits = i - out.intStart;
    if (intDigits < 1 || intDigits > 3 || i >= n || p[i] != u'.')
        return false;
    out.pointAt = i++;
    const qsizetype fracStart = i;
    while (i < n && isDigit(p[i]))
        ++i;
    if (i - fracStart < 2)
        return false;
    out.end = i;
    return true;
}

const char16_t *chars(QStringView text)
{
    return reinterpret_cast<const char16_t *>(text.utf16());
}

// Decimal's groups for a plain number found at `base` (made relative to `base`).
void setDecimalGroups(const PlainNumber &number, qsizetype base, PatternCaptures &c)
{
    c.matched = true;
    c.set(0, 0, number.end - base);
    if (number.signAt >= 0)
        c.set(1, number.signAt - base, 1);
    else
        c.set(1, 0, 0);
    c.set(2, number.intStart - base, number.end - number.intStart);
    c.set(3, number.intStart - base, number.pointAt - number.intStart);
    c.set(4, number.pointAt + 1 - base, number.end - number.pointAt - 1);
}

} // namespace

bool CoordinateScanner::plainDecimalPair(QStringView text, PlainPair &out)
{
    if (text.size() > CoordinatePattern::MAX_TEXT_LENGTH)
        return false;
    const char16_t *p = chars(text);
    const qsizetype n = text.size();
    PlainNumber first;
    if (!plainNumberAt(p, n, 0, false, first))
        return false;
    qsizetype i = first.end;
    while (i < n && p[i] == u' ')
        ++i;
    PlainNumber second;
    if (i == first.end || !plainNumberAt(p, n, i, false, second))
        return false;
    // Whatever follows the second number is no part of the match, but it must not bring
    // digit runs that could let Pair match, nor text that cleaning would change.
    for (qsizetype j = second.end; j < n; ++j) {
        const char16_t c = p[j];
        if (c == u'\r' || c == u'\n' || c == u'&' || isDigit(c))
            return false;
    }
    out.pair.matched = true;
    out.pair.set(0, 0, second.end);
    out.pair.set(1, 0, i);
    out.pair.set(2, i, second.end - i);
    setDecimalGroups(first, 0, out.lat);
    setDecimalGroups(second, i, out.lon);
    return true;
}

CoordinateScanner::Outcome CoordinateScanner::search(CoordinatePattern::Kind kind, QStringView text,
                                                     PatternCaptures &captures)
{
    switch (kind) {
    case CoordinatePattern::Pair:
        // Six digit groups, of which only the last of the first value and the first of
        // the second may share a run: fewer than five runs cannot match.
        if (digitRuns(chars(text), text.size()) < 5) {
            captures.matched = false;
            return NoMatch;
        }
        return Undecided;
    case CoordinatePattern::DegreesMinutesSeconds:
        // Three digit groups, each parted from the next by a non-digit.
        if (digitRuns(chars(text), text.size()) < 3) {
            captures.matched = false;
            return NoMatch;
        }
        return Undecided;
    case CoordinatePattern::DecimalPair:
        return decimalPair(text, captures);
    case CoordinatePattern::Decimal:
        return decimal(text, captures);
    }
    return Undecided;
}

CoordinateScanner::Outcome CoordinateScanner::decimalPair(QStringView text, PatternCaptures &c)
{
    const char16_t *p = chars(text);
    const qsizetype n = text.size();
    PlainNumber first;
    PlainNumber second;
    if (plainNumberAt(p, n, 0, false, first)) {
        // Separator of blanks only, then '-' or a digit: the greedy [^a-z0-9\-]+ stops
        // exactly there and the second number is taken whole.
        qsizetype i = first.end;
        while (i < n && p[i] == u' ')
            ++i;
        if (i > first.end && plainNumberAt(p, n, i, false, second)) {
            c.matched = true;
            c.set(0, 0, second.end);
            c.set(1, 0, i);
            c.set(2, i, second.end - i);
            return Match;
        }
    }
    if (decimalPoints(p, n) < 2) {
        c.matched = false;
        return NoMatch;
    }
    return Undecided;
}

CoordinateScanner::Outcome CoordinateScanner::decimal(QStringView text, PatternCaptures &c)
{
    const char16_t *p = chars(text);
    const qsizetype n = text.size();
    PlainNumber number;
    if (plainNumberAt(p, n, 0, true, number)) {
        setDecimalGroups(number, 0, c);
        return Match;
    }
    if (decimalPoints(p, n) < 1) {
        c.matched = false;
        return NoMatch;
    }
    return Undecided;
}
