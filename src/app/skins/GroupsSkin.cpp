/*
 * Stacks its visible children in a column on a shadowed panel and reports the height they need as
 * its implicit height. Whatever can move a child (metrics, the item's width, children coming,
 * going, resizing or hiding) only requests a polish, so several changes lead to one pass in
 * updatePolish. Subclasses alter the layout by overriding contentMargins and gap, while panelRect
 * depends on the shadow margin alone.
 */
#include "GroupsSkin.h"

#include "SkinStyle.h"
#include "app/Vildra.h"

#include <QPainter>
#include <QPainterPath>

GroupsSkin::GroupsSkin(QQuickItem *parent) : PaintedSkin(parent)
{
    setAntialiasing(true);
    if (const Vildra *app = Vildra::instance()) {
        m_dpi = app->applicationDpi();
        m_density = app->densityFactor();
    }
}

void GroupsSkin::setApplicationDpi(int dpi)
{
    // Zero and negative values are ignored, so the margins stay positive.
    if (dpi == m_dpi || dpi <= 0)
        return;
    m_dpi = dpi;
    emit metricsChanged();
    polish();
    update();
}

void GroupsSkin::setDensityFactor(double factor)
{
    if (factor == m_density || factor <= 0)
        return;
    m_density = factor;
    emit metricsChanged();
    polish();
    update();
}

QMarginsF GroupsSkin::contentMargins() const
{
    const qreal s = shadowMargin();
    // At 160 DPI and density 1 both shadow and padding are 5, so the top margin is 10 and the
    // others are 5.
    return QMarginsF(s, s + padding(), s, s);
}

QRectF GroupsSkin::panelRect() const
{
    const qreal s = shadowMargin();
    return QRectF(0, 0, width(), height()).adjusted(s, s, -s, -s);
}

void GroupsSkin::itemChange(ItemChange change, const ItemChangeData &data)
{
    if (change == ItemChildAddedChange && data.item) {
        // A child that changes its height or shows or hides moves the ones below it.
        connect(data.item, &QQuickItem::heightChanged, this, &QQuickItem::polish);
        connect(data.item, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
        connect(data.item, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
        polish();
    } else if (change == ItemChildRemovedChange && data.item) {
        // A child that lives on under another parent must no longer trigger this panel's layout.
        disconnect(data.item, nullptr, this, nullptr);
        polish();
    }
    PaintedSkin::itemChange(change, data);
}

void GroupsSkin::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    PaintedSkin::geometryChange(newGeometry, oldGeometry);
    // The layout sets the height itself and reads only the width, so a height change calls for no
    // new pass.
    if (newGeometry.width() != oldGeometry.width())
        polish();
}

void GroupsSkin::updatePolish()
{
    const QMarginsF m = contentMargins();
    const qreal inner = qMax<qreal>(0, width() - m.left() - m.right());
    qreal y = m.top();
    bool any = false;
    for (QQuickItem *child : childItems()) {
        if (!child->isVisible())
            continue;
        // The gap goes in before each visible child but the first, so hidden children leave no
        // double gap and none trails at the end.
        if (any)
            y += gap();
        child->setX(m.left());
        child->setY(y);
        // The width is set before the height is read, because a child such as wrapped text may
        // change its height with its width.
        child->setWidth(inner);
        y += child->height();
        any = true;
    }
    // With the default margins and no gap, children 40 and 20 high give 10 + 40 + 20 + 5 = 75;
    // with no visible child the margins alone remain.
    setImplicitHeight(y + m.bottom());
}

void GroupsSkin::paint(QPainter *painter)
{
    const QRectF panel = panelRect();
    if (panel.isEmpty())
        return;
    const QColor shadow = SkinStyle::color(STYLE_NAME, QStringLiteral("dropShadowColor"), QColor(0, 0, 0));
    // A soft shadow at distance 0: rings that fade outwards over the blur distance.
    const qreal blur = shadowMargin();
    // Two rings per pixel of blur, and at least one so that the division below is never by zero.
    const int steps = qMax(1, qRound(blur * 2));
    painter->setPen(Qt::NoPen);
    for (int i = steps; i >= 1; --i) {
        const qreal grow = blur * i / steps;
        QColor c = shadow;
        // With 10 steps the factor runs from about 0.011 at the outermost ring to 0.109 at the
        // innermost.
        c.setAlphaF(shadow.alphaF() * 0.12 * (1.0 - double(i) / (steps + 1)));
        painter->setBrush(c);
        painter->drawRoundedRect(panel.adjusted(-grow, -grow, grow, grow), grow + 2, grow + 2);
    }
    painter->setBrush(SkinStyle::color(STYLE_NAME, QStringLiteral("backgroundColor"), Qt::white));
    painter->drawRoundedRect(panel, 2, 2);
}
