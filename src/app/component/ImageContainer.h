#pragma once

#include "lib/scroller/ZoomableScroller.h"

#include <QFutureWatcher>
#include <QImage>
#include <QSize>
#include <QtQml/qqmlregistration.h>

#include <memory>

class GroupContainer;
class ImageInfoVo;
class PictureItem;

// One picture of the full-screen viewer, fitted into its frame and zoomable: a zoomable
// scroller whose content `mapContainer` holds the picture `image`, turned by the record's EXIF
// orientation, in the middle of the frame when it does not fill it. A load ends with ready(),
// also when the picture cannot be read (it then shows the broken-picture sign), so that
// whoever waits for it never waits for ever.
class ImageContainer : public ZoomableScroller
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double containerWidth READ containerWidth WRITE setContainerWidth NOTIFY frameChanged)
    Q_PROPERTY(double containerHeight READ containerHeight WRITE setContainerHeight NOTIFY frameChanged)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY readyChanged)
    // The record's picture cannot be shown: the frame shows the broken-picture sign.
    Q_PROPERTY(bool broken READ isBroken NOTIFY brokenChanged)
public:
    // Pictures are decoded at most this large along either side; the fit uses their own size.
    static constexpr int MAXIMUM_DECODED_SIDE = 2560;
    // Larger pictures are not decoded at all.
    static constexpr int MAXIMUM_SIDE = 30000;

    explicit ImageContainer(QQuickItem *parent = nullptr);
    ~ImageContainer() override;

    // Keeps the record and loads its picture: its bytes when it has them, else the file or
    // asset at its URL. The same record again does nothing.
    void setImageInfo(ImageInfoVo *record);
    ImageInfoVo *imageInfo() const { return m_record; }
    // Fits and turns the loaded picture: the fit scale becomes the minimum and the scale.
    void setInitialScale();
    void removeSource();

    double containerWidth() const { return m_containerWidth; }
    void setContainerWidth(double width);
    double containerHeight() const { return m_containerHeight; }
    void setContainerHeight(double height);
    bool isLoaded() const { return m_loaded; }
    bool isBroken() const { return m_broken; }
    bool isLoading() const { return bool(m_loader); }

    // The picture's own size in pixels (before any turn); empty when none is loaded.
    QSize pictureSize() const { return m_pictureSize; }
    PictureItem *image() const { return m_image; }
    GroupContainer *mapContainer() const { return m_mapContainer; }

    struct Decoded
    {
        QImage image;
        QSize size; // the file's own size
    };
    static Decoded decode(const QString &path, const QByteArray &bytes);

signals:
    void ready();
    void frameChanged();
    void readyChanged();
    void brokenChanged();

private:
    void onDecoded();
    void dropLoad();
    void setBroken(bool broken);

    GroupContainer *m_mapContainer;
    PictureItem *m_image;
    // Compared only, never read: a record may be freed once it has left the list.
    ImageInfoVo *m_record = nullptr;
    quint32 m_orientation = 0;
    double m_containerWidth = 0;
    double m_containerHeight = 0;
    QSize m_pictureSize;
    bool m_loaded = false;
    bool m_broken = false;
    std::unique_ptr<QFutureWatcher<Decoded>> m_loader;
};
