#pragma once

#include "Text.h"

#include <QMetaType>

// A tour's window on the map picture, in map-picture pixels.
class MapInfoVo
{
public:
    double x() const { return m_x; }
    void setX(double x) { m_x = x; }
    double y() const { return m_y; }
    void setY(double y) { m_y = y; }
    double width() const { return m_width; }
    void setWidth(double width) { m_width = width; }
    double height() const { return m_height; }
    void setHeight(double height) { m_height = height; }
    // Style name of the tour's overlay picture.
    const Text &overlay() const { return m_overlay; }
    void setOverlay(const Text &overlay) { m_overlay = overlay; }

private:
    double m_x = 0;
    double m_y = 0;
    // 1, not 0: the map divides by the larger side when it fits the window to the screen.
    double m_width = 1;
    double m_height = 1;
    Text m_overlay;
};

Q_DECLARE_METATYPE(MapInfoVo *)
