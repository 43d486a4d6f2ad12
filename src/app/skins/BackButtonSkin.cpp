/*
 * Sizes and paints a button whose left end is a point and whose right corners are rounded.
 * measure() turns the label's width into an implicit size, and paint() fills the item's actual
 * size, so the two share the POINT and SIDE spacing and must change together.
 */
#include "BackButtonSkin.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {
// 160-DPI sizes.
constexpr qreal HEIGHT = 30;
constexpr qreal POINT = 11;
constexpr qreal SIDE = 10;
} // namespace

BackButtonSkin::BackButtonSkin(QQuickItem *parent) : LabelButtonSkin(QFont::Bold, 13, parent)
{
    // A virtual call made while the base constructor runs can't reach this class's override, so
    // the first size is set here.
    measure();
}

void BackButtonSkin::measure()
{
    const qreal text = QFontMetricsF(labelFont()).horizontalAdvance(label());
    // At unit size 1, a label 40 wide gives 40 + 31 = 71 by 30; paint() then centres it between x
    // = 16 and x = 66.
    setImplicitSize(text + (POINT + 2 * SIDE) * unitSize(), HEIGHT * unitSize());
}

void BackButtonSkin::paint(QPainter *painter)
{
    const qreal w = width();
    const qreal h = height();
    const qreal point = POINT * unitSize();
    const qreal r = 4 * unitSize();
    // Half the 1.5 outline width, so the stroke's outer edge stays inside the item.
    const qreal inset = 0.75 * unitSize();
    QPainterPath shape;
    shape.moveTo(inset, h / 2);
    shape.lineTo(point, inset);
    shape.lineTo(w - r - inset, inset);
    shape.quadTo(w - inset, inset, w - inset, r + inset);
    shape.lineTo(w - inset, h - r - inset);
    shape.quadTo(w - inset, h - inset, w - r - inset, h - inset);
    shape.lineTo(point, h - inset);
    shape.closeSubpath();

    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, isPressed() ? QColor(0x2c, 0x45, 0x28) : QColor(0x5b, 0x7c, 0x52));
    fill.setColorAt(0.5, isPressed() ? QColor(0x25, 0x3b, 0x22) : QColor(0x4a, 0x6b, 0x42));
    fill.setColorAt(1, isPressed() ? QColor(0x1e, 0x31, 0x1c) : QColor(0x3a, 0x57, 0x34));
    painter->setBrush(fill);
    painter->setPen(QPen(QColor(0x24, 0x38, 0x21), 1.5 * unitSize()));
    painter->drawPath(shape);

    painter->setPen(QColor(0xff, 0xff, 0xff));
    painter->setFont(labelFont());
    painter->drawText(QRectF(point + SIDE * unitSize() * 0.5, 0, w - point - SIDE * unitSize(), h), Qt::AlignCenter, label());
}
