/*
 * Lays a shared texture out as clipped image nodes. setTexture() stores the texture with its pixel
 * ratio, and layOut() then rebuilds the child nodes from visiblePart() and sourcePart(). The
 * children hold a plain pointer to m_texture, so they are deleted before it is replaced or
 * destroyed.
 */
#include "BackgroundTilesNode.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

namespace {
void deleteChildren(QSGNode *node)
{
    while (QSGNode *child = node->firstChild()) {
        node->removeChildNode(child);
        delete child;
    }
}
} // namespace

BackgroundTilesNode::BackgroundTilesNode() = default;

BackgroundTilesNode::~BackgroundTilesNode()
{
    // The image nodes point at the texture: they go before it.
    deleteChildren(this);
}

bool BackgroundTilesNode::hasTexture(qreal devicePixelRatio) const
{
    return m_texture && qFuzzyCompare(m_ratio, devicePixelRatio);
}

void BackgroundTilesNode::setTexture(std::unique_ptr<QSGTexture> texture, qreal devicePixelRatio)
{
    // This leaves the node without children, so nothing is drawn until layOut() runs again.
    deleteChildren(this);
    m_texture = std::move(texture);
    m_ratio = devicePixelRatio;
}

QRectF BackgroundTilesNode::visiblePart(const QPointF &origin, const QSizeF &tile, const QRectF &area)
{
    const QRectF visible = QRectF(origin, tile).intersected(area);
    return visible.isEmpty() ? QRectF() : visible;
}

QRectF BackgroundTilesNode::sourcePart(const QRectF &visible, const QPointF &origin, const QSizeF &tile,
                                       const QSizeF &pixels)
{
    if (tile.isEmpty())
        return {};
    // Scales logical units to texture pixels: a tile 100 wide with 200 pixels at x = -30, visible
    // from 0 to 70, takes source x = 60 and width 140.
    const qreal sx = pixels.width() / tile.width();
    const qreal sy = pixels.height() / tile.height();
    return QRectF((visible.x() - origin.x()) * sx, (visible.y() - origin.y()) * sy, visible.width() * sx,
                  visible.height() * sy);
}

void BackgroundTilesNode::layOut(QQuickWindow *window, const QList<QPointF> &tiles, const QSizeF &tile,
                                 const QRectF &area)
{
    deleteChildren(this);
    if (!window || !m_texture)
        return;
    const QSizeF pixels = m_texture->textureSize();
    for (const QPointF &origin : tiles) {
        const QRectF visible = visiblePart(origin, tile, area);
        if (visible.isEmpty())
            continue;
        QSGImageNode *image = window->createImageNode();
        image->setTexture(m_texture.get());
        // The nodes share one texture, which m_texture owns; a node that owned it would delete it
        // under its siblings.
        image->setOwnsTexture(false);
        image->setRect(visible);
        image->setSourceRect(sourcePart(visible, origin, tile, pixels));
        image->setFiltering(QSGTexture::Linear);
        appendChildNode(image);
    }
}
