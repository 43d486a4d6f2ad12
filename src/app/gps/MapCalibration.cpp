/*
 * Builds a calibration from two corners and interpolates each axis separately between them, with
 * isValid guarding the divisions in toPixel.
 */
#include "app/gps/MapCalibration.h"

#include <cmath>
#include <limits>

MapCalibration::MapCalibration(QPointF topLeftMetres, QPointF bottomRightMetres, QRectF pixels)
    : m_topLeftMetres(topLeftMetres)
    , m_bottomRightMetres(bottomRightMetres)
    , m_pixels(pixels)
{
}

MapCalibration MapCalibration::forMap(double mapWidth, double mapHeight, QPointF bottomLeftEastNorth,
                                      QPointF topRightEastNorth)
{
    // A map of 1000 by 1440 gives a rectangle 600 wide and 1000 high, from (220, 280) to (820,
    // 1280).
    return MapCalibration(bottomLeftEastNorth, topRightEastNorth,
                          QRectF(MAP_LEFT, MAP_TOP, mapWidth - EXTRA_WIDTH, mapHeight - EXTRA_HEIGHT));
}

bool MapCalibration::isValid() const
{
    // Both spans become divisors in toPixel, so neither may be zero; a default-constructed
    // calibration fails here.
    const double dE = m_bottomRightMetres.x() - m_topLeftMetres.x();
    const double dN = m_bottomRightMetres.y() - m_topLeftMetres.y();
    return std::isfinite(dE) && std::isfinite(dN) && dE != 0.0 && dN != 0.0
        && std::isfinite(m_pixels.width()) && std::isfinite(m_pixels.height());
}

QPointF MapCalibration::toPixel(double east, double north) const
{
    if (!isValid()) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return QPointF(nan, nan);
    }
    // The fraction first: it is exactly 0 and 1 at the corners, so the corners map to
    // the rectangle's corners exactly.
    const double fx = (east - m_topLeftMetres.x()) / (m_bottomRightMetres.x() - m_topLeftMetres.x());
    // Falling northings need no special case, as both differences turn negative: from 5000 down to
    // 4000, north 4750 gives -250 / -1000 = 0.25.
    const double fy = (north - m_topLeftMetres.y()) / (m_bottomRightMetres.y() - m_topLeftMetres.y());
    return QPointF(m_pixels.left() + m_pixels.width() * fx, m_pixels.top() + m_pixels.height() * fy);
}
