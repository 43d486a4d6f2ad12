/*
 * Paints a push button from style values read afresh on every paint, so the setters have no cached
 * look to refresh: they store the value, emit their signal and request a repaint. paint insets the
 * item by the border with shapeFor, gets its two colours from parseColors, and lays down shadow,
 * gradient and label in that order, each over the one before.
 */
#include "GradientButtonSkin.h"

#include "SkinStyle.h"
#include "app/Vildra.h"

#include <QLinearGradient>
#include <QPainter>

std::optional<std::pair<QColor, QColor>> GradientButtonSkin::parseColors(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    // Two blanks in a row or a blank at either end yield an empty part and are refused, as is a
    // single colour.
    if (parts.size() != 2 || parts.at(0).isEmpty() || parts.at(1).isEmpty())
        return std::nullopt;
    const QColor upper = SkinStyle::parseColor(parts.at(0));
    const QColor lower = SkinStyle::parseColor(parts.at(1));
    if (!upper.isValid() || !lower.isValid())
        return std::nullopt;
    return std::make_pair(upper, lower);
}

QRectF GradientButtonSkin::shapeFor(const QSizeF &size, qreal borderSize)
{
    // The border is held to half the shorter side: a 100 × 30 button with border 20 uses 15,
    // leaving a shape of no height but not a negative one.
    const qreal b = qBound<qreal>(0, borderSize, qMin(size.width(), size.height()) / 2);
    return QRectF(b, b, size.width() - 2 * b, size.height() - 2 * b);
}

QLinearGradient GradientButtonSkin::gradientFor(const QRectF &shape, const QColor &upper, const QColor &lower)
{
    QLinearGradient g(shape.topLeft(), shape.bottomLeft());
    g.setColorAt(0, upper);
    // The same colour at 0 and 0.5 keeps the upper half flat; without this stop the blend would
    // begin at the top edge.
    g.setColorAt(0.5, upper);
    g.setColorAt(1, lower);
    return g;
}

GradientButtonSkin::GradientButtonSkin(QQuickItem *parent) : PaintedSkin(parent)
{
    setAntialiasing(true);
}

void GradientButtonSkin::setStyleName(const QString &name)
{
    if (name == m_styleName)
        return;
    m_styleName = name;
    emit styleNameChanged();
    update();
}

void GradientButtonSkin::setLabel(const QString &label)
{
    if (label == m_label)
        return;
    m_label = label;
    emit labelChanged();
    update();
}

void GradientButtonSkin::setPressed(bool pressed)
{
    if (pressed == m_pressed)
        return;
    m_pressed = pressed;
    emit pressedChanged();
    update();
}

void GradientButtonSkin::paint(QPainter *painter)
{
    const Vildra *app = Vildra::instance();
    const qreal unit = app ? app->unit() : 1.0;
    const QRectF shape = shapeFor(size(), SkinStyle::number(m_styleName, QStringLiteral("borderSize"), 2) * unit);
    const qreal radius = SkinStyle::number(m_styleName, QStringLiteral("cornerRadius"), 6) * unit;
    // Text that does not parse falls back to a pair of greens, so the button is still visible.
    const auto colors = parseColors(SkinStyle::text(m_styleName, QStringLiteral("backgroundColor")))
                            .value_or(std::make_pair(QColor(0x4f8a3c), QColor(0x2f6b2b)));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    // The drop shadow half a pixel down, blurred over three pixels.
    for (int i = 3; i >= 1; --i) {
        QColor shade = SHADOW_COLOR;
        // Alpha is 32, 42 and 64 from the widest ring inwards, so the overlapping rings grow
        // denser towards the button.
        shade.setAlpha(SHADOW_COLOR.alpha() / (i + 1));
        painter->setBrush(shade);
        painter->drawRoundedRect(shape.translated(0, 0.5).adjusted(-i, -i, i, i), radius + i, radius + i);
    }
    // Pressing swaps the two colours, which turns the gradient over without needing further style
    // values.
    painter->setBrush(gradientFor(shape, m_pressed ? colors.second : colors.first, m_pressed ? colors.first : colors.second));
    painter->drawRoundedRect(shape, radius, radius);
    if (!m_label.isEmpty()) {
        QFont font(QStringLiteral("gotham"));
        font.setWeight(QFont::Bold);
        font.setPixelSize(qRound(SkinStyle::number(m_styleName, QStringLiteral("fontSize"), 16) * unit));
        painter->setFont(font);
        // The pen was switched off for the shapes and has to be set again, or the text would not
        // show.
        painter->setPen(SkinStyle::color(m_styleName, QStringLiteral("color"), Qt::white));
        painter->drawText(shape, Qt::AlignCenter, m_label);
    }
}
