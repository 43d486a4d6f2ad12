/*
 * Reserves the shadow on all four sides and the panel padding on all but the bottom.
 */
#include "GroupsSkinInfo.h"

QMarginsF GroupsSkinInfo::contentMargins() const
{
    const qreal s = shadowMargin();
    const qreal p = padding();
    return QMarginsF(s + p, s + p, s + p, s);
}
