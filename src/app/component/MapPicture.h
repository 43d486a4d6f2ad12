#pragma once

#include <QImage>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The park map picture, shown straight from one texture: the decoded picture is handed to the
// scene graph and not kept beside it, so the map costs its pixels once, not twice as an Image
// (whose cache keeps the decoded copy) would. When the scene graph is lost the picture is read
// again from its file. A picture drawn at several pixels a map pixel ("name@2x.png") shows at its
// size in map pixels, its texture keeping every pixel for a zoomed-in, dense screen.
class MapPicture : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
public:
    explicit MapPicture(QQuickItem *parent = nullptr);

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    // The picture's size in map pixels (its pixels over its "@Nx" ratio); empty when it cannot
    // be read.
    QSizeF pictureSize() const { return m_pictureSize; }
    // The same for a picture file, without decoding it.
    static QSizeF pictureSizeOf(const QUrl &source);
    // The smallest scale at which a map of `map` pixels covers the whole viewport: no ground of
    // the screen's own shows beside or beneath it. 0 when either is empty.
    static double fitScale(QSizeF viewport, QSizeF map);

signals:
    void sourceChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void releaseResources() override;

private:
    void load();

    QUrl m_source;
    QImage m_pending; // decoded, waiting for the next sync to become the texture
    QSizeF m_pictureSize;
    bool m_textureStale = false;
};
