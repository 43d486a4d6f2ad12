/*
 * Intersects the window's rectangle with each clipping ancestor's; the item's own clip flag is not
 * considered.
 */
#include "SceneClip.h"

#include <QQuickItem>
#include <QQuickWindow>

QRectF SceneClip::of(const QQuickItem *item)
{
    // Without a window it starts empty and stays so.
    QRectF clip = item && item->window() ? QRectF(QPointF(0, 0), item->window()->size()) : QRectF();
    for (const QQuickItem *above = item ? item->parentItem() : nullptr; above; above = above->parentItem())
        if (above->clip())
            clip &= above->mapRectToScene(QRectF(QPointF(0, 0), above->size()));
    return clip;
}
