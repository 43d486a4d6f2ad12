/*
 * Answers radius queries from a stored table: points and shown states are as old as the last add()
 * or refresh(), while the visited state is asked of the site itself.
 */
#include "SiteFence.h"

#include "WayPoint.h"
#include "app/model/vo/SiteVo.h"

void SiteFence::add(WayPoint *marker)
{
    if (!marker || !marker->model())
        return;
    m_entries.push_back({marker, marker->model(), marker->getLocationPoint(), marker->isVisible()});
}

void SiteFence::refresh()
{
    for (Entry &e : m_entries) {
        e.point = e.marker->getLocationPoint();
        e.shown = e.marker->isVisible() && e.marker->model();
    }
}

WayPoint *SiteFence::firstWithin(QPointF at, double radius) const
{
    const double reach = radius + TOLERANCE;
    for (const Entry &e : m_entries) {
        const double dx = e.point.x() - at.x();
        const double dy = e.point.y() - at.y();
        // The first match wins, even when a later marker is nearer.
        if (e.shown && dx * dx + dy * dy <= reach * reach && !e.site->visited())
            return e.marker;
    }
    return nullptr;
}
