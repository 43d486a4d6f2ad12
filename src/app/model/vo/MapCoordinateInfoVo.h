#pragma once

#include "CoordinateVo.h"
#include "lib/hub/Proxy.h"

#include <optional>

// The map calibration, registered in the hub. The corners are named by the position of their
// row in the calibration table, not by geography: bottomLeft holds the calibrated area's
// upper-left corner and topRight its lower-right one, the two the map uses.
class MapCoordinateInfoVo : public Proxy
{
    Q_OBJECT
public:
    static inline const QString NAME = QStringLiteral("mapCoordinateProxy");

    explicit MapCoordinateInfoVo(const QString &name = NAME) : Proxy(name) {}

    const std::optional<CoordinateVo> &topLeft() const { return m_topLeft; }
    void setTopLeft(const CoordinateVo &corner) { m_topLeft = corner; }
    const std::optional<CoordinateVo> &topRight() const { return m_topRight; }
    void setTopRight(const CoordinateVo &corner) { m_topRight = corner; }
    const std::optional<CoordinateVo> &bottomLeft() const { return m_bottomLeft; }
    void setBottomLeft(const CoordinateVo &corner) { m_bottomLeft = corner; }
    const std::optional<CoordinateVo> &bottomRight() const { return m_bottomRight; }
    void setBottomRight(const CoordinateVo &corner) { m_bottomRight = corner; }

private:
    std::optional<CoordinateVo> m_topLeft;
    std::optional<CoordinateVo> m_topRight;
    std::optional<CoordinateVo> m_bottomLeft;
    std::optional<CoordinateVo> m_bottomRight;
};
