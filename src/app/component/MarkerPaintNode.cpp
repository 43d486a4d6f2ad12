/*
 * Paints markers through the window's own QPainter. setSprites() stores the list, empties the kept
 * pictures and measures the bounds; render() then sets up the clip and the painter and goes
 * through the sprites in order. A sprite outside the painted area is skipped, an unpressed one
 * wholly inside it may go through drawResampled(), and the rest are drawn directly. m_sprites and
 * m_resampled share their indexes, so they have to change together.
 */
#include "MarkerPaintNode.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <cmath>

void MarkerPaintNode::setSprites(std::vector<MarkerSprite> sprites)
{
    m_sprites = std::move(sprites);
    // Fresh entries drop the pictures resampled from the former sprites, which the same indexes
    // would otherwise show.
    m_resampled.assign(m_sprites.size(), {});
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
    // The clip is read and set in window coordinates, so the painter's current transform has to go
    // first.
    painter->setTransform(QTransform());
    // The renderer's clip is the part of the window painted this frame; the viewport's
    // rectangle, as the renderer clips the items inside it, goes with it.
    const bool partial = painter->hasClipping();
    QRectF shown = partial ? painter->clipBoundingRect() : QRectF(QPointF(0, 0), m_window->size());
    if (!m_clip.isNull()) {
        // With no clip on the painter there is nothing to intersect, so the viewport's region
        // becomes the clip.
        painter->setClipRegion(QRegion(m_clip.toAlignedRect()), partial ? Qt::IntersectClip : Qt::ReplaceClip);
        shown &= QRectF(m_clip.toAlignedRect());
    }
    painter->setOpacity(inheritedOpacity());
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QTransform layer = matrix()->toTransform();
    // At a ratio of 1.25 a SHIFT of 4 is 5 device pixels and a kept picture can be moved without
    // resampling; at 1.1 it would be 4.4, so `keep` is false.
    const double ratio = painter->device() ? painter->device()->devicePixelRatio() : 1;
    // Kept resamplings need a clip that is one rectangle (so that `shown` is it), full opacity
    // and a device pixel ratio in quarters.
    const bool keep = painter->opacity() >= 1 && std::abs(ratio * SHIFT - std::round(ratio * SHIFT)) < 1e-12
        && (!partial || painter->clipRegion().rectCount() <= 1);
    for (size_t i = 0; i < m_sprites.size(); ++i) {
        const MarkerSprite &sprite = m_sprites[i];
        // QTransform products apply left to right: marker units to the layer, then the layer to
        // the window.
        const QTransform transform = sprite.toLayer.toTransform() * layer;
        // Markers outside the painted part of the viewport cost nothing.
        if (!transform.mapRect(sprite.disc.isNull() ? sprite.symbolRect : sprite.symbolRect | sprite.discRect).intersects(shown))
            continue;
        // Kept only wholly inside the clip: the painter resamples a clipped symbol's rows from
        // where the clip cuts them, a unit of a channel off here and there.
        if (keep && sprite.disc.isNull() && shown.contains(transform.mapRect(sprite.symbolRect).adjusted(-2, -2, 2, 2))) {
            drawResampled(painter, i, transform, ratio);
            continue;
        }
        // The disc goes first so that the symbol lies over it.
        painter->setTransform(transform);
        if (!sprite.disc.isNull())
            painter->drawImage(sprite.discRect, sprite.disc, QRectF(sprite.disc.rect()));
        painter->drawImage(sprite.symbolRect, sprite.symbol, QRectF(sprite.symbol.rect()));
    }
    painter->restore();
}

// Keeps a resampled picture only once the scale has held for two calls running; while it changes,
// each call draws directly, which spares making a picture that the next one would discard.
void MarkerPaintNode::drawResampled(QPainter *painter, size_t index, const QTransform &transform, double ratio)
{
    const MarkerSprite &sprite = m_sprites[index];
    Resampled &kept = m_resampled[index];
    const QTransform linear(transform.m11(), transform.m12(), transform.m21(), transform.m22(), 0, 0);
    const bool held = linear == kept.seen;
    kept.seen = linear;
    if (!held) {
        painter->setTransform(transform);
        painter->drawImage(sprite.symbolRect, sprite.symbol, QRectF(sprite.symbol.rect()));
        // A null picture makes the next call at this scale resample.
        kept.pixels = QImage();
        return;
    }
    // A dx of 13.5 splits into a shift of 12 and a remainder of 1.5; 17.5 gives 16 and 1.5, so the
    // same pixels serve both, while 14.5 leaves 2.5 and is resampled. Rounding down keeps the
    // remainder from going negative: -3 gives -4 and 1.
    const QPointF shift(SHIFT * std::floor(transform.dx() / SHIFT), SHIFT * std::floor(transform.dy() / SHIFT));
    const QTransform made(transform.m11(), transform.m12(), transform.m21(), transform.m22(), transform.dx() - shift.x(),
                          transform.dy() - shift.y());
    if (kept.pixels.isNull() || !(made == kept.made)) {
        const QRectF box = made.mapRect(sprite.symbolRect).adjusted(-2, -2, 2, 2);
        // In device pixels: a right edge of 40 at ratio 1.25 gives 50, then 52 with the margin,
        // and a width of 53 because QRect's corners are inclusive.
        const QRect area(QPoint(0, 0), (QPointF(box.right(), box.bottom()) * ratio).toPoint() + QPoint(2, 2));
        kept.made = made;
        kept.pixels = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
        // Set before the painter opens, so that it works in logical pixels and `made` needs no
        // ratio.
        kept.pixels.setDevicePixelRatio(ratio);
        // A new QImage holds undefined pixels.
        kept.pixels.fill(Qt::transparent);
        // Ends with this block, before the picture it paints on is drawn.
        QPainter resample(&kept.pixels);
        resample.setRenderHint(QPainter::SmoothPixmapTransform, true);
        resample.setRenderHint(QPainter::Antialiasing, false);
        resample.setTransform(made);
        resample.drawImage(sprite.symbolRect, sprite.symbol, QRectF(sprite.symbol.rect()));
    }
    kept.shift = shift;
    painter->setTransform(QTransform());
    painter->drawImage(shift, kept.pixels);
}
