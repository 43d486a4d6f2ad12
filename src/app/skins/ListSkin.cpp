/*
 * Fills a list's background and frames it, reading the colours and the border flag from the style
 * at each paint, so that a new style name needs only a repaint.
 */
#include "ListSkin.h"

#include "SkinStyle.h"
#include "app/Vildra.h"
#include "lib/view/StyleSheet.h"

#include <QPainter>

ListSkin::ListSkin(QQuickItem *parent) : PaintedSkin(parent)
{
    const Vildra *app = Vildra::instance();
    // Taken once, at construction: 112 at unit 1.5 asks for 168.
    setImplicitWidth(MINIMUM_WIDTH * (app ? app->unit() : 1.0));
}

void ListSkin::setStyleName(const QString &name)
{
    if (name == m_styleName)
        return;
    m_styleName = name;
    emit styleNameChanged();
    update();
}

void ListSkin::itemChange(ItemChange change, const ItemChangeData &data)
{
    // Opacity belongs to the item, so its child items fade with it.
    if (change == ItemEnabledHasChanged)
        setOpacity(isEnabled() ? 1.0 : 0.5);
    PaintedSkin::itemChange(change, data);
}

bool ListSkin::borderVisible() const
{
    return StyleSheet::instance()->getStyle(m_styleName, QStringLiteral("borderVisible")).toBool();
}

QRectF ListSkin::contentRect(const QRectF &area, bool borderVisible)
{
    const qreal inset = insetFor(borderVisible);
    return area.adjusted(inset, inset, -inset, -inset);
}

void ListSkin::paint(QPainter *painter)
{
    const bool border = borderVisible();
    QRectF area(0, 0, width(), height());
    QColor content = SkinStyle::color(m_styleName, QStringLiteral("contentBackgroundColor"), Qt::white);
    content.setAlphaF(SkinStyle::number(m_styleName, QStringLiteral("contentBackgroundAlpha"), 1.0));
    painter->fillRect(contentRect(area, border), content);
    if (border) {
        QColor edge = SkinStyle::color(m_styleName, QStringLiteral("borderColor"), Qt::gray);
        edge.setAlphaF(SkinStyle::number(m_styleName, QStringLiteral("borderAlpha"), 1.0));
        painter->setPen(QPen(edge, 1));
        painter->setBrush(Qt::NoBrush);
        // A pen 1 wide straddles its path, so moving the path half a unit inward puts the left
        // stroke between 0 and 1, the strip contentRect() leaves free; on the outer edge, half of
        // it would be cut off.
        painter->drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}
