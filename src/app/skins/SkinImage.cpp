#include "SkinImage.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

SkinImage::SkinImage(const QString &path) : m_path(path)
{
    if (path.isEmpty() || !QFile::exists(path))
        return;
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        auto svg = std::make_unique<QSvgRenderer>(path);
        if (svg->isValid() && !svg->defaultSize().isEmpty())
            m_svg = std::move(svg);
        return;
    }
    m_image.load(path);
}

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

void SkinImage::draw(QPainter *painter, const QRectF &target) const
{
    if (!painter || target.isEmpty())
        return;
    if (m_svg)
        m_svg->render(painter, target);
    else if (!m_image.isNull())
        painter->drawImage(target, m_image);
}
