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

private:
    static Outcome decimalPair(QStringView text, PatternCaptures &captures);
    static Outcome decimal(QStringView text, PatternCaptures &captures);
};
