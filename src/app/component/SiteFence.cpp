/*
 * Finds the first unvisited site near a position. add() and refresh() copy marker state into
 * parallel vectors that share one index, and rebuildShown() then condenses the shown ones into the
 * columns that firstWithin() scans. A marker that moves or changes visibility goes unnoticed until
 * refresh() runs.
 */
#include "SiteFence.h"

#include "WayPoint.h"
#include "app/model/vo/SiteVo.h"

void SiteFence::clear()
{
    m_markers.clear();
    m_sites.clear();
    m_points.clear();
    m_shown.clear();
    rebuildShown();
}

void SiteFence::add(WayPoint *marker)
{
    // A marker without a model is left out, so m_sites holds no null.
    if (!marker || !marker->model())
        return;
    m_markers.push_back(marker);
    m_sites.push_back(marker->model());
    m_points.push_back(marker->getLocationPoint());
    m_shown.push_back(marker->isVisible());
    rebuildShown();
}

void SiteFence::refresh()
{
    for (std::size_t i = 0; i < m_markers.size(); ++i) {
        m_points[i] = m_markers[i]->getLocationPoint();
        m_shown[i] = m_markers[i]->isVisible() && m_markers[i]->model();
    }
    rebuildShown();
}

void SiteFence::rebuildShown()
{
    m_shownX.clear();
    m_shownY.clear();
    // Maps a column position back to the full tables: with markers 0 and 2 shown, position 1 holds
    // 2.
    m_shownIndex.clear();
    for (std::size_t i = 0; i < m_markers.size(); ++i) {
        if (!m_shown[i])
            continue;
        m_shownX.push_back(m_points[i].x());
        m_shownY.push_back(m_points[i].y());
        m_shownIndex.push_back(int(i));
    }
}

WayPoint *SiteFence::firstWithin(QPointF at, double radius) const
{
    const double reach = radius + TOLERANCE;
    // Comparing squares avoids a square root per site.
    const double reachSquared = reach * reach;
    const double ax = at.x();
    const double ay = at.y();
    const double *x = m_shownX.data();
    const double *y = m_shownY.data();
    const std::size_t n = m_shownX.size();
    std::size_t j = 0;
    // Most updates reach no site: four sites at a time with no branch per site, until a group
    // holds one in reach; from there on site by site, in order.
    for (; j + 4 <= n; j += 4) {
        bool inReach = false;
        for (std::size_t k = j; k < j + 4; ++k) {
            const double dx = x[k] - ax;
            const double dy = y[k] - ay;
            inReach |= dx * dx + dy * dy <= reachSquared;
        }
        if (inReach)
            break;
    }
    // Resumes at the group that stopped the scan, or at the up to three sites left over.
    for (; j < n; ++j) {
        const double dx = x[j] - ax;
        const double dy = y[j] - ay;
        if (dx * dx + dy * dy <= reachSquared) {
            const int i = m_shownIndex[j];
            // Read live, not from the table. A visited site in reach does not end the search; a
            // later one may still match.
            if (!m_sites[i]->visited())
                return m_markers[i];
        }
    }
    return nullptr;
}
