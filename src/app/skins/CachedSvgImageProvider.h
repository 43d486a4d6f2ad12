#pragma once

#include <QQuickImageProvider>

// The built-in SVG pictures that screens show as plain images (list rows' icons and arrows, the
// start-up logo), through the picture cache: "qrc:/a/b.svg" becomes "image://svg/a/b.svg", whose pixels a later start reads
// from disk instead of loading the image plugins and parsing and rendering the file.
// The picture is made exactly as an Image with that file would make it, stretched with both
// sides of sourceSize given or with only one given: the same size and the same rendering (an
// Image that keeps the aspect with both sides given sizes it otherwise, so none goes here).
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
