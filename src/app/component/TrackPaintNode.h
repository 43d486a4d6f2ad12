#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSGRenderNode>

#include <vector>

class QQuickWindow;

// The walked track for the software renderer, which draws no custom geometry: the line is
// stroked through the renderer's own painter, and only the segments that cross the part of the
// map being painted, so that a long track costs a pan little more than its visible stretch.
class TrackPaintNode : public QSGRenderNode
{
public:
    explicit TrackPaintNode(QQuickWindow *window) : m_window(window) {}

    void setTrack(const std::vector<QPointF> &points, double width, const QColor &color);

    void render(const RenderState *state) override;
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return m_bounds; }

private:
    QQuickWindow *m_window;
    std::vector<QPointF> m_points;
    double m_width = 1;
    QColor m_color;
    QRectF m_bounds;
};
