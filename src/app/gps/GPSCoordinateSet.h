#pragma once

#include "app/gps/GPSCoordinate.h"
#include "app/gps/GeodesicDistance.h"
#include "app/gps/PatternCaptures.h"

#include <QString>
#include <QStringView>

// A latitude and longitude read from one text ("45.123 10.25", "N45 30 00 E10 15 00",
// ...), with its UTM zone, hemisphere, easting and northing and its earth-centred
// cartesian coordinates, all computed on construction.
//
// Construction throws CoordinateFormatError when the text holds no pair or a half is no
// coordinate; no set exists then.

class GPSCoordinateSet
{
public:
    explicit GPSCoordinateSet(const QString &text);
    // The set of the text NumberText::positionText(latitude, longitude), as the map forms it
    // for every position (it throws where the text would).
    GPSCoordinateSet(double latitude, double longitude);

    const GPSCoordinate &getLat() const { return m_lat; }
    const GPSCoordinate &getLong() const { return m_lon; }

    double getUTMx() const { return m_UTMx; }
    double getUTMy() const { return m_UTMy; }
    int getZone() const { return m_zone; }
    QString getHemi() const;
    // The cartesian coordinates are computed on first use: the map builds a set for
    // every position update and never reads them.
    double getRectX() const;
    double getRectY() const;
    double getRectZ() const;
    double getAltitude() const { return m_altitude; }

    // False only for the null position (both values 0), the usual "no fix" marker.
    bool isValid() const;

    double getSortKey() const { return m_sortKey; }
    double setSortKey(double value);
    static int compareBySortKey(const GPSCoordinateSet &a, const GPSCoordinateSet &b);

    // Moves both halves (GPSCoordinate::addGPS) and recomputes the cartesian coordinates;
    // zone, hemisphere, easting and northing keep their values from construction. Either
    // both halves move or, when one throws, neither does.
    void addGPS(double latDeg, double latMin, double lonDeg, double lonMin);

    static double deg2rad(double degrees);
    static double deg2rad(QStringView decimalText);
    void calcRect();

    QString toDecString() const;
    QString toGPSString() const;
    // Hemisphere, zone, easting and northing rounded half up: "N32 578815 4983437".
    QString toUTMString() const;
    QString toRectString() const;

    // Unit keys (upper-cased before comparing): "K" kilometres, "NM" nautical miles,
    // anything else statute miles (the default "m" too).
    GeodesicDistance distance(const GPSCoordinateSet &other, const QString &unit = QStringLiteral("m")) const;
    GeodesicDistance vincentyDistance(const GPSCoordinateSet &other,
                                      const QString &unit = QStringLiteral("m")) const;
    double distance3D(const GPSCoordinateSet &other, const QString &unit = QStringLiteral("m")) const;
    // On a sphere by the law of cosines. Its keys differ: "K", "N" (nautical), else miles.
    double gcDistance(const GPSCoordinateSet &other, const QString &unit = QStringLiteral("m")) const;
    static double convertUnits(double metres, const QString &unit);

private:
    struct Part
    {
        QString source;
        qsizetype start = 0;
        qsizetype length = -1; // all of source
        bool plainDecimal = false; // known to match only Decimal, with these groups
        PatternCaptures decimal;
    };
    struct Halves
    {
        Part lat;
        Part lon;
    };
    explicit GPSCoordinateSet(const Halves &halves);
    static Halves splitPair(const QString &text);
    static GPSCoordinate coordinate(const Part &part, bool latitude);
    void setUTM();
    void ensureRect() const;
    void computeRect() const;

    GPSCoordinate m_lat;
    GPSCoordinate m_lon;
    int m_zone = 0;
    QChar m_hemi;
    double m_UTMx = 0;
    double m_UTMy = 0;
    mutable bool m_rectCurrent = false;
    mutable double m_rectX = 0;
    mutable double m_rectY = 0;
    mutable double m_rectZ = 0;
    double m_altitude = 0;
    double m_sortKey = 0;
};
