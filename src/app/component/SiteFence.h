#pragma once

#include <QPointF>
#include <vector>

class SiteVo;
class WayPoint;

// The map's site markers as the visit check reads them on every position update: a flat table
// of location points with the marker's shown state, refreshed when markers move or are shown
// or hidden, so that an update costs one pass of plain arithmetic and no item look-ups.
class SiteFence
{
public:
    static constexpr double TOLERANCE = 1e-9; // map pixels

    void clear();
    // The marker's site must outlive the fence entry (both live as long as the map).
    void add(WayPoint *marker);
    // Reads the markers' points and shown states again.
    void refresh();
    int size() const { return int(m_markers.size()); }

    // The first shown marker, in the order added, whose unvisited site lies within `radius`
    // map pixels of `at`; nullptr when none. The radius has a hair of tolerance: 0.3 × 3 is
    // 0.8999999999999999 in binary, and a site 0.9 map pixels away at scale 0.3 is in range.
    WayPoint *firstWithin(QPointF at, double radius) const;

private:
    void rebuildShown();

    std::vector<WayPoint *> m_markers;
    std::vector<SiteVo *> m_sites;
    std::vector<QPointF> m_points;
    std::vector<char> m_shown;
    // The shown markers only, in order, as columns: what one update reads.
    std::vector<double> m_shownX;
    std::vector<double> m_shownY;
    std::vector<int> m_shownIndex;
};
