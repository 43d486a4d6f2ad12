#include "TrackLine.h"

#include "SceneClip.h"
#include "TrackChangeMark.h"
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

void TrackLine::setPoints(std::vector<QPointF> points, std::vector<int> breaks)
{
    m_points = std::move(points);
    m_breaks.clear();
    // Only indices that begin a line inside the points, in order.
    for (int i : breaks)
        if (i > (m_breaks.empty() ? 0 : m_breaks.back()) && i < int(m_points.size()))
            m_breaks.push_back(i);
    m_replaced = true;
    update();
    emit pointsChanged();
}

void TrackLine::append(QPointF point, bool beginsLine)
{
    if (beginsLine && !m_points.empty())
        m_breaks.push_back(int(m_points.size()));
    m_points.push_back(point);
    update();
    emit pointsChanged();
}

QRectF TrackLine::clipInScene() const
{
    return SceneClip::of(this);
}

bool TrackLine::joins(size_t i) const
{
    return i > 0 && i < m_points.size() && !std::binary_search(m_breaks.begin(), m_breaks.end(), int(i));
}

std::vector<std::pair<double, double>> TrackLine::dashesOf(QPointF a, QPointF b, double along, double width)
{
    std::vector<std::pair<double, double>> out;
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    const double dash = DASH * width;
    const double period = (DASH + GAP) * width;
    if (!(length > 0) || !(period > 0) || !std::isfinite(length) || !std::isfinite(along))
        return out;
    // Where in the pattern the segment starts, and from there each dash in turn.
    double phase = std::fmod(along, period);
    if (phase < 0)
        phase += period;
    double t = -phase; // the start of the current period, along the segment
    while (t < length) {
        const double from = std::max(0.0, t);
        const double to = std::min(length, t + dash);
        if (to > from)
            out.emplace_back(from / length, to / length);
        t += period;
    }
    return out;
}

void TrackLine::setLineWidth(double width)
{
    if (!(width > 0) || !std::isfinite(width) || width == m_lineWidth)
        return;
    m_lineWidth = width;
    m_widthChanged = true;
    update();
}

QSGNode *TrackLine::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    if (m_points.size() < 2 || !window()) {
        delete old;
        m_replaced = true;
        return nullptr;
    }
    const QSGRendererInterface *rif = window()->rendererInterface();
    if (rif && rif->graphicsApi() == QSGRendererInterface::Software) {
        // The software renderer draws no custom geometry: the track is stroked by its painter.
        // The line's node, and beside it a mark of the area a new point changed.
        QSGNode *root = old;
        if (!root) {
            root = new QSGNode;
            root->appendChildNode(new TrackPaintNode(window(), this));
            root->appendChildNode(new TrackChangeMark);
            m_replaced = true;
        }
        auto *painted = static_cast<TrackPaintNode *>(root->firstChild());
        auto *mark = static_cast<TrackChangeMark *>(root->lastChild());
        painted->setClip(clipInScene());
        if (m_replaced) {
            painted->setTrack(m_points, m_breaks, m_lineWidth, COLOR);
        } else {
            // A walk only grows between two setPoints: the node takes the new points alone.
            if (m_widthChanged)
                painted->setWidth(m_lineWidth);
            if (painted->drawnMidPinch())
                painted->markDirty(QSGNode::DirtyMaterial); // the frame after a pinch: all of it
            if (m_points.size() > painted->pointCount())
                mark->mark(painted->append(m_points, m_breaks, painted->pointCount()));
        }
        m_replaced = m_widthChanged = false;
        return root;
    }
    // The dashes as triangles, in chunks of CHUNK segments, so that a new point remakes the
    // last chunk alone and never the whole walk.
    QSGNode *root = old;
    bool all = m_replaced || m_widthChanged;
    if (!root) {
        root = new QSGNode;
        all = true;
    }
    if (all) {
        while (QSGNode *child = root->firstChild()) {
            root->removeChildNode(child);
            delete child;
        }
        m_along.clear();
        m_builtPoints = 0;
    }
    m_replaced = m_widthChanged = false;
    if (m_builtPoints == m_points.size())
        return root;
    // Where the dashes stand at each point: map pixels along its line.
    for (size_t i = m_along.size(); i < m_points.size(); ++i) {
        double along = 0;
        if (joins(i)) {
            const double length = std::hypot(m_points[i].x() - m_points[i - 1].x(), m_points[i].y() - m_points[i - 1].y());
            along = m_along[i - 1] + (length > 0 && std::isfinite(length) ? length : 0);
        }
        m_along.push_back(along);
    }
    const size_t first = m_builtPoints == 0 ? 0 : (m_builtPoints - 1) / CHUNK;
    const size_t last = (m_points.size() - 2) / CHUNK;
    QSGNode *child = root->firstChild();
    for (size_t c = 0; c < first && child; ++c)
        child = child->nextSibling();
    for (size_t c = first; c <= last; ++c) {
        auto *node = static_cast<QSGGeometryNode *>(child);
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
            root->appendChildNode(node);
        }
        const std::vector<QSGGeometry::Point2D> vertices = dashVertices(c * CHUNK + 1, std::min(m_points.size(), (c + 1) * CHUNK + 1));
        QSGGeometry *geometry = node->geometry();
        geometry->allocate(int(vertices.size()));
        std::copy(vertices.begin(), vertices.end(), geometry->vertexDataAsPoint2D());
        node->markDirty(QSGNode::DirtyGeometry);
        child = node->nextSibling();
    }
    m_builtPoints = m_points.size();
    return root;
}

std::vector<QSGGeometry::Point2D> TrackLine::dashVertices(size_t begin, size_t end) const
{
    // Each dash a quad of two triangles, half the width to either side, the pattern running on
    // from one segment into the next; a segment of no length (or through a non-finite point),
    // and none between two lines, is left out.
    const double half = m_lineWidth / 2;
    std::vector<QSGGeometry::Point2D> vertices;
    vertices.reserve((end - begin) * 6);
    for (size_t i = begin; i < end; ++i) {
        const QPointF a = m_points[i - 1];
        const QPointF b = m_points[i];
        const double dx = b.x() - a.x();
        const double dy = b.y() - a.y();
        const double length = std::hypot(dx, dy);
        if (!joins(i) || !(length > 0) || !std::isfinite(length))
            continue;
        const float nx = float(-dy / length * half);
        const float ny = float(dx / length * half);
        for (const auto &[from, to] : dashesOf(a, b, m_along[i - 1], m_lineWidth)) {
            const QPointF p = a + (b - a) * from;
            const QPointF q = a + (b - a) * to;
            const float ax = float(p.x()), ay = float(p.y()), bx = float(q.x()), by = float(q.y());
            vertices.push_back({ax + nx, ay + ny});
            vertices.push_back({ax - nx, ay - ny});
            vertices.push_back({bx + nx, by + ny});
            vertices.push_back({bx + nx, by + ny});
            vertices.push_back({ax - nx, ay - ny});
            vertices.push_back({bx - nx, by - ny});
        }
    }
    return vertices;
}
