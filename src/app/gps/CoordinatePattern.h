#pragma once

#include "app/gps/PatternCaptures.h"

#include <QRegularExpression>
#include <QStringView>

// The regular expressions that define which coordinate texts are accepted. They are
// searched (leftmost match, greedy) and case-insensitive. search() first asks the
// hand-written scanner, which answers only where it can prove the expression's own
// result, and runs the expression otherwise; searchRegex() always runs the expression.
class CoordinatePattern
{
public:
    enum Kind {
        Pair,                  // two values with degrees, minutes and a third number each
        DecimalPair,           // two decimal numbers
        DegreesMinutesSeconds, // one value: degrees, minutes, seconds or decimal minutes
        Decimal,               // one value: decimal degrees
    };

    // Longer texts are no coordinates (and would not fit the capture record).
    static constexpr qsizetype MAX_TEXT_LENGTH = 1 << 30;

    static const QRegularExpression &regex(Kind kind);
    static int groupCount(Kind kind);

    static PatternCaptures search(Kind kind, QStringView text);
    static PatternCaptures searchRegex(Kind kind, QStringView text);
};
