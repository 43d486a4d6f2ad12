/*
 * Draws a framed, shadowed panel and fits its children into it. geometryFor does all the
 * measuring, and both painting and child layout call it with the current size and border, so the
 * two cannot drift apart. A new style, a new size or an added child requests a polish, and the
 * scene graph later calls updatePolish, which places the children.
 */
#include "CaptionBorder.h"

#include "SkinStyle.h"
#include "app/Vildra.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

CaptionBorder::Geometry CaptionBorder::geometryFor(const QSizeF &size, qreal borderSize)
{
    Geometry g;
    const qreal w = qMax<qreal>(0, size.width());
    const qreal h = qMax<qreal>(0, size.height());
    // Limiting the border to half the shorter side keeps the panel from getting a negative width
    // or height.
    const qreal b = qBound<qreal>(0, borderSize, qMin(w, h) / 2);
    g.corner = int(std::floor(h / 2));
    g.panel = QRectF(b, b, w - 2 * b, h - 2 * b);
    // For a 200 × 40 item with border 2, corner is 20, the panel is 196 × 36 at (2, 2), inset is
    // 5, and the content is 191 × 31 at (4.5, 4.5).
    const int inset = g.corner / 4;
    g.content = g.panel.adjusted(inset / 2.0, inset / 2.0, -inset / 2.0, -inset / 2.0);
    // A panel smaller than the inset would turn the content inside out, so it collapses to a point
    // at the centre.
    if (g.content.width() < 0 || g.content.height() < 0)
        g.content = QRectF(g.panel.center(), QSizeF(0, 0));
    return g;
}

CaptionBorder::CaptionBorder(QQuickItem *parent) : PaintedSkin(parent)
{
    setAntialiasing(true);
}

void CaptionBorder::setStyleName(const QString &name)
{
    if (name == m_styleName)
        return;
    m_styleName = name;
    emit styleNameChanged();
    // The style sets the border thickness, so the children need placing again as well as the frame
    // repainting.
    polish();
    update();
}

qreal CaptionBorder::borderSize() const
{
    const Vildra *app = Vildra::instance();
    return SkinStyle::number(m_styleName, QStringLiteral("borderSize"), 1) * (app ? app->unit() : 1.0);
}

void CaptionBorder::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    PaintedSkin::geometryChange(newGeometry, oldGeometry);
    polish();
}

void CaptionBorder::itemChange(ItemChange change, const ItemChangeData &data)
{
    // A removed child needs no new layout, because the children all share one rectangle and do not
    // depend on each other.
    if (change == ItemChildAddedChange)
        polish();
    PaintedSkin::itemChange(change, data);
}

void CaptionBorder::updatePolish()
{
    layoutChildren();
}

void CaptionBorder::layoutChildren()
{
    const QRectF content = geometryFor(size(), borderSize()).content;
    for (QQuickItem *child : childItems()) {
        child->setPosition(content.topLeft());
        child->setSize(content.size());
    }
}

void CaptionBorder::paint(QPainter *painter)
{
    const Geometry g = geometryFor(size(), borderSize());
    const qreal radius = g.corner / 2.0;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);

    // The fine outer shadow: one pixel down and right, grey, softened by a few widening rings.
    for (int i = 3; i >= 1; --i) {
        // The integer division gives alpha 13, 20 and 40 from the widest ring inwards; the rings
        // overlap, so the shadow darkens towards the frame.
        QColor shade(0x99, 0x99, 0x99, 40 / i);
        painter->setBrush(shade);
        painter->drawRoundedRect(QRectF(QPointF(1, 1), size()).adjusted(-i, -i, i, i), radius + i, radius + i);
    }
    QLinearGradient frame(0, 0, 0, height());
    frame.setColorAt(0, SkinStyle::color(m_styleName, QStringLiteral("borderColorTop"), QColor(0xcccccc)));
    frame.setColorAt(1, SkinStyle::color(m_styleName, QStringLiteral("borderColorBottom"), QColor(0x888888)));
    painter->setBrush(frame);
    // The outer radius is the panel's plus the border thickness, which keeps the band equally
    // thick around the corners.
    painter->drawRoundedRect(QRectF(QPointF(0, 0), size()), radius + g.panel.left(), radius + g.panel.top());

    QPainterPath panel;
    panel.addRoundedRect(g.panel, radius, radius);
    painter->setBrush(SkinStyle::color(m_styleName, QStringLiteral("contentBackground"), Qt::white));
    painter->drawPath(panel);
    // The inner shadow falls from the upper left (distance 5 at 45°): dark rings clipped to the
    // panel, each further in and fainter.
    painter->save();
    // The clip hides the parts of the rings that lie outside the panel; save and restore keep it
    // from affecting later drawing.
    painter->setClipPath(panel);
    painter->setBrush(Qt::NoBrush);
    for (int i = 0; i < 5; ++i) {
        // Alpha falls from 51 for the first ring to 10 for the last.
        painter->setPen(QPen(QColor(0, 0, 0, int(0.4 * 255 * (5 - i) / 10)), 1));
        const qreal d = 5 * std::sqrt(0.5);
        // The top and left edges move inwards by 0.3 per ring, while the right and bottom ones
        // stay outside the panel (3.5 beyond it at first, 0.7 at last) and are clipped away, so
        // the shadow shows at the top and left.
        painter->drawRoundedRect(g.panel.translated(d - i * 0.7, d - i * 0.7).adjusted(-d, -d, 0, 0).adjusted(i, i, 0, 0),
                                 radius, radius);
    }
    painter->restore();
}
