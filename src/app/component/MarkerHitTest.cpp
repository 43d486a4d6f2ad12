/*
 * Picks a touch target in one pass over the list, comparing squared distances, since only their
 * order matters.
 */
#include "MarkerHitTest.h"

#include <cmath>
#include <limits>

bool MarkerHitTest::holds(const Target &target, QPointF point)
{
    return std::abs(point.x() - target.centre.x()) <= target.half && std::abs(point.y() - target.centre.y()) <= target.half;
}

int MarkerHitTest::pick(const std::vector<Target> &targets, QPointF point)
{
    int best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int i = 0; i < int(targets.size()); ++i) {
        const Target &t = targets[size_t(i)];
        // Written as a negation so that a NaN half is skipped along with zero and negative ones.
        if (!(t.half > 0) || !holds(t, point))
            continue;
        const double dx = point.x() - t.centre.x();
        const double dy = point.y() - t.centre.y();
        const double distance = dx * dx + dy * dy;
        // Targets 0 and 2 with centres equally near give 2.
        if (distance <= bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}
