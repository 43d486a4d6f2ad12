#pragma once

#include <QPointF>
#include <vector>

class SiteVo;
class WayPoint;

// The map's site markers as the visit check reads them on every position update: a table of
// location points with the marker's shown state, refreshed when markers move or are shown or
// hidden, so that an update reads no items.
class SiteFence
{
public:
    static constexpr double TOLERANCE = 1e-9; // map pixels

    void clear() { m_entries.clear(); }
    // The marker's site must outlive the fence entry (both live as long as the map).
    void add(WayPoint *marker);
    // Reads the markers' points and shown states again.
    void refresh();
    int size() const { return int(m_entries.size()); }

    // The first shown marker, in the order added, whose unvisited site lies within `radius`
    // map pixels of `at`; nullptr when none. The radius has a hair of tolerance: 0.3 × 3 is
    // 0.8999999999999999 in binary, and a site 0.9 map pixels away at scale 0.3 is in range.
    WayPoint *firstWithin(QPointF at, double radius) const;

private:
    struct Entry
    {
        WayPoint *marker;
        SiteVo *site;
        QPointF point;
        bool shown;
    };
    std::vector<Entry> m_entries;
};
