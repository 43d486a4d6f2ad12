/*
 * Draws a row of dots sized from the style sheet. Setters that alter the row's extent go through
 * measure(), which updates the implicit size, while a new selection just repaints. Style values
 * are looked up afresh on each measure and paint, not cached.
 */
#include "ImageInfoSprite.h"

#include "lib/view/StyleSheet.h"

#include <QPainter>

#include <cmath>

ImageInfoSprite::ImageInfoSprite(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    measure();
}

void ImageInfoSprite::setCount(int count)
{
    count = std::max(0, count);
    if (count == m_count)
        return;
    m_count = count;
    measure();
}

void ImageInfoSprite::setSelectedIndex(int index)
{
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    emit changed();
    update();
}

void ImageInfoSprite::setUnit(double unit)
{
    // The negated test refuses NaN along with zero and negative units.
    if (!(unit > 0) || unit == m_unit)
        return;
    m_unit = unit;
    measure();
}

int ImageInfoSprite::wholePixels(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Text such as "5px" fails the conversion, and 2.5 is not whole, so both count as 0.
    if (!ok || !std::isfinite(number) || number < 0 || number != std::floor(number) || number > 1000)
        return 0;
    return int(number);
}

int ImageInfoSprite::radius() const
{
    return wholePixels(StyleSheet::instance()->getStyle(STYLE_NAME, QStringLiteral("radius")));
}

int ImageInfoSprite::gap() const
{
    return wholePixels(StyleSheet::instance()->getStyle(STYLE_NAME, QStringLiteral("gap")));
}

QPointF ImageInfoSprite::centreOf(int index) const
{
    return QPointF(index * (2.0 * radius() + gap()), 0);
}

QColor ImageInfoSprite::colorOf(int index) const
{
    const QString property = index == m_selectedIndex ? QStringLiteral("selectedColor") : QStringLiteral("backgroundColor");
    QColor color(StyleSheet::instance()->getStyle(STYLE_NAME, property).toString());
    if (!color.isValid())
        color = Qt::gray;
    // Any transparency in the style colour is dropped.
    color.setAlphaF(1.0);
    return color;
}

void ImageInfoSprite::measure()
{
    const int r = radius();
    // Three dots of radius 4 and gap 6 at unit 2 have their last centre at 28, so the width is (28
    // + 8) × 2 = 72.
    setImplicitWidth(m_count > 0 ? (centreOf(m_count - 1).x() + 2 * r) * m_unit : 0);
    setImplicitHeight(2 * r * m_unit);
    emit changed();
    update();
}

void ImageInfoSprite::paint(QPainter *painter)
{
    const double r = radius() * m_unit;
    painter->setPen(Qt::NoPen);
    for (int i = 0; i < m_count; ++i) {
        painter->setBrush(colorOf(i));
        // Shifted right by one radius, since centreOf() puts the first centre at 0.
        painter->drawEllipse(QPointF(r + centreOf(i).x() * m_unit, r), r, r);
    }
}
