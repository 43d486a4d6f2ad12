/*
 * Draws one picture in the lower right corner of a container and stretches the container's
 * children over its whole area. Geometry changes and added children only request a polish;
 * updatePolish() then does the layout. The picture's place is worked out afresh at each paint from
 * the current size and unit.
 */
#include "BirdSkin.h"

#include "SkinStyle.h"
#include "app/Vildra.h"

#include <QPainter>

QRectF BirdSkin::birdRectFor(const QSizeF &size, const QSizeF &birdSize)
{
    if (birdSize.isEmpty() || size.isEmpty())
        return {};
    QSizeF fitted = birdSize;
    // One side too large is enough to shrink both: a 200x100 picture in a 100x100 container
    // becomes 100x50 at (0, 50).
    if (fitted.width() > size.width() || fitted.height() > size.height())
        fitted.scale(size, Qt::KeepAspectRatio);
    return QRectF(QPointF(size.width() - fitted.width(), size.height() - fitted.height()), fitted);
}

BirdSkin::BirdSkin(QQuickItem *parent)
    : PaintedSkin(parent), m_bird(SkinStyle::imagePath(STYLE_NAME, QStringLiteral("birdImage")))
{
    setAntialiasing(true);
    if (const Vildra *app = Vildra::instance())
        m_unit = app->unit();
}

void BirdSkin::setUnit(qreal unit)
{
    if (unit == m_unit || unit <= 0)
        return;
    // The unit scales only the picture, so a repaint is enough and the children keep their layout.
    m_unit = unit;
    emit unitChanged();
    update();
}

QRectF BirdSkin::birdRect() const
{
    return m_bird.isNull() ? QRectF() : birdRectFor(size(), m_bird.size() * m_unit);
}

void BirdSkin::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    PaintedSkin::geometryChange(newGeometry, oldGeometry);
    polish();
}

void BirdSkin::itemChange(ItemChange change, const ItemChangeData &data)
{
    if (change == ItemChildAddedChange)
        polish();
    PaintedSkin::itemChange(change, data);
}

void BirdSkin::updatePolish()
{
    layoutChildren();
}

void BirdSkin::layoutChildren()
{
    for (QQuickItem *child : childItems()) {
        child->setPosition(QPointF(0, 0));
        child->setSize(size());
    }
}

void BirdSkin::paint(QPainter *painter)
{
    const QRectF rect = birdRect();
    if (!rect.isEmpty())
        m_bird.draw(painter, rect);
}
