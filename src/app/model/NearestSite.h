#pragma once

#include <QList>

class SiteVo;

// The nearest unvisited site to a position, along the ellipsoid, with the direction to it.
class NearestSite
{
public:
    struct Choice {
        int index = -1;          // into the candidates; -1 when none is unvisited (or none has a position)
        double metres = 0;       // geodesic distance
        double bearing = 0;      // degrees clockwise from north, [0, 360)
    };

    // Ties go to the earlier candidate. Sites whose position is not finite are passed over.
    static Choice find(double latitude, double longitude, const QList<SiteVo *> &candidates);
};
