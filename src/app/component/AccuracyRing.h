#pragma once

#include "app/gps/MapCalibration.h"

#include <QPointF>
#include <QPointer>
#include <QQuickItem>

// The translucent circle of the fix's horizontal accuracy around the avatar, in map pixels
// through the calibration, so that it grows and shrinks with the map. Hidden when the source
// gave no accuracy.
class AccuracyRing
{
public:
    // The radius in map pixels of `metres` on this calibration; 0 when there is nothing to show
    // (no accuracy, a negative or non-finite one, or a calibration that cannot map).
    static double radius(double metres, const MapCalibration &calibration);

    void setItem(QQuickItem *item) { m_item = item; }
    QQuickItem *item() const { return m_item; }
    // Centres the circle on the avatar's point with that radius; hides it at radius 0.
    void place(QPointF centre, double radius);
    void hide();

private:
    QPointer<QQuickItem> m_item;
};
