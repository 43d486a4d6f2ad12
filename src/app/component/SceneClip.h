#pragma once

#include <QRectF>

class QQuickItem;

// Where an item may draw: the rectangle, in the window's logical coordinates, inside every
// clipping item above it. The software renderer does not clip the painting of a render node
// to the items above it, so the map's painted layers clip themselves to this.
class SceneClip
{
public:
    static QRectF of(const QQuickItem *item);
};
