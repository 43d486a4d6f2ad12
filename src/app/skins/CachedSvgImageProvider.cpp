/*
 * Feeds SVG resources to QML through an engine's image provider. A screen turns its qrc address
 * into an image address with urlFor; the engine then passes the path part to requestImage, which
 * settles the pixel size and asks the picture cache, handing it a function that renders the file.
 * install has to run on the engine before such an address is loaded.
 */
#include "CachedSvgImageProvider.h"

#include "PictureCache.h"
#include "SkinImage.h"

#include <QImageReader>
#include <QQmlEngine>
#include <QtMath>

namespace {

// The size a stretched Image makes of a scalable picture with that sourceSize: exactly that
// size when both sides are given, else scaled to the one given, keeping its aspect.
QSize scaledSize(const QSize &own, const QSize &requested)
{
    if (requested.width() > 0 && requested.height() > 0)
        return requested;
    if (own.isEmpty() || (requested.width() <= 0 && requested.height() <= 0))
        return own;
    // A 40 × 20 picture asked for at width 100 with no height gets ratio 2.5 and becomes 100 × 50.
    const qreal ratio = requested.width() > 0 ? qreal(requested.width()) / own.width()
                                              : qreal(requested.height()) / own.height();
    return QSize(qRound(own.width() * ratio), qRound(own.height() * ratio));
}

} // namespace

CachedSvgImageProvider::CachedSvgImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage CachedSvgImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    // The id may come with or without its leading slash; either way "a/b.svg" ends up as the
    // resource path ":/a/b.svg".
    const QString path = QLatin1Char(':') + (id.startsWith(QLatin1Char('/')) ? id : QLatin1Char('/') + id);
    const QSize own = SkinImage::sizeOf(path).toSize();
    const QSize pixels = scaledSize(own, requestedSize);
    // An empty size means there is nothing to render, so the cache is left alone and a null image
    // goes back.
    const QImage image = pixels.isEmpty() ? QImage() : PictureCache::picture(path, pixels, [&path, pixels] {
        QImageReader reader(path, "svg");
        reader.setScaledSize(pixels);
        return reader.read();
    });
    if (size)
        *size = image.size();
    return image;
}

QUrl CachedSvgImageProvider::urlFor(const QUrl &source)
{
    if (source.scheme() != QLatin1String("qrc") || !source.path().endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return source;
    QUrl cached;
    cached.setScheme(QStringLiteral("image"));
    cached.setHost(QLatin1String(NAME));
    cached.setPath(source.path());
    return cached;
}

void CachedSvgImageProvider::install(QQmlEngine *engine)
{
    if (engine && !engine->imageProvider(QLatin1String(NAME)))
        engine->addImageProvider(QLatin1String(NAME), new CachedSvgImageProvider); // the engine owns it
}
