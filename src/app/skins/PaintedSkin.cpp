#include "PaintedSkin.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <memory>

PaintedSkin::PaintedSkin(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

QSize PaintedSkin::pixelSizeFor(const QSizeF &size, qreal devicePixelRatio)
{
    const QSize units(qRound(size.width()), qRound(size.height()));
    if (units.isEmpty() || devicePixelRatio <= 0)
        return {};
    return units * devicePixelRatio;
}

QImage PaintedSkin::paintedImage(qreal devicePixelRatio)
{
    const QSize pixels = pixelSizeFor(size(), devicePixelRatio);
    if (pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (antialiasing())
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Scaled by whole units, as the picture is drawn over the rounded size below.
    painter.scale(qreal(pixels.width()) / qRound(width()), qreal(pixels.height()) / qRound(height()));
    paint(&painter);
    painter.end();
    return image;
}

QSGNode *PaintedSkin::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(oldNode);
    if (!isVisible()) {
        m_paintWhenShown = true;
        return node;
    }
    QQuickWindow *shown = window();
    const qreal ratio = shown ? shown->effectiveDevicePixelRatio() : 1.0;
    QImage picture = paintedImage(ratio);
    if (!shown || picture.isNull()) {
        delete node;
        return nullptr;
    }
    // The texture takes the picture's pixels; nothing here keeps another copy of them.
    std::unique_ptr<QSGTexture> texture(shown->createTextureFromImage(picture));
    picture = QImage();
    if (!texture) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = shown->createImageNode();
        node->setOwnsTexture(true);
    }
    node->setTexture(texture.release());
    node->setRect(QRectF(0, 0, qRound(width()), qRound(height())));
    node->setSourceRect(QRectF(QPointF(0, 0), node->texture()->textureSize()));
    // Painted at the device's pixels, the picture maps onto them one to one: no filtering, as Qt's
    // painted item draws under the software renderer (a smoothed one blurs at a fractional place).
    node->setFiltering(QSGTexture::Nearest);
    return node;
}

void PaintedSkin::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // Shown again: the frame that shows it draws it as it is now.
    if (change == ItemVisibleHasChanged && value.boolValue && m_paintWhenShown) {
        m_paintWhenShown = false;
        update();
    }
}
