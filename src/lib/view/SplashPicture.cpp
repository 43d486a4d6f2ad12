#include "SplashPicture.h"

#include "lib/util/PictureCache.h"
#include "lib/util/ResourcePath.h"

#include <QFileInfo>
#include <QFuture>
#include <QImageReader>
#include <QMutex>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>

namespace {
struct Prepared
{
    QMutex lock;
    QUrl source;
    QFuture<QImage> picture;
};

Prepared &prepared()
{
    static Prepared p;
    return p;
}

std::atomic<bool> s_drawn{false};

QImage decode(const QUrl &source)
{
    // Named by its file's ending, so that no image plug-in is loaded to guess it.
    const QString path = ResourcePath::of(source);
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The picture cropped to the target's aspect and scaled to exactly its pixels, so drawing it
// is a plain copy.
QImage fitted(const QImage &picture, const QSize &pixels)
{
    const QRect crop = SplashPicture::cropFor(picture.size(), pixels).toRect();
    if (crop.isEmpty())
        return picture;
    return picture.copy(crop).scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The prepared picture when it is of `source` (once: it is not kept after), else none.
QImage takePrepared(const QUrl &source)
{
    Prepared &p = prepared();
    QMutexLocker locker(&p.lock);
    if (p.source != source || !p.picture.isValid())
        return {};
    const QImage picture = p.picture.result();
    p.picture = {};
    p.source = QUrl();
    return picture;
}
} // namespace

SplashPicture::SplashPicture(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void SplashPicture::setSource(const QUrl &source)
{
    if (m_source == source)
        return;
    m_source = source;
    emit sourceChanged();
    update();
}

void SplashPicture::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void SplashPicture::prepare(const QUrl &source, const QSize &pixels)
{
    Prepared &p = prepared();
    QMutexLocker locker(&p.lock);
    p.source = source;
    // A later start reads the fitted pixels back from the picture cache instead of decoding and
    // scaling the file again.
    p.picture = QtConcurrent::run([source, pixels] {
        return PictureCache::picture(ResourcePath::of(source), pixels, [&] { return fitted(decode(source), pixels); });
    });
}

QRectF SplashPicture::cropFor(const QSizeF &picture, const QSizeF &target)
{
    if (picture.isEmpty() || target.isEmpty())
        return {};
    const qreal scale = qMax(target.width() / picture.width(), target.height() / picture.height());
    const QSizeF shown(qMin(picture.width(), target.width() / scale), qMin(picture.height(), target.height() / scale));
    return QRectF(QPointF((picture.width() - shown.width()) / 2, (picture.height() - shown.height()) / 2), shown);
}

bool SplashPicture::drawnOnce()
{
    return s_drawn.load();
}

QSGNode *SplashPicture::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(oldNode);
    QQuickWindow *win = window();
    if (!win || m_source.isEmpty() || width() <= 0 || height() <= 0) {
        delete node;
        return nullptr;
    }
    if (!node) {
        QImage picture = takePrepared(m_source);
        if (picture.isNull())
            picture = fitted(decode(m_source), (size() * win->effectiveDevicePixelRatio()).toSize());
        if (picture.isNull())
            return nullptr;
        node = win->createImageNode();
        node->setTexture(win->createTextureFromImage(picture));
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        m_pictureSize = picture.size();
    }
    // A prepared picture already has the window's aspect, so this is all of it; after a resize
    // the zoom is made again from it.
    node->setRect(boundingRect());
    node->setSourceRect(cropFor(m_pictureSize, size()));
    s_drawn.store(true);
    return node;
}
