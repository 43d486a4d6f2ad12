/*
 * Turns a list of points into a scene graph node: a TrackPaintNode under the software renderer, a
 * mesh of triangles otherwise. The setters store their value, raise m_dirty and ask for a frame;
 * the node is filled later, when Qt calls updatePaintNode while the GUI thread waits, so the
 * members need no lock. m_dirty is lowered when the data goes into a node.
 */
#include "TrackLine.h"

#include "TrackPaintNode.h"

#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSGFlatColorMaterial>
#include <QSGGeometry>
#include <QSGGeometryNode>

#include <algorithm>
#include <cmath>

TrackLine::TrackLine(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void TrackLine::setPoints(std::vector<QPointF> points)
{
    m_points = std::move(points);
    m_dirty = true;
    update();
    emit pointsChanged();
}

void TrackLine::append(QPointF point)
{
    m_points.push_back(point);
    m_dirty = true;
    update();
    emit pointsChanged();
}

void TrackLine::setLineWidth(double width)
{
    // Written as a negation so that NaN is refused along with zero and negative widths; an
    // unchanged width costs no rebuild.
    if (!(width > 0) || !std::isfinite(width) || width == m_lineWidth)
        return;
    m_lineWidth = width;
    m_dirty = true;
    update();
}

QSGNode *TrackLine::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    if (m_points.size() < 2 || !window()) {
        // One point makes no segment. Returning null leaves the item without a node, so the old
        // one has to be deleted here.
        delete old;
        m_dirty = true;
        return nullptr;
    }
    const QSGRendererInterface *rif = window()->rendererInterface();
    if (rif && rif->graphicsApi() == QSGRendererInterface::Software) {
        // The software renderer draws no custom geometry: the track is stroked by its painter.
        auto *painted = static_cast<TrackPaintNode *>(old);
        if (!painted) {
            painted = new TrackPaintNode(window(), this);
            m_dirty = true;
        }
        if (m_dirty)
            painted->setTrack(m_points, m_lineWidth, COLOR);
        else
            painted->markDirty(QSGNode::DirtyMaterial); // drawn again: the frame after a pinch
        m_dirty = false;
        return painted;
    }
    // `old` is what this function returned last time; the cast holds because a window keeps its
    // graphics API once it renders.
    auto *node = static_cast<QSGGeometryNode *>(old);
    if (!node) {
        node = new QSGGeometryNode;
        auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 0);
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        node->setGeometry(geometry);
        node->setFlag(QSGNode::OwnsGeometry);
        auto *material = new QSGFlatColorMaterial;
        material->setColor(COLOR);
        node->setMaterial(material);
        node->setFlag(QSGNode::OwnsMaterial);
        m_dirty = true;
    }
    if (!m_dirty)
        return node;
    m_dirty = false;
    // Each segment a quad of two triangles, half the width to either side; a segment of no
    // length (or through a non-finite point) is left out.
    const double half = m_lineWidth / 2;
    std::vector<QSGGeometry::Point2D> vertices;
    vertices.reserve((m_points.size() - 1) * 6);
    for (size_t i = 1; i < m_points.size(); ++i) {
        const QPointF a = m_points[i - 1];
        const QPointF b = m_points[i];
        const double dx = b.x() - a.x();
        const double dy = b.y() - a.y();
        const double length = std::hypot(dx, dy);
        if (!(length > 0) || !std::isfinite(length))
            continue;
        // The unit normal times half the width. From (0, 0) to (10, 0) at width 2 it is (0, 1), so
        // the quad's corners are (0, 1), (0, -1), (10, 1) and (10, -1).
        const float nx = float(-dy / length * half);
        const float ny = float(dx / length * half);
        const float ax = float(a.x()), ay = float(a.y()), bx = float(b.x()), by = float(b.y());
        vertices.push_back({ax + nx, ay + ny});
        vertices.push_back({ax - nx, ay - ny});
        vertices.push_back({bx + nx, by + ny});
        vertices.push_back({bx + nx, by + ny});
        vertices.push_back({ax - nx, ay - ny});
        vertices.push_back({bx - nx, by - ny});
    }
    QSGGeometry *geometry = node->geometry();
    geometry->allocate(int(vertices.size()));
    std::copy(vertices.begin(), vertices.end(), geometry->vertexDataAsPoint2D());
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}
