#include "SkinImage.h"

#include "lib/util/PictureCache.h"

#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <cmath>

namespace {
// An SVG's own size from its root element's width and height when both are plain whole
// numbers of pixels, as the built-in pictures give them; empty otherwise (then the file is
// parsed whole for it).
QSizeF declaredSvgSize(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() != QLatin1String("svg"))
            return {};
        bool wide = false, high = false;
        QStringView w = xml.attributes().value(QLatin1String("width"));
        QStringView h = xml.attributes().value(QLatin1String("height"));
        if (w.endsWith(QLatin1String("px")))
            w.chop(2);
        if (h.endsWith(QLatin1String("px")))
            h.chop(2);
        const int width = w.toInt(&wide);
        const int height = h.toInt(&high);
        return wide && high && width > 0 && height > 0 ? QSizeF(width, height) : QSizeF();
    }
    return {};
}
} // namespace

SkinImage::SkinImage(const QString &path) : m_path(path)
{
    if (path.isEmpty() || !QFile::exists(path))
        return;
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        // Parsed only when something must be rendered; its size is read from its first element.
        m_svgSize = declaredSvgSize(path);
        if (m_svgSize.isEmpty()) {
            auto svg = std::make_unique<QSvgRenderer>(path);
            if (svg->isValid() && !svg->defaultSize().isEmpty()) {
                m_svgSize = svg->defaultSize();
                m_svg = std::move(svg);
            }
        }
        m_isSvg = !m_svgSize.isEmpty();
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
    return !m_isSvg && m_image.isNull();
}

QSizeF SkinImage::size() const
{
    if (m_isSvg)
        return m_svgSize;
    return m_image.size();
}

QSizeF SkinImage::sizeOf(const QString &path)
{
    // The pictures are built in, so a size once read holds for the run.
    static QHash<QString, QSizeF> sizes;
    const auto known = sizes.constFind(path);
    if (known != sizes.constEnd())
        return *known;
    QSizeF size;
    if (!path.isEmpty() && QFile::exists(path)) {
        if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
            size = declaredSvgSize(path);
            if (size.isEmpty()) {
                const QSvgRenderer svg(path);
                if (svg.isValid())
                    size = svg.defaultSize();
            }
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
    if (m_isSvg) {
        // Device pixels per target unit: the painter's transform includes the device's ratio.
        const QTransform toDevice = painter->deviceTransform();
        const qreal ratio = qMax<qreal>(1.0, std::hypot(toDevice.m11(), toDevice.m12()));
        const QSize pixels = (target.size() * ratio).toSize();
        if (pixels.isEmpty())
            return;
        if (m_rendered.size() == pixels && m_rendered.devicePixelRatio() == ratio) {
            painter->drawImage(target, m_rendered);
            return;
        }
        // Kept here only when the picture cache could not keep it: a repaint reads it back from
        // there, and the skin does not hold a second copy of what its texture shows.
        bool kept = false;
        QImage picture = PictureCache::picture(m_path, pixels, [this, pixels] { return renderSvg(pixels); }, &kept);
        picture.setDevicePixelRatio(ratio);
        painter->drawImage(target, picture);
        m_rendered = kept ? QImage() : picture;
    } else if (!m_image.isNull())
        painter->drawImage(target, m_image);
}

QImage SkinImage::svgAt(const QSize &pixels) const
{
    return PictureCache::picture(m_path, pixels, [this, pixels] { return renderSvg(pixels); });
}

QImage SkinImage::renderSvg(const QSize &pixels) const
{
    if (!m_svg)
        m_svg = std::make_unique<QSvgRenderer>(m_path);
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    m_svg->render(&p, QRectF(QPointF(0, 0), QSizeF(pixels)));
    p.end();
    return image;
}

QImage SkinImage::toImage(const QSize &pixels) const
{
    if (pixels.isEmpty())
        return {};
    if (m_isSvg)
        return svgAt(pixels);
    if (m_image.isNull())
        return {};
    // As draw() scales it through a painter without smoothing.
    return m_image.size() == pixels ? m_image
                                    : m_image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                          .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
