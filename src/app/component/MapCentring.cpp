/*
 * Centres a point on both axes independently, then clamps: point 500 at scale 2 in a 400 wide
 * viewport wants 800, but content 1000 wide allows 600.
 */
#include "MapCentring.h"

#include <algorithm>
#include <cmath>

namespace {
double clampAxis(double wanted, double content, double viewport)
{
    // Content smaller than the viewport stays at 0.
    const double highest = content > viewport ? content - viewport : 0.0;
    if (!std::isfinite(wanted))
        return 0;
    return std::max(0.0, std::min(wanted, highest));
}
} // namespace

QPointF MapCentring::scrollFor(QPointF point, double scale, QSizeF viewport, QSizeF mapSize)
{
    return {clampAxis(point.x() * scale - viewport.width() / 2, mapSize.width() * scale, viewport.width()),
            clampAxis(point.y() * scale - viewport.height() / 2, mapSize.height() * scale, viewport.height())};
}
