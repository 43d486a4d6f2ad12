#pragma once

#include <QImage>
#include <QQuickItem>
#include <QRectF>
#include <QSizeF>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The launch picture a phone shows while its app loads: drawn from the window's first frame,
// filling the item with the picture's aspect kept and what overflows cropped ("zoom"). Its
// pixels come from a raw twin made at build time (RawPicture), mapped, not decoded; a picture
// without one is decoded on a worker from the start of main (prepare()), or when first drawn.
class SplashPicture : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
public:
    explicit SplashPicture(QQuickItem *parent = nullptr);
    ~SplashPicture() override;

    QUrl source() const { return m_source; }
    // Set once: the first picture drawn stays.
    void setSource(const QUrl &source);

    // Starts reading `source` on a worker.
    static void prepare(const QUrl &source);
    // The part of a picture of `picture` pixels that fills `target` in zoom mode: the largest
    // centred rectangle of the target's aspect. Empty when either size is empty.
    static QRectF cropFor(const QSizeF &picture, const QSizeF &target);
    // Whether some splash has been drawn into a frame in this run (the start-up benchmark ends
    // on the first frame that shows it).
    static bool drawnOnce();

signals:
    void sourceChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override;

private:
    QUrl m_source;
    QSizeF m_pictureSize;
};
