/*
 * Decodes one record's picture on a worker and fits it, turned upright, into the frame.
 * setImageInfo clears the previous picture and starts the load; onDecoded takes the result, fits
 * it and then announces it. m_loader is set just while a result is awaited, and dropping it keeps
 * a late result from reaching the container.
 */
#include "ImageContainer.h"

#include "lib/util/ResourcePath.h"
#include "lib/util/StorageFile.h"

#include "PictureItem.h"
#include "app/model/vo/ImageInfoVo.h"
#include "lib/scroller/GroupContainer.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>


ImageContainer::ImageContainer(QQuickItem *parent)
    : ZoomableScroller(parent), m_mapContainer(new GroupContainer(this)), m_image(new PictureItem(m_mapContainer))
{
    m_mapContainer->setObjectName(QStringLiteral("mapContainer"));
    m_image->setObjectName(QStringLiteral("image"));
    m_image->setTransformOrigin(QQuickItem::TopLeft);
    setClip(true);
    // A picture narrower or lower than the screen sits in its middle, not at its top left.
    setCentresContent(true);
}

ImageContainer::~ImageContainer()
{
    dropLoad();
}

// Stores and announces the width without refitting the picture; setInitialScale has to run again
// to take it up.
void ImageContainer::setContainerWidth(double width)
{
    if (width == m_containerWidth)
        return;
    m_containerWidth = width;
    emit frameChanged();
}

void ImageContainer::setContainerHeight(double height)
{
    if (height == m_containerHeight)
        return;
    m_containerHeight = height;
    emit frameChanged();
}

// A running decode is not stopped. Its watcher is cut off from this object and released, then
// deletes itself once finished, so neither a new load nor the destructor waits for the worker.
void ImageContainer::dropLoad()
{
    if (!m_loader)
        return;
    disconnect(m_loader.get(), nullptr, this, nullptr);
    auto *watcher = m_loader.release();
    if (watcher->isFinished())
        watcher->deleteLater();
    else
        connect(watcher, &QFutureWatcherBase::finished, watcher, &QObject::deleteLater);
}

void ImageContainer::setImageInfo(ImageInfoVo *record)
{
    if (record && record == m_record)
        return;
    // Has to come before the assignments below, since it resets the record and the orientation.
    removeSource();
    m_record = record;
    m_orientation = record ? record->orientation() : 0;
    if (!record) {
        emit ready();
        return;
    }
    const QString path = ResourcePath::of(shown(record->url()));
    // Path and bytes are taken here and captured by value, so the worker never touches the record,
    // which may be freed meanwhile.
    const QByteArray bytes = record->mediaPromise().value_or(QByteArray());
    m_loader = std::make_unique<QFutureWatcher<Decoded>>();
    // Connected before the future is set, so that a very quick decode is not missed.
    connect(m_loader.get(), &QFutureWatcherBase::finished, this, &ImageContainer::onDecoded);
    m_loader->setFuture(QtConcurrent::run([path, bytes] { return decode(path, bytes); }));
}

