/*
 * Turns a position update into one Fix: take() places it through toMap(), sizes its accuracy ring
 * and compares both with what is drawn. The drawn point and radius are kept apart from the last
 * fix, and change only when the difference reaches a whole device pixel. forget() and markShown()
 * reset that drawn state from outside, so callers must use them when the avatar is hidden or
 * redrawn at another scale.
 */
#include "FixPipeline.h"

#include "app/gps/CoordinateFormatError.h"
#include "app/gps/GPSCoordinateSet.h"
#include "app/model/FixAge.h"

#include <cmath>

std::optional<QPointF> FixPipeline::toMap(double latitude, double longitude) const
{
    try {
        // The set of the text "latitude longitude" in number texts, without reading them back.
        const GPSCoordinateSet set(latitude, longitude);
        // A calibration that cannot map may yield NaN or infinity, which must not reach the drawn
        // state.
        const QPointF point = m_calibration.toPixel(set.getUTMx(), set.getUTMy());
        if (!std::isfinite(point.x()) || !std::isfinite(point.y()))
            return std::nullopt;
        return point;
    } catch (const CoordinateFormatError &) {
        return std::nullopt;
    }
}

std::optional<FixPipeline::Fix> FixPipeline::take(const QGeoPositionInfo &update, qint64 arrivedMs,
                                                  double devicePixelsPerMapPixel)
{
    const double accuracy = update.hasAttribute(QGeoPositionInfo::HorizontalAccuracy)
        ? update.attribute(QGeoPositionInfo::HorizontalAccuracy)
        : qQNaN();
    const qint64 time = update.timestamp().isValid() ? update.timestamp().toMSecsSinceEpoch() : arrivedMs;
    return take(update.coordinate().latitude(), update.coordinate().longitude(), accuracy, time,
                devicePixelsPerMapPixel);
}

std::optional<FixPipeline::Fix> FixPipeline::take(double latitude, double longitude, double accuracy, qint64 timeMs,
                                                  double devicePixelsPerMapPixel)
{
    // A QGeoCoordinate without a position has a NaN latitude, so an empty update ends here and
    // leaves the last fix in place.
    if (std::isnan(latitude))
        return std::nullopt;
    const auto point = toMap(latitude, longitude);
    if (!point)
        return std::nullopt;
    Fix fix;
    fix.latitude = latitude;
    fix.longitude = longitude;
    fix.mapPoint = *point;
    fix.accuracy = accuracy;
    fix.ringRadius = ringRadius(accuracy, m_calibration);
    fix.timeMs = timeMs;
    fix.coarse = isCoarse(accuracy);

    // Less than a whole device pixel on screen is no move: the avatar stays drawn where it is.
    const double perMapPixel = devicePixelsPerMapPixel > 0 ? devicePixelsPerMapPixel : 1.0;
    // Measured from the drawn point, not the previous fix, so slow drift adds up until it shows.
    // At 2 device pixels per map pixel, a shift of 0.4 gives 0.8 and stays; 0.5 gives 1 and moves.
    const bool moved = !m_shownPoint || std::abs(point->x() - m_shownPoint->x()) * perMapPixel >= 1
        || std::abs(point->y() - m_shownPoint->y()) * perMapPixel >= 1;
    const bool ringShows = fix.ringRadius > 0;
    const bool resized = ringShows != m_ringShown || std::abs(fix.ringRadius - m_shownRadius) * perMapPixel >= 1;
    fix.movesAvatar = moved;
    fix.movesRing = moved || resized;
    if (moved)
        m_shownPoint = *point;
    // Safe to dereference: without a drawn point, moved is true and the point was set just above.
    fix.shownPoint = *m_shownPoint;
    if (resized) {
        m_shownRadius = fix.ringRadius;
        m_ringShown = ringShows;
    }
    fix.shownRadius = m_ringShown ? m_shownRadius : 0;
    m_last = fix;
    return fix;
}

bool FixPipeline::isStale(qint64 nowMs) const
{
    return m_last && FixAge::isStale(m_last->timeMs, nowMs);
}

// Keeps m_last, so isStale() and last() still answer while nothing is drawn.
void FixPipeline::forget()
{
    m_shownPoint.reset();
    m_shownRadius = 0;
    m_ringShown = false;
}

void FixPipeline::markShown()
{
    if (!m_last)
        return;
    m_shownPoint = m_last->mapPoint;
    m_last->shownPoint = m_last->mapPoint;
    m_last->shownRadius = m_last->ringRadius;
    m_shownRadius = m_last->ringRadius;
    m_ringShown = m_last->ringRadius > 0;
}

bool FixPipeline::isCoarse(double accuracy)
{
    return std::isfinite(accuracy) && accuracy > COARSE_ACCURACY;
}

double FixPipeline::ringRadius(double metres, const MapCalibration &calibration)
{
    if (!std::isfinite(metres) || metres <= 0 || !calibration.isValid())
        return 0;
    // Map pixels per metre along the easting; the park's calibration keeps both axes alike.
    const double spanMetres = calibration.bottomRightMetres().x() - calibration.topLeftMetres().x();
    // 1000 pixels over 500 m give 2 per metre, so 10 m becomes 20 pixels. A zero span gives a
    // non-finite radius, returned as 0 below.
    const double perMetre = std::abs(calibration.pixelRect().width() / spanMetres);
    const double r = metres * perMetre;
    return std::isfinite(r) ? r : 0;
}
