#pragma once

#include "app/gps/MapCalibration.h"

#include <QGeoPositionInfo>
#include <QPointF>
#include <QtGlobal>

#include <optional>

// One position update's way onto the map, worked out once: the map point (through a coordinate
// set and the calibration), the accuracy ring's radius in map pixels, the fix's time for its
// age, whether it is too coarse for an arrival or a track point, and whether the avatar and its
// ring move on screen at all. The avatar, the ring, the track, the visit check and the next-site
// bar all read this result; nothing converts the fix a second time.
class FixPipeline
{
public:
    // A fix whose horizontal accuracy is known and worse than this many metres moves the avatar
    // but marks no arrival and adds no track point.
    static constexpr double COARSE_ACCURACY = 50;

    struct Fix
    {
        double latitude = qQNaN();
        double longitude = qQNaN();
        QPointF mapPoint;           // map pixels
        QPointF shownPoint;         // where the avatar is drawn after this fix: mapPoint when it moves
        double accuracy = qQNaN();  // metres; NaN when the source gave none
        double ringRadius = 0;      // map pixels; 0 shows no ring
        // The ring's radius as drawn after this fix: ringRadius once it differs by a whole device
        // pixel from the one drawn (or the ring comes or goes), else the one drawn before, so
        // that a ring carried along by the avatar is not drawn anew for a hair's difference.
        double shownRadius = 0;
        qint64 timeMs = 0;          // the fix's own time, else when it arrived
        bool coarse = false;        // no arrival, no track point
        // Whether the avatar, or the ring, lands a whole device pixel or more from where it is
        // shown (always for the first fix after forget()); otherwise the screen stays as it is.
        bool movesAvatar = true;
        bool movesRing = true;
    };

    void setCalibration(const MapCalibration &calibration) { m_calibration = calibration; }
    const MapCalibration &calibration() const { return m_calibration; }

    // A latitude and longitude as map pixels, as every fix is placed; nullopt when the
    // coordinate set rejects them or the calibration cannot map.
    std::optional<QPointF> toMap(double latitude, double longitude) const;

    // Takes one update. `devicePixelsPerMapPixel` is the map's scale on screen (its zoom times
    // the window's pixel ratio), which says what a whole pixel is. nullopt, and nothing
    // remembered, for a NaN latitude or a position that cannot be placed.
    std::optional<Fix> take(const QGeoPositionInfo &update, qint64 arrivedMs, double devicePixelsPerMapPixel);
    std::optional<Fix> take(double latitude, double longitude, double accuracy, qint64 timeMs,
                            double devicePixelsPerMapPixel);

    // Whether the last fix taken is more than FixAge::STALE_AFTER_MS old at `nowMs`; false before any.
    bool isStale(qint64 nowMs) const;
    bool hasFix() const { return m_last.has_value(); }
    const std::optional<Fix> &last() const { return m_last; }
    // The avatar and ring are no longer shown: the next fix moves them whatever its distance.
    void forget();
    // The avatar and ring are drawn at the last fix as it is (after a change of scale, which
    // makes a difference under a pixel visible).
    void markShown();

    static bool isCoarse(double accuracy);
    // The radius in map pixels of `metres` on this calibration; 0 when there is nothing to show
    // (no accuracy, a negative or non-finite one, or a calibration that cannot map).
    static double ringRadius(double metres, const MapCalibration &calibration);

private:
    MapCalibration m_calibration;
    std::optional<Fix> m_last;
    // Where the avatar is shown, in map pixels, and the ring's radius.
    std::optional<QPointF> m_shownPoint;
    double m_shownRadius = 0;
    bool m_ringShown = false;
};
