#pragma once

#include <QPointF>
#include <QSizeF>

// Where to scroll so that a map point sits in the middle of the viewport at the current scale,
// held inside the map so that no edge shows beyond the picture.
class MapCentring
{
public:
    // `point` in map pixels; the answer in the scroller's scroll positions (scaled content).
    static QPointF scrollFor(QPointF point, double scale, QSizeF viewport, QSizeF mapSize);
};
