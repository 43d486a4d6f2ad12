#pragma once

#include <QPointF>
#include <QRectF>

// Maps UTM metres (easting, northing) of one zone to map pixels by linear interpolation
// between two calibration corners known both in metres and in pixels. No clamping: a
// position outside the calibrated area lands outside the rectangle.
class MapCalibration
{
public:
    // Margins of the calibration rectangle inside the park map picture, map pixels.
    static constexpr double MAP_LEFT = 220;
    static constexpr double MAP_TOP = 280;
    static constexpr double EXTRA_WIDTH = 400;
    static constexpr double EXTRA_HEIGHT = 440;

    MapCalibration() = default;
    // topLeftMetres maps to the pixel rectangle's top-left, bottomRightMetres to its
    // bottom-right. Northing usually falls downwards, so bottomRight's north is smaller.
    MapCalibration(QPointF topLeftMetres, QPointF bottomRightMetres, QRectF pixels);

    // The park map's rectangle: from (MAP_LEFT, MAP_TOP), map size less the extra width
    // and height. The corner records are the calibration's bottomLeft (the picture's
    // upper-left point) and topRight (its lower-right point).
    static MapCalibration forMap(double mapWidth, double mapHeight, QPointF bottomLeftEastNorth,
                                 QPointF topRightEastNorth);

    // False when the corners share an easting or a northing (or are not finite): such a
    // calibration has no mapping and toPixel() gives NaN coordinates.
    bool isValid() const;

    QPointF toPixel(double east, double north) const;

    QPointF topLeftMetres() const { return m_topLeftMetres; }
    QPointF bottomRightMetres() const { return m_bottomRightMetres; }
    QRectF pixelRect() const { return m_pixels; }

private:
    QPointF m_topLeftMetres;
    QPointF m_bottomRightMetres;
    QRectF m_pixels;
};
