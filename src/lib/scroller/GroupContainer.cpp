#include "GroupContainer.h"

GroupContainer::GroupContainer(QQuickItem *parent) : QQuickItem(parent)
{
    // Scaling keeps the top-left corner in place, so content coordinates are scroll + viewport.
    setTransformOrigin(QQuickItem::TopLeft);
}
