#include "SiteFence.h"

#include "WayPoint.h"
#include "app/model/vo/SiteVo.h"

void SiteFence::clear()
{
    m_x.clear();
    m_y.clear();
    m_sites.clear();
    m_markers.clear();
    m_shown.clear();
}

void SiteFence::add(WayPoint *marker)
{
    if (!marker || !marker->model())
        return;
    const QPointF point = marker->getLocationPoint();
    m_x.push_back(point.x());
    m_y.push_back(point.y());
    m_sites.push_back(marker->model());
    m_markers.push_back(marker);
    m_shown.push_back(marker->isVisible());
    m_distanceSquared.resize(m_markers.size());
}

void SiteFence::refresh()
{
    for (std::size_t i = 0; i < m_markers.size(); ++i) {
        const QPointF point = m_markers[i]->getLocationPoint();
        m_x[i] = point.x();
        m_y[i] = point.y();
        m_shown[i] = m_markers[i]->isVisible() && m_markers[i]->model();
    }
}

WayPoint *SiteFence::firstWithin(QPointF at, double radius) const
{
    const double reach = radius + TOLERANCE;
    const double reachSquared = reach * reach;
    const std::size_t n = m_markers.size();
    const double ax = at.x();
    const double ay = at.y();
    const double *x = m_x.data();
    const double *y = m_y.data();
    double *d = m_distanceSquared.data();
    // Without a branch, so that the compiler packs it.
    for (std::size_t i = 0; i < n; ++i) {
        const double dx = x[i] - ax;
        const double dy = y[i] - ay;
        d[i] = dx * dx + dy * dy;
    }
    for (std::size_t i = 0; i < n; ++i)
        if (d[i] <= reachSquared && m_shown[i] && !m_sites[i]->visited())
            return m_markers[i];
    return nullptr;
}
