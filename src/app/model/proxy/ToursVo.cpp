/*
 * Looks tours up by id and derives their completed flags from the sites proxy, so setVisited()
 * must run after the sites' own flags are restored.
 */
#include "ToursVo.h"

#include "SitesVo.h"
#include "lib/hub/Facade.h"
#include "lib/interfaces/IIterator.h"

TourVo *ToursVo::getTourVoByRewardId(const QString &rewardId) const
{
    return m_tours.first([&rewardId](const TourVo &tour) { return tour.rewardId() == rewardId; });
}

MapInfoVo *ToursVo::getMapZoomPropertiesByTour(const QString &tourId) const
{
    TourVo *tour = m_tours.first([&tourId](const TourVo &t) { return t.tourId() == tourId; });
    // Points into the tour record, so it must not outlive that tour.
    return tour ? &tour->mapInfo() : nullptr;
}

void ToursVo::setVisited()
{
    auto *sites = facade() ? facade()->retrieveProxy<SitesVo>(SitesVo::NAME) : nullptr;
    if (!sites)
        return;
    for (TourVo *tour : toursList())
        tour->setCompleted(sites->isAllTourSiteVisited(tour->sites()));
}