ImageContainer::Decoded ImageContainer::decode(const QString &path, const QByteArray &bytes)
{
    // The devices are declared before the reader so that they outlive it.
    QBuffer buffer;
    std::unique_ptr<QIODevice> file;
    QImageReader reader;
    if (!bytes.isEmpty()) {
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
    } else if (file = StorageFile::openForReading(path); file) {
        // Opened without waiting and only when it is a regular file the app may read.
        reader.setDevice(file.get());
    } else {
        return {};
    }
    // The record's orientation turns the picture, not the file's own tag.
    reader.setAutoTransform(false);
    // Comes from the header, so an oversized picture is refused before its pixels are decoded.
    const QSize size = reader.size();
    if (size.isEmpty() || size.width() > MAXIMUM_SIDE || size.height() > MAXIMUM_SIDE)
        return {};
    // A 5120×2560 picture is read at 2560×1280, yet the size returned stays 5120×2560, which the
    // fit works with.
    if (std::max(size.width(), size.height()) > MAXIMUM_DECODED_SIDE)
        reader.setScaledSize(size.scaled(MAXIMUM_DECODED_SIDE, MAXIMUM_DECODED_SIDE, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return {};
    return {image, size};
}

void ImageContainer::onDecoded()
{
    if (!m_loader)
        return;
    const Decoded decoded = m_loader->result();
    m_loader.reset();
    // The size and the broken flag must be set before setInitialScale, which reads both. The
    // signals come last, when the new state is complete.
    m_pictureSize = decoded.image.isNull() ? QSize() : decoded.size;
    m_image->setPicture(decoded.image);
    m_loaded = !decoded.image.isNull();
    setBroken(!m_loaded);
    setInitialScale();
    emit readyChanged();
    emit ready();
}

void ImageContainer::setBroken(bool broken)
{
    m_image->setBroken(broken);
    if (broken == m_broken)
        return;
    m_broken = broken;
    emit brokenChanged();
}

// With neither a picture nor a broken sign, the content shrinks to nothing and the scales stay as
// they were.
void ImageContainer::setInitialScale()
{
    m_image->setRotation(0);
    m_image->setPosition(QPointF(0, 0));
    if (m_pictureSize.isEmpty()) {
        // A picture that cannot be shown fills the frame with its broken-picture sign.
        const QSizeF frame = m_broken ? QSizeF(std::floor(m_containerWidth), std::floor(m_containerHeight)) : QSizeF(0, 0);
        m_image->setSize(frame);
        m_mapContainer->setSize(frame);
        if (m_broken) {
            setMinimumScale(1);
            setContentScale(1);
            setHorizontalScrollPosition(0);
            setVerticalScrollPosition(0);
        }
        return;
    }
    const double W = m_pictureSize.width();
    const double H = m_pictureSize.height();
    const double cw = std::floor(m_containerWidth);
    const double ch = std::floor(m_containerHeight);
    m_image->setSize(QSizeF(W, H));
    const quint32 orientation = m_orientation;
    double sx = cw / std::ceil(W);
    double sy = ch / std::ceil(H);
    QSizeF turnedSize(W, H);
    // The item turns around its top left corner, which swings it out of the content, so each case
    // shifts it back. With orientation 6 a 400×300 picture covers x from -300 to 0 and is moved
    // right by 300. In a 600×600 frame sx is 2 and sy 1.5, so the fit is 1.5. Values not listed
    // leave the picture unturned.
    switch (orientation) {
    case 6:
        m_image->setRotation(90);
        m_image->setPosition(QPointF(H, 0));
        sx = cw / std::ceil(H);
        sy = ch / std::ceil(W);
        turnedSize = QSizeF(H, W);
        break;
    case 8:
        m_image->setRotation(-90);
        m_image->setPosition(QPointF(0, W));
        sx = cw / std::ceil(H);
        sy = ch / std::ceil(W);
        turnedSize = QSizeF(H, W);
        break;
    case 3:
        m_image->setRotation(180);
        m_image->setPosition(QPointF(W, H));
        break;
    default:
        break;
    }
    m_mapContainer->setSize(turnedSize);
    const double fit = std::min(sx, sy);
    // A frame that has no size yet gives a fit of 0; the scales and scroll positions are then left
    // alone.
    if (!(fit > 0) || !std::isfinite(fit))
        return;
    setMinimumScale(fit);
    setContentScale(fit);
    setHorizontalScrollPosition(0);
    setVerticalScrollPosition(0);
}

// Emits readyChanged but not ready(), so a direct caller gets no end-of-load signal from it.
void ImageContainer::removeSource()
{
    dropLoad();
    m_record = nullptr;
    m_orientation = 0;
    m_loaded = false;
    setBroken(false);
    m_pictureSize = QSize();
    m_image->setPicture(QImage());
    m_image->setRotation(0);
    m_image->setPosition(QPointF(0, 0));
    m_image->setSize(QSizeF(0, 0));
    emit readyChanged();
}
