/*
 * Draws the markers as one triangle list with one texture, in which their pictures lie side by
 * side. setSprites first has holdPictures bring in pictures it does not hold yet, then writes the
 * vertices anew from the places recorded there. Pictures are kept by key from call to call, so the
 * atlas is rebuilt just when a new key turns up.
 */
#include "MarkerGeometryNode.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGTexture>

#include <algorithm>

namespace {
// Transparent pixels around each picture, so that the smooth filtering at a quad's edge never
// reaches a neighbour's.
constexpr int PADDING = 2;
} // namespace

MarkerGeometryNode::MarkerGeometryNode(QQuickWindow *window)
    : m_window(window), m_geometry(QSGGeometry::defaultAttributes_TexturedPoint2D(), 0)
{
    m_geometry.setDrawingMode(QSGGeometry::DrawTriangles);
    setGeometry(&m_geometry);
    setMaterial(&m_material);
}

MarkerGeometryNode::~MarkerGeometryNode() = default;

void MarkerGeometryNode::holdPictures(const std::vector<MarkerSprite> &sprites)
{
    bool missing = false;
    for (const MarkerSprite &sprite : sprites) {
        // A key stands for one picture for good: another image under a key already held is
        // ignored.
        for (const auto &[key, picture] : {std::pair{sprite.symbolKey, sprite.symbol}, std::pair{sprite.discKey, sprite.disc}})
            if (!picture.isNull() && !m_pictures.contains(key)) {
                m_pictures.insert(key, picture);
                missing = true;
            }
    }
    if (!missing && m_atlas)
        return;
    // The pictures side by side in one row: a handful of symbols and discs of a few dozen pixels.
    QSize size(PADDING, 0);
    for (const QImage &picture : std::as_const(m_pictures)) {
        // Pictures of 24×24 and 32×40 give an atlas of 62×44, with the pictures starting at x 2
        // and 28.
        size.rwidth() += picture.width() + PADDING;
        size.rheight() = std::max(size.height(), picture.height() + 2 * PADDING);
    }
    // Without pictures the size is 2×0, which would make a null image; this makes it 2×1.
    QImage atlas(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    atlas.fill(Qt::transparent);
    m_places.clear();
    QPainter painter(&atlas);
    // Replaces pixels instead of blending, so the centred copy drawn last wipes out the shifted
    // ones beneath it, even where it is transparent.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    int x = PADDING;
    for (auto it = m_pictures.cbegin(); it != m_pictures.cend(); ++it) {
        // Its edge pixels repeated a pixel outwards, as a texture of its own clamps to its edge,
        // so that the filtering at a quad's edge sees what it saw there.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                painter.drawImage(QPoint(x + dx, PADDING + dy), *it);
        painter.drawImage(QPoint(x, PADDING), *it);
        // Places are fractions of the atlas, so a change of its size makes the old ones void;
        // hence the clearing above.
        m_places.insert(it.key(), QRectF(double(x) / atlas.width(), double(PADDING) / atlas.height(),
                                         double(it->width()) / atlas.width(), double(it->height()) / atlas.height()));
        x += it->width() + PADDING;
    }
    painter.end();
    m_atlas.reset(m_window->createTextureFromImage(atlas));
    m_atlas->setFiltering(QSGTexture::Linear);
    // Resetting m_atlas destroys the previous texture, so the material must be given the new one.
    m_material.setTexture(m_atlas.get());
    m_material.setFiltering(QSGTexture::Linear);
    markDirty(QSGNode::DirtyMaterial);
}

void MarkerGeometryNode::setSprites(const std::vector<MarkerSprite> &sprites)
{
    holdPictures(sprites);
    // Must count just as the writing loop below does, because the vertex pointer has no bounds
    // check. Three sprites, one with a disc, make 4 quads and 24 vertices.
    int quads = 0;
    for (const MarkerSprite &sprite : sprites)
        quads += sprite.disc.isNull() ? 1 : 2;
    m_geometry.allocate(quads * 6);
    QSGGeometry::TexturedPoint2D *vertex = m_geometry.vertexDataAsTexturedPoint2D();
    const auto quad = [&vertex](const QMatrix4x4 &toLayer, const QRectF &rect, const QRectF &place) {
        const QPointF corners[4] = {toLayer.map(rect.topLeft()), toLayer.map(rect.topRight()), toLayer.map(rect.bottomLeft()),
                                    toLayer.map(rect.bottomRight())};
        const QPointF texels[4] = {place.topLeft(), place.topRight(), place.bottomLeft(), place.bottomRight()};
        // Two triangles sharing the diagonal from top right to bottom left.
        for (int k : {0, 1, 2, 2, 1, 3}) {
            vertex->set(float(corners[k].x()), float(corners[k].y()), float(texels[k].x()), float(texels[k].y()));
            ++vertex;
        }
    };
    // Disc before symbol, so that the symbol lies on top; later sprites cover earlier ones.
    for (const MarkerSprite &sprite : sprites) {
        if (!sprite.disc.isNull())
            quad(sprite.toLayer, sprite.discRect, m_places.value(sprite.discKey));
        quad(sprite.toLayer, sprite.symbolRect, m_places.value(sprite.symbolKey));
    }
    markDirty(QSGNode::DirtyGeometry);
}
