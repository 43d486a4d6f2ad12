/*
 * Chooses the next site from the visited flags and times alone, keeping no state; next() builds on
 * lastVisited(), and null entries are skipped.
 */
#include "TourGuide.h"

#include "NearestSite.h"
#include "app/model/vo/SiteVo.h"

int TourGuide::lastVisited(const QList<SiteVo *> &tour)
{
    int last = -1;
    for (int i = 0; i < tour.size(); ++i) {
        const SiteVo *site = tour.at(i);
        if (!site || !site->visited())
            continue;
        // A later (or equal, later in the order) time wins; an untimed visit loses to any timed one.
        if (last < 0 || site->visitedAt() >= tour.at(last)->visitedAt())
            last = i;
    }
    return last;
}

int TourGuide::next(const QList<SiteVo *> &tour, double latitude, double longitude)
{
    const int last = lastVisited(tour);
    // No visit yet, so there is no place in the order to go on from.
    if (last < 0)
        return NearestSite::find(latitude, longitude, tour).index;
    const int n = int(tour.size());
    for (int step = 1; step < n; ++step) {
        // With 5 sites and the last visit at index 3, this tries 4, 0, 1, 2.
        const int i = (last + step) % n;
        if (tour.at(i) && !tour.at(i)->visited())
            return i;
    }
    return -1;
}

int TourGuide::visitedCount(const QList<SiteVo *> &tour)
{
    int count = 0;
    for (const SiteVo *site : tour)
        count += site && site->visited() ? 1 : 0;
    return count;
}
