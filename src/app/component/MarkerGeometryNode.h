#pragma once

#include "MarkerSprite.h"

#include <QHash>
#include <QRectF>
#include <QSGGeometryNode>
#include <QSGTextureMaterial>

#include <memory>
#include <vector>

class QQuickWindow;
class QSGTexture;

// A layer's site markers for the hardware renderers: one geometry of textured quads (each
// marker's disc while pressed, then its symbol, in drawing order) over one texture holding
// every picture they show, so that the markers are one node and one draw call.
class MarkerGeometryNode : public QSGGeometryNode
{
public:
    explicit MarkerGeometryNode(QQuickWindow *window);
    ~MarkerGeometryNode() override;

    void setSprites(const std::vector<MarkerSprite> &sprites);

private:
    // Makes the atlas again when a sprite shows a picture it does not hold.
    void holdPictures(const std::vector<MarkerSprite> &sprites);

    QQuickWindow *m_window;
    QSGGeometry m_geometry;
    QSGTextureMaterial m_material;
    std::unique_ptr<QSGTexture> m_atlas;
    QHash<QString, QImage> m_pictures;   // what the atlas holds, by key
    QHash<QString, QRectF> m_places;     // where, in the atlas's normalised coordinates
};
