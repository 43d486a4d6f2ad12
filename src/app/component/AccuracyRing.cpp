/*
 * Shows the ring by its top left corner, one radius up and left of the centre.
 */
#include "AccuracyRing.h"

#include <cmath>

void AccuracyRing::place(QPointF centre, double radius)
{
    if (!m_item)
        return;
    // Negated so that a NaN radius hides it too.
    if (!(radius > 0) || !std::isfinite(centre.x()) || !std::isfinite(centre.y())) {
        hide();
        return;
    }
    m_item->setSize(QSizeF(2 * radius, 2 * radius));
    m_item->setPosition(centre - QPointF(radius, radius));
    m_item->setVisible(true);
}

void AccuracyRing::hide()
{
    if (m_item)
        m_item->setVisible(false);
}
