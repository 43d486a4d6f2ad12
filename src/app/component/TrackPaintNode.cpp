#include "TrackPaintNode.h"

#include <QPainter>
#include <QPen>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <cmath>

void TrackPaintNode::setTrack(const std::vector<QPointF> &points, double width, const QColor &color)
{
    m_points = points;
    m_width = width;
    m_color = color;
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (const QPointF &p : m_points) {
        left = std::min(left, p.x());
        top = std::min(top, p.y());
        right = std::max(right, p.x());
        bottom = std::max(bottom, p.y());
    }
    const double half = width / 2;
    m_bounds = m_points.empty() ? QRectF() : QRectF(QPointF(left - half, top - half), QPointF(right + half, bottom + half));
    markDirty(QSGNode::DirtyMaterial);
}

void TrackPaintNode::render(const RenderState *state)
{
    QSGRendererInterface *rif = m_window ? m_window->rendererInterface() : nullptr;
    auto *painter = rif ? static_cast<QPainter *>(rif->getResource(m_window, QSGRendererInterface::PainterResource)) : nullptr;
    if (!painter || m_points.size() < 2)
        return;
    painter->save();
    // The clip first, in device pixels; then the node's own transform.
    const QRegion *clip = state->clipRegion();
    if (clip && !clip->isEmpty())
        painter->setClipRegion(*clip, Qt::ReplaceClip);
    const QTransform transform = matrix()->toTransform();
    painter->setTransform(transform);
    painter->setOpacity(inheritedOpacity());
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(m_color, m_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter->setPen(pen);

    // What the painter can show, in the track's own units, with the line's half width around it.
    const QRectF device = clip && !clip->isEmpty() ? QRectF(clip->boundingRect())
                                                   : QRectF(QPointF(0, 0), QSizeF(painter->device()->width(), painter->device()->height()));
    bool invertible = false;
    const QTransform inverse = transform.inverted(&invertible);
    const QRectF visible = invertible ? inverse.mapRect(device).adjusted(-m_width, -m_width, m_width, m_width) : m_bounds;

    // Runs of consecutive segments that cross the visible part, each stroked as one polyline.
    std::vector<QPointF> run;
    auto flush = [&] {
        if (run.size() >= 2)
            painter->drawPolyline(run.data(), int(run.size()));
        run.clear();
    };
    for (size_t i = 1; i < m_points.size(); ++i) {
        const QPointF a = m_points[i - 1];
        const QPointF b = m_points[i];
        const QRectF segment = QRectF(a, b).normalized();
        const bool crosses = segment.right() >= visible.left() && segment.left() <= visible.right()
            && segment.bottom() >= visible.top() && segment.top() <= visible.bottom();
        if (!crosses) {
            flush();
            continue;
        }
        if (run.empty())
            run.push_back(a);
        run.push_back(b);
    }
    flush();
    painter->restore();
}
