/*
 * Reads a picture from the compiled-in resources and paints it at the item's width, its height
 * following from its proportions. setRowData() decodes the picture at once on the calling thread;
 * measured() then tells bindings to read the height again, as it does after a change of width.
 */
#include "ImageItemRenderer.h"

#include <QImageReader>
#include <QPainter>

ImageItemRenderer::ImageItemRenderer(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

QString ImageItemRenderer::resourceOf(const QString &path)
{
    if (path.startsWith(QLatin1Char(':')))
        return path;
    return QStringLiteral(":/") + path;
}

qreal ImageItemRenderer::scaledHeightFor(const QString &path, qreal width)
{
    const QSize size = QImageReader(resourceOf(path)).size();
    if (!size.isValid() || size.width() <= 0 || !(width > 0))
        return 0;
    // Multiplying by the width first keeps this in floating point: 400 x 300 at width 200 gives
    // 200 * 300 / 400 = 150.
    return width * size.height() / size.width();
}

void ImageItemRenderer::setRowData(const QString &path)
{
    if (path == m_path)
        return;
    m_path = path;
    m_imageLoaded = false;
    m_image = QImage();
    // The old picture is dropped before this signal, so a listener already sees the new path with
    // no image and height 0.
    emit rowDataChanged();
    QImageReader reader(resourceOf(path));
    m_image = reader.read();
    m_imageLoaded = !m_image.isNull();
    emit measured();
    update();
}

qreal ImageItemRenderer::getMeasuredHeight() const
{
    if (!m_imageLoaded || m_image.width() <= 0)
        return 0;
    return width() * m_image.height() / m_image.width();
}

void ImageItemRenderer::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        emit measured();
}

void ImageItemRenderer::paint(QPainter *painter)
{
    if (!m_imageLoaded)
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(0, 0, width(), getMeasuredHeight()), m_image);
}
