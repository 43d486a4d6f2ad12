#include "SplashPicture.h"

#include "lib/util/RawPicture.h"
#include "lib/util/ResourcePath.h"

#include <QFileInfo>
#include <QFuture>
#include <QImageReader>
#include <QMutex>
#include <QQuickWindow>
#include <QResource>
#include <QSGImageNode>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>

#include <sys/mman.h>
#include <unistd.h>

namespace {
struct Prepared {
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

QResource rawTwin(const QString &path)
{
    const QFileInfo info(path);
    return QResource(info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".raw"));
}

// The raw twin's bytes are the program's own, mapped from its file: once the splash is gone
// their pages are handed back, so its pixels are not held for the rest of the run.
void releaseRawPages(const QUrl &source)
{
    const QResource raw = rawTwin(ResourcePath::of(source));
    if (!raw.isValid() || raw.compressionAlgorithm() != QResource::NoCompression || raw.size() <= 0)
        return;
    const auto page = quintptr(sysconf(_SC_PAGESIZE));
    const auto begin = (quintptr(raw.data()) + page - 1) & ~(page - 1);
    const auto end = (quintptr(raw.data()) + quintptr(raw.size())) & ~(page - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_DONTNEED);
}

// The picture's pixels: its raw twin made at build time ("x.raw" beside "x.png", uncompressed
// in the resources) laid over the program's own bytes, else the file decoded.
QImage decode(const QUrl &source)
{
    const QString path = ResourcePath::of(source);
    const QFileInfo info(path);
    const QResource raw = rawTwin(path);
    if (raw.isValid() && raw.compressionAlgorithm() == QResource::NoCompression) {
        const QImage mapped = RawPicture::view(raw.data(), raw.size());
        if (!mapped.isNull())
            return mapped;
    }
    // Named by its file's ending, so that no image plug-in is loaded to guess it.
    QImageReader reader(path, info.suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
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

SplashPicture::~SplashPicture()
{
    if (!m_source.isEmpty())
        releaseRawPages(m_source);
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

void SplashPicture::prepare(const QUrl &source)
{
    Prepared &p = prepared();
    QMutexLocker locker(&p.lock);
    p.source = source;
    p.picture = QtConcurrent::run([source] { return decode(source); });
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
            picture = decode(m_source);
        if (picture.isNull())
            return nullptr;
        node = win->createImageNode();
        node->setTexture(win->createTextureFromImage(picture));
        node->setOwnsTexture(true);
        // Scaled as it is drawn: filling a window costs the renderer the same at any scale.
        node->setFiltering(QSGTexture::Linear);
        m_pictureSize = picture.size();
    }
    node->setRect(boundingRect());
    node->setSourceRect(cropFor(m_pictureSize, size()));
    s_drawn.store(true);
    return node;
}
