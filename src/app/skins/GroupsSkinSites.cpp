/*
 * Reserves the shadow on all four sides and adds the panel padding at the bottom alone.
 */
#include "GroupsSkinSites.h"

QMarginsF GroupsSkinSites::contentMargins() const
{
    const qreal s = shadowMargin();
    return QMarginsF(s, s, s, s + padding());
}
