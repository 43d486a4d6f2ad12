/*
 * Keeps the label and pressed state behind setters that ignore an unchanged value and otherwise
 * signal and repaint; a new label goes through the subclass's measure() before labelChanged is
 * emitted, so listeners run after the measuring.
 */
#include "LabelButtonSkin.h"

#include "app/Fonts.h"
#include "app/Vildra.h"

LabelButtonSkin::LabelButtonSkin(QFont::Weight weight, qreal labelSize, QQuickItem *parent)
    : PaintedSkin(parent), m_weight(weight), m_labelSize(labelSize)
{
    setAntialiasing(true);
    if (const Vildra *app = Vildra::instance())
        m_unit = app->unit();
}

void LabelButtonSkin::setLabel(const QString &label)
{
    if (label == m_label)
        return;
    m_label = label;
    measure();
    emit labelChanged();
    update();
}

void LabelButtonSkin::setPressed(bool pressed)
{
    if (pressed == m_pressed)
        return;
    m_pressed = pressed;
    emit pressedChanged();
    update();
}

bool LabelButtonSkin::changeUnit(double unit)
{
    if (unit == m_unit || unit <= 0)
        return false;
    m_unit = unit;
    return true;
}

QFont LabelButtonSkin::labelFont() const
{
    QFont font(Fonts::GOTHAM);
    font.setWeight(m_weight);
    // At least 1, because QFont refuses a pixel size of zero: 14 at unit 1.5 gives 21.
    font.setPixelSize(qMax(1, qRound(m_labelSize * m_unit)));
    return font;
}
