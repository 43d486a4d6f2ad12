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
    // A symbol as the painter resamples it at one scale and place between pixels, kept so that
    // while the scale holds (a pan moves the map by whole pixels) a frame only blends it in at
    // its new place.
    struct Resampled {
        QTransform seen;   // the last frame's transform less its translation
        QTransform made;   // the transform it was resampled through, less `shift`
        QPointF shift;     // logical pixels, a whole multiple of SHIFT
        QImage pixels;     // at the window's device pixel ratio
    };
    static constexpr int SHIFT = 4; // a whole number of device pixels at ratios of quarters
    void drawResampled(QPainter *painter, size_t index, const QTransform &transform, double ratio);

    QQuickWindow *m_window;
    std::vector<MarkerSprite> m_sprites;
    std::vector<Resampled> m_resampled;
    QRectF m_bounds;
    QRectF m_clip;
};
