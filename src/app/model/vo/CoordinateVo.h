/*
 * A plain value whose four numbers are independent: setting degrees does not recompute metres, or
 * the reverse.
 */
#pragma once

#include <QMetaType>

#include <limits>

// One calibration point of the map: degrees and UTM metres. Unset values are not-a-number.
class CoordinateVo
{
public:
    double longitude() const { return m_longitude; }
    void setLongitude(double longitude) { m_longitude = longitude; }
    double latitude() const { return m_latitude; }
    void setLatitude(double latitude) { m_latitude = latitude; }
    double east() const { return m_east; }
    void setEast(double east) { m_east = east; }
    double north() const { return m_north; }
    void setNorth(double north) { m_north = north; }

private:
    // Not-a-number differs even from itself, so test for an unset value with std::isnan(), not ==.
    // Unlike 0, it cannot pass for a real position.
    static constexpr double unset = std::numeric_limits<double>::quiet_NaN();
    double m_longitude = unset;
    double m_latitude = unset;
    double m_east = unset;
    double m_north = unset;
};

Q_DECLARE_METATYPE(CoordinateVo *)
