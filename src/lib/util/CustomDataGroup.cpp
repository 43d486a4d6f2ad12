/*
 * Both setters signal only a real change, and a position set while locked is dropped, not kept for
 * the unlocking.
 */
#include "CustomDataGroup.h"

CustomDataGroup::CustomDataGroup(QQuickItem *parent) : QQuickItem(parent) {}

void CustomDataGroup::setLocked(bool locked)
{
    if (locked == m_locked)
        return;
    m_locked = locked;
    emit lockedChanged();
}

void CustomDataGroup::setHorizontalScrollPosition(qreal position)
{
    if (m_locked || position == m_position)
        return;
    m_position = position;
    emit horizontalScrollPositionChanged();
}
