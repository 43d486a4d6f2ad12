#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSGNode>
#include <QSizeF>

#include <memory>

class QQuickWindow;
class QSGTexture;

// The window's tiled background in the scene graph: one texture of the tile picture, drawn by
// one image node per tile, each cut to the area it lies in. A window-sized painted picture
// would cost as much memory as the screen, twice over in the software renderer.
class BackgroundTilesNode : public QSGNode
{
public:
    BackgroundTilesNode();
    ~BackgroundTilesNode() override;

    // Whether the tile texture was made for this many device pixels per logical one.
    bool hasTexture(qreal devicePixelRatio) const;
    // Takes the texture over; the tiles laid before use it from their next layOut().
    void setTexture(std::unique_ptr<QSGTexture> texture, qreal devicePixelRatio);
    // One image node per tile that reaches into `area`, showing only the part inside it.
    void layOut(QQuickWindow *window, const QList<QPointF> &tiles, const QSizeF &tile, const QRectF &area);

    // The part of a tile at `origin` inside `area`, and the part of the tile picture (in its
    // own pixels) that fills it. Empty when the tile lies outside.
    static QRectF visiblePart(const QPointF &origin, const QSizeF &tile, const QRectF &area);
    static QRectF sourcePart(const QRectF &visible, const QPointF &origin, const QSizeF &tile, const QSizeF &pixels);

private:
    std::unique_ptr<QSGTexture> m_texture;
    qreal m_ratio = 0;
};
