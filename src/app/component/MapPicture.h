#pragma once

#include <QImage>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The park map picture, shown straight from one texture: the decoded picture is handed to the
// scene graph and not kept beside it, so the map costs its pixels once, not twice as an Image
// (whose cache keeps the decoded copy) would. When the scene graph is lost the picture is read
// again from its file.
class MapPicture : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
public:
    explicit MapPicture(QQuickItem *parent = nullptr);

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    // The picture's size in its own pixels; empty when it cannot be read.
    QSize pictureSize() const { return m_pictureSize; }

signals:
    void sourceChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void releaseResources() override;

private:
    void load();

    QUrl m_source;
    QImage m_pending; // decoded, waiting for the next sync to become the texture
    QSize m_pictureSize;
    bool m_textureStale = false;
};
