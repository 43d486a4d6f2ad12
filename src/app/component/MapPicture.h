#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

// The park map picture, shown straight from one texture: the decoded picture is handed to the
// scene graph and not kept beside it, so the map costs its pixels once, not twice as an Image
// (whose cache keeps the decoded copy) would. When the scene graph is lost the picture is read
// again from its file. A picture drawn at several pixels a map pixel ("name@2x.png") shows at its
// size in map pixels, its texture keeping every pixel for a zoomed-in, dense screen.
//
// The size comes from the file's header at once; the pixels are decoded on a worker (a tenth of
// a second for the park map here, more on a phone), so opening the map never stalls its slide.
class MapPicture : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
public:
    explicit MapPicture(QQuickItem *parent = nullptr);
    ~MapPicture() override;

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    // The picture's size in map pixels (its pixels over its "@Nx" ratio); empty when it cannot
    // be read.
    QSizeF pictureSize() const { return m_pictureSize; }
    // Whether the pixels are still being decoded.
    bool isLoading() const { return bool(m_loader); }
    // The same size for a picture file, from its header.
    static QSizeF pictureSizeOf(const QUrl &source);
    // The smallest scale at which a map of `map` pixels covers the whole viewport: no ground of
    // the screen's own shows beside or beneath it. 0 when either is empty.
    static double fitScale(QSizeF viewport, QSizeF map);

signals:
    void sourceChanged();
    void loadingChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void releaseResources() override;

private:
    void load();
    void onDecoded();

    QUrl m_source;
    QImage m_pending; // decoded, waiting for the next sync to become the texture
    QSizeF m_pictureSize;
    bool m_textureStale = false;
    std::unique_ptr<QFutureWatcher<QImage>> m_loader;
};
