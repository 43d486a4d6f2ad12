#include "SiteFence.h"

#include "WayPoint.h"
#include "app/model/vo/SiteVo.h"

void SiteFence::add(WayPoint *marker)
{
    if (!marker || !marker->model())
        return;
    m_entries.push_back({marker->getLocationPoint(), marker->model(), marker, marker->isVisible()});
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
    const double reachSquared = reach * reach;
    for (const Entry &e : m_entries) {
        if (!e.shown)
            continue;
        const double dx = e.point.x() - at.x();
        const double dy = e.point.y() - at.y();
        if (dx * dx + dy * dy <= reachSquared && !e.site->visited())
            return e.marker;
    }
    return nullptr;
}
