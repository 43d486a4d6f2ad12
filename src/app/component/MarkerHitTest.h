#pragma once

#include <QPointF>

#include <vector>

// Which marker a press on the map belongs to: of the markers whose square touch target holds
// the point, the one whose symbol's centre lies nearest to it. Targets grow past their symbols
// to a finger's size and overlap where sites lie close together; the nearest centre keeps a
// press on a drawn symbol with that symbol, whichever neighbour's target reaches over it.
class MarkerHitTest
{
public:
    struct Target {
        QPointF centre;   // the symbol's centre, map pixels
        double half = 0;  // half the target's side, map pixels
    };

    // The index of the chosen target, or -1 when no target holds the point. An equal distance
    // goes to the later target, the one drawn on top.
    static int pick(const std::vector<Target> &targets, QPointF point);
    static bool holds(const Target &target, QPointF point);
};
