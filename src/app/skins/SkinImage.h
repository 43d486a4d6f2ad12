#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

class QPainter;
class QSvgRenderer;

// A picture the skins draw: SVG files are drawn as vectors at whatever size they get, other
// files as scaled images. A missing or unreadable file is a null picture that draws nothing.
// An SVG is rendered through the picture cache (PictureCache), so a later start reads its
// pixels from disk; the file is parsed only when a size is not there yet.
class SkinImage
{
public:
    SkinImage();
    explicit SkinImage(const QString &path);
    ~SkinImage();
    SkinImage(SkinImage &&) noexcept;
    SkinImage &operator=(SkinImage &&) noexcept;

    const QString &path() const { return m_path; }
    bool isNull() const;
    // The picture's own size, in its own pixels (an SVG's default size).
    QSizeF size() const;
    // The same size read from the file's header without decoding it, once per path: for layouts
    // that need a picture's size but do not draw it. Empty for a missing or unreadable file.
    static QSizeF sizeOf(const QString &path);
    // An SVG is rendered once per target size and device pixel ratio (through the picture
    // cache, or kept here when the cache cannot keep it), so a repaint costs no rendering.
    void draw(QPainter *painter, const QRectF &target) const;
    // The picture as an image of exactly `pixels`, made afresh and kept by nobody here: for a
    // texture that many places of the scene share. Null for a null picture or an empty size.
    QImage toImage(const QSize &pixels) const;

private:
    QImage renderSvg(const QSize &pixels) const;
    QImage svgAt(const QSize &pixels) const;

    QString m_path;
    bool m_isSvg = false;
    QSizeF m_svgSize;
    mutable std::unique_ptr<QSvgRenderer> m_svg;
    QImage m_image;
    mutable QImage m_rendered;
};
