/*
 * Loads a picture from a path and draws it into any rectangle. The constructor fills either the
 * SVG renderer or the raster image, and the other methods branch on which one is there; if neither
 * is, the picture is null. draw() keeps its last SVG rendering, while toImage() leaves that copy
 * alone.
 */
#include "SkinImage.h"

#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

SkinImage::SkinImage(const QString &path) : m_path(path)
{
    if (path.isEmpty() || !QFile::exists(path))
        return;
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        auto svg = std::make_unique<QSvgRenderer>(path);
        // An SVG without a usable default size counts as null too, since the skins derive their
        // layout and proportions from size().
        if (svg->isValid() && !svg->defaultSize().isEmpty())
            m_svg = std::move(svg);
        return;
    }
    m_image.load(path);
}

// Defined here because the header only forward-declares QSvgRenderer, and destroying its
// unique_ptr needs the complete type.
SkinImage::SkinImage() = default;
SkinImage::~SkinImage() = default;
SkinImage::SkinImage(SkinImage &&) noexcept = default;
SkinImage &SkinImage::operator=(SkinImage &&) noexcept = default;

bool SkinImage::isNull() const
{
    return !m_svg && m_image.isNull();
}

QSizeF SkinImage::size() const
{
    if (m_svg)
        return m_svg->defaultSize();
    return m_image.size();
}

QSizeF SkinImage::sizeOf(const QString &path)
{
    // The pictures are built in, so a size once read holds for the run.
    static QHash<QString, QSizeF> sizes;
    // Failures are remembered as well: a path that gave no size keeps answering empty without
    // another look at the file.
    const auto known = sizes.constFind(path);
    if (known != sizes.constEnd())
        return *known;
    QSizeF size;
    if (!path.isEmpty() && QFile::exists(path)) {
        if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
            const QSvgRenderer svg(path);
            if (svg.isValid())
                size = svg.defaultSize();
        } else {
            const QSize read = QImageReader(path).size();
            if (read.isValid())
                size = read;
        }
    }
    sizes.insert(path, size);
    return size;
}

void SkinImage::draw(QPainter *painter, const QRectF &target) const
{
    if (!painter || target.isEmpty())
        return;
    if (m_svg) {
        // Device pixels per target unit: the painter's transform includes the device's ratio.
        const QTransform toDevice = painter->deviceTransform();
        // The length of the transformed horizontal unit vector, so rotation does not affect it.
        // The floor of 1 keeps a shrinking painter from lowering the rendering below the target's
        // own size.
        const qreal ratio = qMax<qreal>(1.0, std::hypot(toDevice.m11(), toDevice.m12()));
        const QSize pixels = (target.size() * ratio).toSize();
        if (pixels.isEmpty())
            return;
        // A 100 × 40 target at ratio 2 needs 200 × 80 pixels. Only the latest rendering is kept,
        // so drawing one picture at two alternating sizes renders it each time.
        if (m_rendered.size() != pixels || m_rendered.devicePixelRatio() != ratio) {
            m_rendered = renderSvg(pixels);
            m_rendered.setDevicePixelRatio(ratio);
        }
        painter->drawImage(target, m_rendered);
    } else if (!m_image.isNull())
        painter->drawImage(target, m_image);
}

QImage SkinImage::renderSvg(const QSize &pixels) const
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, which would show through wherever the SVG paints
    // nothing.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    m_svg->render(&p, QRectF(QPointF(0, 0), QSizeF(pixels)));
    p.end();
    return image;
}

// Stretches to exactly the size asked for, ignoring proportions. A raster picture already of that
// size comes back in its own format, a scaled one as premultiplied ARGB.
QImage SkinImage::toImage(const QSize &pixels) const
{
    if (pixels.isEmpty())
        return {};
    if (m_svg)
        return renderSvg(pixels);
    if (m_image.isNull())
        return {};
    // As draw() scales it through a painter without smoothing.
    return m_image.size() == pixels ? m_image
                                    : m_image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                          .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
