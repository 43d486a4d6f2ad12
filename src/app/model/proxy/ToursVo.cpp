/*
 * Keeps the tours in a shared list beside the vector that frees them, and finds them by reward or
 * tour id. Completion is derived from the sites proxy when setVisited() runs, so it must run again
 * after the sites' flags change.
 */
#include "ToursVo.h"

#include "SitesVo.h"
#include "lib/hub/Facade.h"
#include "lib/interfaces/IIterator.h"
#include "lib/util/Iterator.h"

ToursVo::ToursVo(const QList<TourVo *> &tours, const QString &name) : Proxy(name)
{
    for (TourVo *tour : tours) {
        if (!tour)
            continue;
        m_owned.emplace_back(tour);
        m_toursList->append(QVariant::fromValue(tour));
    }
}

ToursVo::~ToursVo() = default;

QList<TourVo *> ToursVo::toursList() const
{
    QList<TourVo *> tours;
    tours.reserve(m_toursList->size());
    for (const QVariant &item : std::as_const(*m_toursList)) {
        if (auto *tour = item.value<TourVo *>())
            tours.append(tour);
    }
    return tours;
}

std::unique_ptr<IIterator> ToursVo::getToursIterator() const
{
    return std::make_unique<Iterator>(m_toursList);
}

TourVo *ToursVo::getTourVoByRewardId(const QString &rewardId) const
{
    for (TourVo *tour : toursList()) {
        if (tour->rewardId() == rewardId)
            return tour;
    }
    return nullptr;
}

MapInfoVo *ToursVo::getMapZoomPropertiesByTour(const QString &tourId) const
{
    for (TourVo *tour : toursList()) {
        // The pointer leads into the tour itself: it lasts only as long as the tour, and edits
        // through it change the tour.
        if (tour->tourId() == tourId)
            return &tour->mapInfo();
    }
    return nullptr;
}

void ToursVo::setVisited()
{
    auto *sites = facade() ? facade()->retrieveProxy<SitesVo>(SitesVo::NAME) : nullptr;
    if (!sites)
        return;
    // The flag is set both ways, so a tour can lose its completion again; one with no sites counts
    // as completed.
    for (TourVo *tour : toursList())
        tour->setCompleted(sites->isAllTourSiteVisited(tour->sites()));
}
