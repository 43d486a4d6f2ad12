/*
 * Shows a logo picture chosen by style, with measure proposing an implicit size and paint fitting
 * the picture into whatever size the item really gets.
 */
#include "HomeLogoSkin.h"

#include "SkinStyle.h"
#include "app/Vildra.h"

#include <QPainter>

HomeLogoSkin::HomeLogoSkin(QQuickItem *parent) : PaintedSkin(parent)
{
    setAntialiasing(true);
    if (const Vildra *app = Vildra::instance())
        m_unit = app->unit();
}

void HomeLogoSkin::setStyleName(const QString &name)
{
    if (name == m_styleName)
        return;
    m_styleName = name;
    // The picture has to be replaced before measure runs, since the implicit size comes from it.
    m_logo = SkinImage(SkinStyle::imagePath(name, QStringLiteral("logoImage")));
    measure();
    emit styleNameChanged();
    update();
}

void HomeLogoSkin::setMaximumWidth(qreal width)
{
    if (width == m_maximumWidth)
        return;
    m_maximumWidth = width;
    measure();
    emit styleNameChanged();
}

void HomeLogoSkin::measure()
{
    QSizeF size = m_logo.size() * m_unit;
    // Only the width limits the result: a 300 × 100 logo with a maximum of 150 becomes 150 × 50.
    // Zero means no limit.
    if (m_maximumWidth > 0 && size.width() > m_maximumWidth)
        size.scale(m_maximumWidth, size.height(), Qt::KeepAspectRatio);
    setImplicitSize(size.width(), size.height());
}

void HomeLogoSkin::paint(QPainter *painter)
{
    if (m_logo.isNull())
        return;
    QSizeF size = m_logo.size();
    // The picture's own size serves just for its proportions here; it grows or shrinks until one
    // side fills the item.
    size.scale(width(), height(), Qt::KeepAspectRatio);
    m_logo.draw(painter, QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}
