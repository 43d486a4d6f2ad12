#pragma once

#include <QList>

class SiteVo;

// Which site of a tour to walk to next: the first unvisited one after the site visited last,
// in the tour's own order and going round past its end; before any visit, the nearest
// unvisited one. The site visited last is the one with the latest visit time; sites visited
// before times were kept count as earlier than any timed visit, the last of them in the tour's
// order as the latest.
class TourGuide
{
public:
    // An index into `tour` (in the tour's order); -1 when every site is visited (or none has
    // a position to be nearest by).
    static int next(const QList<SiteVo *> &tour, double latitude, double longitude);
    // The site visited last, or -1 before any visit.
    static int lastVisited(const QList<SiteVo *> &tour);
    static int visitedCount(const QList<SiteVo *> &tour);
};
