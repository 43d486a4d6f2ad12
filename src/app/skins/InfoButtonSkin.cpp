/*
 * Paints a small button as the style's picture or, without one, as a round badge with the label in
 * it. The item is larger than the picture by a glow margin on every side, which measure reserves
 * at all times, so pressing shows the glow without changing the layout.
 */
#include "InfoButtonSkin.h"

#include "SkinStyle.h"
#include "app/Fonts.h"
#include "app/Vildra.h"

#include <QPainter>
#include <QRadialGradient>

InfoButtonSkin::InfoButtonSkin(QQuickItem *parent) : PaintedSkin(parent)
{
    setAntialiasing(true);
    if (const Vildra *app = Vildra::instance())
        m_unit = app->unit();
    // Measuring here gives the button its badge size even if no style name is ever set.
    measure();
}

void InfoButtonSkin::setStyleName(const QString &name)
{
    if (name == m_styleName)
        return;
    m_styleName = name;
    m_image = SkinImage(SkinStyle::imagePath(name, QStringLiteral("imageIcon")));
    measure();
    emit styleNameChanged();
    update();
}

void InfoButtonSkin::setLabel(const QString &label)
{
    if (label == m_label)
        return;
    m_label = label;
    emit labelChanged();
    update();
}

void InfoButtonSkin::setPressed(bool pressed)
{
    if (pressed == m_pressed)
        return;
    m_pressed = pressed;
    emit pressedChanged();
    update();
}

qreal InfoButtonSkin::imageWidth() const
{
    // Without a picture, width and height use the same constant, which makes the badge a circle.
    return m_image.isNull() ? BADGE_SIZE * m_unit : m_image.size().width() * m_unit;
}

qreal InfoButtonSkin::imageHeight() const
{
    return m_image.isNull() ? BADGE_SIZE * m_unit : m_image.size().height() * m_unit;
}

void InfoButtonSkin::measure()
{
    setImplicitSize(imageWidth() + 2 * glowMargin(), imageHeight() + 2 * glowMargin());
}

void InfoButtonSkin::paint(QPainter *painter)
{
    const qreal g = glowMargin();
    const QRectF image(g, g, imageWidth(), imageHeight());
    if (m_pressed) {
        // The glow fades out over the blur distance round the picture.
        const qreal radius = qMax(image.width(), image.height()) / 2 + g;
        QRadialGradient glow(image.center(), radius);
        QColor strong = GLOW_COLOR;
        QColor clear = GLOW_COLOR;
        // The end colour differs from the glow colour in alpha alone, so the rim fades out without
        // shifting hue.
        clear.setAlpha(0);
        glow.setColorAt(0, strong);
        // The colour stays full up to the picture's longer half side and fades beyond it: for a 40
        // × 40 picture and a margin of 10, radius is 30 and the stop lies at 0.67, 20 from the
        // centre.
        glow.setColorAt(qMax(0.0, 1.0 - g / radius), strong);
        glow.setColorAt(1, clear);
        painter->setPen(Qt::NoPen);
        painter->setBrush(glow);
        painter->drawEllipse(image.center(), radius, radius);
    }
    if (!m_image.isNull()) {
        m_image.draw(painter, image);
        // The label belongs to the badge, so a button with a picture does not draw it.
        return;
    }
    painter->setPen(QPen(QColor(0xff, 0xff, 0xff), 1.5 * m_unit));
    painter->setBrush(QColor(0x3d, 0x6b, 0x35));
    // The ellipse is pulled in by 1 to leave room for the outline, which straddles its edge.
    painter->drawEllipse(image.adjusted(1, 1, -1, -1));
    QFont font(Fonts::GOTHAM);
    font.setWeight(QFont::Bold);
    // A font's pixel size must be above zero, hence the minimum of 1 for a tiny badge.
    font.setPixelSize(qMax(1, qRound(image.height() * 0.6)));
    painter->setFont(font);
    // The text takes the white pen set for the outline.
    painter->drawText(image, Qt::AlignCenter, m_label);
}
