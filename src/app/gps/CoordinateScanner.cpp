#include "app/gps/CoordinateScanner.h"

namespace {

bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Maximal runs of ASCII digits. Every [0-9]{m,n} of a match lies in its own run, except
// where the expression lets two of them touch.
int digitRuns(QStringView text)
{
    int runs = 0;
    bool inRun = false;
    for (const QChar c : text) {
        const bool digit = isDigit(c);
        if (digit && !inRun)
            ++runs;
        inRun = digit;
    }
    return runs;
}

// Places where a digit, a point and two digits follow each other: each decimal number
// of the decimal expressions needs one of its own.
int decimalPoints(QStringView text)
{
    int count = 0;
    for (qsizetype i = 1; i + 2 < text.size(); ++i) {
        if (text[i] == QLatin1Char('.') && isDigit(text[i - 1]) && isDigit(text[i + 1])
            && isDigit(text[i + 2]))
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

bool plainNumberAt(QStringView text, qsizetype pos, bool allowPlus, PlainNumber &out)
{
    qsizetype i = pos;
    out.signAt = -1;
    if (i < text.size()
        && (text[i] == QLatin1Char('-') || (allowPlus && text[i] == QLatin1Char('+')))) {
        out.signAt = i;
        ++i;
    }
    out.intStart = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    const qsizetype intDigits = i - out.intStart;
    if (intDigits < 1 || intDigits > 3 || i >= text.size() || text[i] != QLatin1Char('.'))
        return false;
    out.pointAt = i++;
    const qsizetype fracStart = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    if (i - fracStart < 2)
        return false;
    out.end = i;
    return true;
}

} // namespace

std::optional<PatternCaptures> CoordinateScanner::search(CoordinatePattern::Kind kind,
                                                         QStringView text)
{
    switch (kind) {
    case CoordinatePattern::Pair:
        // Six digit groups, of which only the last of the first value and the first of
        // the second may share a run: fewer than five runs cannot match.
        if (digitRuns(text) < 5)
            return PatternCaptures();
        return std::nullopt;
    case CoordinatePattern::DegreesMinutesSeconds:
        // Three digit groups, each parted from the next by a non-digit.
        if (digitRuns(text) < 3)
            return PatternCaptures();
        return std::nullopt;
    case CoordinatePattern::DecimalPair:
        return decimalPair(text);
    case CoordinatePattern::Decimal:
        return decimal(text);
    }
    return std::nullopt;
}

std::optional<PatternCaptures> CoordinateScanner::decimalPair(QStringView text)
{
    PlainNumber first;
    PlainNumber second;
    if (plainNumberAt(text, 0, false, first)) {
        // Separator of blanks only, then '-' or a digit: the greedy [^a-z0-9\-]+ stops
        // exactly there and the second number is taken whole.
        qsizetype i = first.end;
        while (i < text.size() && text[i] == QLatin1Char(' '))
            ++i;
        if (i > first.end && plainNumberAt(text, i, false, second)) {
            PatternCaptures c;
            c.matched = true;
            c.set(0, 0, second.end);
            c.set(1, 0, i);
            c.set(2, i, second.end - i);
            return c;
        }
    }
    if (decimalPoints(text) < 2)
        return PatternCaptures();
    return std::nullopt;
}

std::optional<PatternCaptures> CoordinateScanner::decimal(QStringView text)
{
    PlainNumber number;
    if (plainNumberAt(text, 0, true, number)) {
        PatternCaptures c;
        c.matched = true;
        c.set(0, 0, number.end);
        if (number.signAt >= 0)
            c.set(1, number.signAt, 1);
        c.set(2, number.intStart, number.end - number.intStart);
        c.set(3, number.intStart, number.pointAt - number.intStart);
        c.set(4, number.pointAt + 1, number.end - number.pointAt - 1);
        return c;
    }
    if (decimalPoints(text) < 1)
        return PatternCaptures();
    return std::nullopt;
}
