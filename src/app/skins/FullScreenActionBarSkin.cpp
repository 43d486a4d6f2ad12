/*
 * Runs the bar's gradient from the top border to the bottom one over paintedHeight(), which
 * follows a taller item.
 */
#include "FullScreenActionBarSkin.h"

FullScreenActionBarSkin::FullScreenActionBarSkin(QQuickItem *parent) : ActionBarSkin(parent)
{
    updateSize();
}

QLinearGradient FullScreenActionBarSkin::backgroundGradient() const
{
    const qreal b = borderSize();
    QLinearGradient g(QPointF(0, b), QPointF(0, paintedHeight() - b));
    g.setColorAt(0, topColor());
    g.setColorAt(1, bottomColor());
    return g;
}
