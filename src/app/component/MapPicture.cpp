#include "MapPicture.h"

#include "lib/util/ResourcePath.h"

#include <QFileInfo>
#include <QImageReader>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>


MapPicture::MapPicture(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

MapPicture::~MapPicture()
{
    // A decode still running finishes on its worker; its picture is dropped there.
    if (m_loader)
        m_loader->disconnect(this);
}

void MapPicture::setSource(const QUrl &source)
{
    if (source == m_source)
        return;
    m_source = source;
    load();
    emit sourceChanged();
}

void MapPicture::load()
{
    if (m_loader) {
        m_loader->disconnect(this);
        m_loader.reset();
    }
    m_pending = QImage();
    m_pictureSize = m_source.isEmpty() ? QSizeF() : pictureSizeOf(m_source);
    if (!m_pictureSize.isValid())
        m_pictureSize = QSizeF(0, 0);
    setImplicitSize(m_pictureSize.width(), m_pictureSize.height());
    m_textureStale = true;
    update();
    if (m_pictureSize.isEmpty()) {
        emit loadingChanged();
        return;
    }
    const QString path = ResourcePath::of(m_source);
    m_loader = std::make_unique<QFutureWatcher<QImage>>();
    connect(m_loader.get(), &QFutureWatcherBase::finished, this, &MapPicture::onDecoded);
    m_loader->setFuture(QtConcurrent::run([path] { return QImageReader(path).read(); }));
    emit loadingChanged();
}

void MapPicture::onDecoded()
{
    if (!m_loader)
        return;
    m_pending = m_loader->result();
    m_loader.reset();
    m_textureStale = true;
    update();
    emit loadingChanged();
}

QSizeF MapPicture::pictureSizeOf(const QUrl &source)
{
    QImageReader reader(ResourcePath::of(source));
    const QSize pixels = reader.size();
    // The reader gives the ratio only with the picture; the file's name says it the same way.
    const QString base = QFileInfo(reader.fileName()).completeBaseName();
    const int at = base.lastIndexOf(QLatin1Char('@'));
    const int ratio = at >= 0 && base.endsWith(QLatin1Char('x')) ? base.mid(at + 1).chopped(1).toInt() : 1;
    return pixels.isValid() ? QSizeF(pixels) / std::max(1, ratio) : QSizeF();
}

double MapPicture::fitScale(QSizeF viewport, QSizeF map)
{
    if (viewport.isEmpty() || map.isEmpty())
        return 0;
    return std::max(viewport.width() / map.width(), viewport.height() / map.height());
}

QSGNode *MapPicture::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(old);
    if (!window() || m_pictureSize.isEmpty()) {
        delete node;
        return nullptr;
    }
    if (m_loader) // the first picture is on its way
        return node;
    if (!node || m_textureStale) {
        if (m_pending.isNull()) // a new scene graph after the old one went: read the file again
            m_pending = QImageReader(ResourcePath::of(m_source)).read();
        if (m_pending.isNull()) {
            delete node;
            return nullptr;
        }
        if (!node) {
            node = window()->createImageNode();
            node->setOwnsTexture(true);
        }
        node->setTexture(window()->createTextureFromImage(m_pending, QQuickWindow::TextureHasMipmaps));
        node->setFiltering(QSGTexture::Linear);
        node->setMipmapFiltering(QSGTexture::Linear);
        // The texture has its own copy now.
        m_pending = QImage();
        m_textureStale = false;
    }
    node->setRect(boundingRect());
    return node;
}

void MapPicture::releaseResources()
{
    // The scene graph is going; the next one reads the picture again.
    m_textureStale = true;
}
