#pragma once

#include "app/gps/MapCalibration.h"

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

// The park as the pictures need it: the features of geography.json and the rows of
// content.json, every point already in map pixels (lat/lon -> UTM zone metres by the app's
// UTM::dec2utm, metres -> pixels by the app's MapCalibration with the calibration rows).
struct Feature
{
    QString kind;
    QString name;
    QPolygonF points;            // outline (closed ring) or line, map pixels
    QVector<QPolygonF> inner;    // islands of a lake, pools of a mire
    double value = 0;            // height, level or width in metres, by kind
};

struct Site
{
    QString id;
    QString theme;
    double east = 0, north = 0, latitude = 0, longitude = 0;
    QPointF pixel;               // from the stored east/north, as the map places it
    QPointF pixelFromLatLon;     // from latitude/longitude, as the avatar would be placed
    QStringList images, thumbs;
};

struct Tour
{
    QString tourId;
    QString overlay;
    QStringList siteIds;
    QPolygonF route;             // map pixels
    QRectF window;               // the content's mapInfo window
    double lengthMetres = 0;
};

class Park
{
public:
    bool load(const QString &contentFile, const QString &geographyFile, QString *error);

    QPointF toPixel(double latitude, double longitude) const;

    QSize mapSize;
    double metresPerPixel = 5;
    MapCalibration calibration;
    QString parkName;
    QPolygonF boundary;
    QVector<Feature> lakes, streams, wetlands, openLand, rock, cliffs, contours, spotHeights, forest,
        paths, roads, parking, buildings, places;
    QVector<Tour> tours;
    QVector<Site> sites;

    const Site *site(const QString &id) const;
    const Feature *place(const QString &kind, const QString &name) const;
};
