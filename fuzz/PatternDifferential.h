/*
 * Works in two stages and stops at the first difference, which it returns as a short message. The
 * first stage compares the scanner's search with the expression for each pattern kind. The second
 * applies when the scanner's shortcut for a plain decimal pair accepts the text, and uses the
 * expressions to check what that acceptance implies, first for the whole text and then for each
 * half. Nothing is kept between calls.
 */
#pragma once

// Checks the hand-written scanner against the coordinate expressions on one text: every
// answer the scanner gives must be the expression's own. Shared by the unit test and the
// fuzz target.

#include "app/gps/CoordinatePattern.h"
#include "app/gps/CoordinateScanner.h"

#include <QString>
#include <QStringView>

namespace PatternDifferential {

// Used for the message only. Without a default label the compiler can warn about a kind that has
// no case.
inline const char *kindName(CoordinatePattern::Kind kind)
{
    switch (kind) {
    case CoordinatePattern::Pair:
        return "Pair";
    case CoordinatePattern::DecimalPair:
        return "DecimalPair";
    case CoordinatePattern::DegreesMinutesSeconds:
        return "DegreesMinutesSeconds";
    case CoordinatePattern::Decimal:
        return "Decimal";
    }
    return "?";
}

// Empty when the scanner agrees; otherwise what differed.
inline QString disagreement(QStringView text)
{
    // A new kind is not compared until it is listed here.
    const CoordinatePattern::Kind kinds[] = {CoordinatePattern::Pair, CoordinatePattern::DecimalPair,
                                             CoordinatePattern::DegreesMinutesSeconds,
                                             CoordinatePattern::Decimal};
    for (const CoordinatePattern::Kind kind : kinds) {
        PatternCaptures fast;
        const auto outcome = CoordinateScanner::search(kind, text, fast);
        // Undecided is no answer, so there is nothing to compare.
        if (outcome == CoordinateScanner::Undecided)
            continue;
        const PatternCaptures slow = CoordinatePattern::searchRegex(kind, text);
        if (!fast.sameAs(slow, CoordinatePattern::groupCount(kind)))
            return QStringLiteral("%1 differs").arg(QLatin1String(kindName(kind)));
    }

    CoordinateScanner::PlainPair plain;
    // A refusal claims nothing about the text, so it cannot be wrong.
    if (!CoordinateScanner::plainDecimalPair(text, plain))
        return QString();
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))
        || text.contains(QLatin1Char('&')))
        return QStringLiteral("plain pair on a text that cleaning changes");
    if (CoordinatePattern::searchRegex(CoordinatePattern::Pair, text).matched)
        return QStringLiteral("plain pair, but Pair matches");
    if (!plain.pair.sameAs(CoordinatePattern::searchRegex(CoordinatePattern::DecimalPair, text), 2))
        return QStringLiteral("plain pair: DecimalPair groups differ");
    // The groups were checked just above, so the halves are the ones the expression finds too.
    const QStringView halves[] = {plain.pair.group(text, 1), plain.pair.group(text, 2)};
    const PatternCaptures *claims[] = {&plain.lat, &plain.lon};
    for (int h = 0; h < 2; ++h) {
        if (CoordinatePattern::searchRegex(CoordinatePattern::DegreesMinutesSeconds, halves[h]).matched)
            return QStringLiteral("plain pair: a half matches DegreesMinutesSeconds");
        if (!claims[h]->sameAs(CoordinatePattern::searchRegex(CoordinatePattern::Decimal, halves[h]), 4))
            return QStringLiteral("plain pair: Decimal groups of a half differ");
    }
    return QString();
}

} // namespace PatternDifferential
