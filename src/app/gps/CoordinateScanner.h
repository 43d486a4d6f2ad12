#pragma once

#include "app/gps/CoordinatePattern.h"
#include "app/gps/PatternCaptures.h"

#include <QStringView>

#include <optional>

// A cheap stand-in for the coordinate expressions on the texts the map forms on every
// position update (two plain decimal numbers). It answers only where the expression's
// result is certain: a match for the plain shapes (the leftmost match starts at the
// first character and every greedy quantifier's first choice succeeds), or no match
// where the text lacks what any match needs (enough runs of digits, or a digit, a
// point and two digits). Otherwise it returns nothing and the expression decides.
class CoordinateScanner
{
public:
    static std::optional<PatternCaptures> search(CoordinatePattern::Kind kind, QStringView text);

private:
    static std::optional<PatternCaptures> decimalPair(QStringView text);
    static std::optional<PatternCaptures> decimal(QStringView text);
};
