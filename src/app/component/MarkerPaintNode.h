#pragma once

#include "MarkerSprite.h"

#include <QRectF>
#include <QSGRenderNode>

#include <vector>

class QQuickWindow;

// A layer's site markers for the software renderer, drawn by its painter in one node: each
// symbol (and the disc of a pressed one) as the renderer draws an image node, through the
// marker's own transform, smoothly filtered. One node instead of a few per marker, which the
// renderer tracked and clipped one by one on every frame the map moved.
class MarkerPaintNode : public QSGRenderNode
{
public:
    explicit MarkerPaintNode(QQuickWindow *window) : m_window(window) {}

    // In drawing order; the node is painted again at the next frame.
    void setSprites(std::vector<MarkerSprite> sprites);
    // Where the markers may show, in the window's logical coordinates (the map's viewport).
    void setClip(const QRectF &sceneRect) { m_clip = sceneRect; }

    void render(const RenderState *state) override;
    RenderingFlags flags() const override { return BoundedRectRendering; }
    // Around every symbol and disc, in the layer's coordinates.
    QRectF rect() const override { return m_bounds; }

private:
    QQuickWindow *m_window;
    std::vector<MarkerSprite> m_sprites;
    QRectF m_bounds;
    QRectF m_clip;
};
