#pragma once

#include <QRectF>
#include <QString>

class QQuickItem;
class QQuickWindow;

// Whether a part of the screen is there for the visitor to see: not cut off by the window or by
// a clipping item above it, and not lying under a control drawn after it (a shown, enabled item
// that takes presses, as AccessibilityCheck::isControl says). Each answer is empty when it holds,
// else what is wrong, naming the item in the way.
class CoverCheck
{
public:
    CoverCheck() = delete;

    // `item` whole: inside the window and its clipping items, and under no other control.
    static QString shownWhole(QQuickWindow *window, QQuickItem *item);
    // The part of `item` at `area` (in the item's own coordinates) that the window shows: no
    // control outside the item lies over any of it.
    static QString uncovered(QQuickWindow *window, QQuickItem *item, const QRectF &area);

    // The scene rectangle within which `item` can be seen: the window, cut by every clipping
    // item above it.
    static QRectF shownBounds(const QQuickItem *item);
};
