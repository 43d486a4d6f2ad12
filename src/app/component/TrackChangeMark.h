#pragma once

#include <QRectF>
#include <QSGRenderNode>

// Draws nothing: its rectangle tells the software renderer which part of the window a new
// track segment changed, so that only that part is painted again (the track's own node, which
// draws the segment, spans the whole walk and would repaint all of it, map included).
class TrackChangeMark : public QSGRenderNode
{
public:
    // The changed area, in the track item's coordinates; painted again at the next frame.
    void mark(const QRectF &area)
    {
        m_area = area;
        markDirty(QSGNode::DirtyMaterial);
    }
    void render(const RenderState *) override {}
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return m_area; }

private:
    QRectF m_area;
};
