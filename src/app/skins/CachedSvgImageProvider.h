#pragma once

#include <QQuickImageProvider>

// The built-in SVG pictures that list rows show as plain images (icons and arrows), through the
// picture cache: "qrc:/a/b.svg" becomes "image://svg/a/b.svg", whose pixels a later start reads
// from disk instead of loading the image plugins and parsing and rendering the file.
// The picture is made exactly as a stretched Image (the default fill, as the rows' pictures
// are) with that file would make it: the same size from sourceSize and the same rendering.
class CachedSvgImageProvider : public QQuickImageProvider
{
public:
    static constexpr auto NAME = "svg";

    CachedSvgImageProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    // The provider's address for a built-in SVG; any other address as it is.
    static QUrl urlFor(const QUrl &source);
    // Puts the provider into the engine, once.
    static void install(QQmlEngine *engine);
};
