#include "MarkerPaintNode.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGRendererInterface>

void MarkerPaintNode::setSprites(std::vector<MarkerSprite> sprites)
{
    m_sprites = std::move(sprites);
    QRectF bounds;
    for (const MarkerSprite &sprite : m_sprites) {
        const QTransform toLayer = sprite.toLayer.toTransform();
        bounds |= toLayer.mapRect(sprite.symbolRect);
        if (!sprite.disc.isNull())
            bounds |= toLayer.mapRect(sprite.discRect);
    }
    m_bounds = bounds;
    markDirty(QSGNode::DirtyMaterial);
}

void MarkerPaintNode::render(const RenderState *)
{
    QSGRendererInterface *rif = m_window ? m_window->rendererInterface() : nullptr;
    auto *painter = rif ? static_cast<QPainter *>(rif->getResource(m_window, QSGRendererInterface::PainterResource)) : nullptr;
    if (!painter || m_sprites.empty())
        return;
    painter->save();
    painter->setTransform(QTransform());
    // The renderer's clip is the part of the window painted this frame; the viewport's
    // rectangle, as the renderer clips the items inside it, goes with it.
    const bool partial = painter->hasClipping();
    QRectF shown = partial ? painter->clipBoundingRect() : QRectF(QPointF(0, 0), m_window->size());
    if (!m_clip.isNull()) {
        painter->setClipRegion(QRegion(m_clip.toAlignedRect()), partial ? Qt::IntersectClip : Qt::ReplaceClip);
        shown &= QRectF(m_clip.toAlignedRect());
    }
    painter->setOpacity(inheritedOpacity());
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QTransform layer = matrix()->toTransform();
    for (const MarkerSprite &sprite : m_sprites) {
        const QTransform transform = sprite.toLayer.toTransform() * layer;
        // Markers outside the painted part of the viewport cost nothing.
        if (!transform.mapRect(sprite.disc.isNull() ? sprite.symbolRect : sprite.symbolRect | sprite.discRect).intersects(shown))
            continue;
        painter->setTransform(transform);
        if (!sprite.disc.isNull())
            painter->drawImage(sprite.discRect, sprite.disc, QRectF(sprite.disc.rect()));
        painter->drawImage(sprite.symbolRect, sprite.symbol, QRectF(sprite.symbol.rect()));
    }
    painter->restore();
}
