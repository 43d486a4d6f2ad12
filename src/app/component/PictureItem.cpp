/*
 * Paints an image stretched over the item, or a sign when the item is broken and has no image,
 * while the setters choose the size of the texture behind it.
 */
#include "PictureItem.h"

#include "BrokenPicture.h"

#include <QPainter>

#include <algorithm>

PictureItem::PictureItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(false);
}

void PictureItem::setPicture(const QImage &picture)
{
    m_picture = picture;
    // Opaque painting skips blending, so a picture with an alpha channel must not claim it.
    setOpaquePainting(!picture.isNull() && !picture.hasAlphaChannel());
    setTextureSize(picture.isNull() ? QSize(1, 1) : picture.size());
    update();
}

void PictureItem::setBroken(bool broken)
{
    if (broken == m_broken)
        return;
    m_broken = broken;
    // An unset size makes the texture follow the item's size again.
    if (broken)
        setTextureSize(QSize());
    update();
}

void PictureItem::paint(QPainter *painter)
{
    if (m_broken && m_picture.isNull()) {
        // A sign, not a picture: smaller than the frame it stands in.
        const double side = std::min(width(), height()) * 0.6;
        // In a 200 by 100 item the side is 60 and the corner lies at 70, 20.
        BrokenPicture::paintGlyph(*painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side));
        return;
    }
    if (m_picture.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(0, 0, width(), height()), m_picture);
}
