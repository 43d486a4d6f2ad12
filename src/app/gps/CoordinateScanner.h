#pragma once

#include "app/gps/CoordinatePattern.h"
#include "app/gps/PatternCaptures.h"

#include <QStringView>

// A cheap stand-in for the coordinate expressions on the texts the map forms on every
// position update (two plain decimal numbers). It answers only where the expression's
// result is certain: a match for the plain shapes (the leftmost match starts at the
// first character and every greedy quantifier's first choice succeeds), or no match
// where the text lacks what any match needs (enough runs of digits, or a digit, a
// point and two digits). Otherwise it answers Undecided and the expression decides.
class CoordinateScanner
{
public:
    enum Outcome { Match, NoMatch, Undecided };

    // On Match fills `captures`; on NoMatch leaves it unmatched; on Undecided leaves it alone.
    static Outcome search(CoordinatePattern::Kind kind, QStringView text, PatternCaptures &captures);

    // The whole road of the map's own text ("-?D{1,3}.D{2,}, blanks, -?D{1,3}.D{2,}") in one
    // pass. When it returns true, these hold: the text needs no cleaning (no line break,
    // no "&"); Pair does not match; DecimalPair matches with the groups in `pair`; on each
    // half (DecimalPair's groups 1 and 2) DegreesMinutesSeconds does not match and
    // Decimal matches with the groups in `lat` and `lon`, counted from the half's start.
    struct PlainPair
    {
        PatternCaptures pair;
        PatternCaptures lat;
        PatternCaptures lon;
    };
    static bool plainDecimalPair(QStringView text, PlainPair &out);

private:
    static Outcome decimalPair(QStringView text, PatternCaptures &captures);
    static Outcome decimal(QStringView text, PatternCaptures &captures);
};
