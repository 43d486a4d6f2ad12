/*
 * Draws a bar button with an icon, an optional label and a panel that depends on its state. The
 * style name selects the icons, the panel colours and the side the icon sits on, while the unit
 * scales the fixed distances. measure() sets only the implicit size; iconRect() and labelRect()
 * divide the actual size between picture and text, and paint() draws into those rectangles.
 * Setters that affect the implicit size must call measure() before they announce the change.
 */
#include "BottomButtonSkin.h"

#include "SkinStyle.h"
#include "platform/Platform.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {
const QString kIcon = QStringLiteral("icon");
const QString kIconSelected = QStringLiteral("iconSelected");
} // namespace

BottomButtonSkin::BottomButtonSkin(QQuickItem *parent) : LabelButtonSkin(QFont::Medium, 10, parent)
{
    // The state depends on the press as well as on the current mark, so a press is passed on as a
    // state change too.
    connect(this, &LabelButtonSkin::pressedChanged, this, &BottomButtonSkin::stateChanged);
    // iOS keeps the platform's top padding; elsewhere the icon starts at the top edge.
    if (const Platform *platform = Platform::instance())
        m_iosTopPadding = platform->profile().runtimeVersion.contains(QLatin1String("IOS"));
    // A base constructor cannot reach this class's override, so the first measuring is done here.
    measure();
}

// The current mark wins over a press: a current button held down still shows Disabled, which is
// the selected look.
BottomButtonSkin::SkinState BottomButtonSkin::stateFor(bool current, bool pressed)
{
    if (current)
        return Disabled;
    return pressed ? Down : Up;
}

// Moves each channel the given share of its way to 255 and leaves alpha alone. With 0.7, a channel
// of 128 becomes 128 + 127 * 0.7 = 216.9, rounded to 217 by the added 0.5.
QColor BottomButtonSkin::brighten(const QColor &color, double amount)
{
    const auto towardsFull = [amount](int c) { return qBound(0, int(c + (255 - c) * amount + 0.5), 255); };
    return QColor(towardsFull(color.red()), towardsFull(color.green()), towardsFull(color.blue()), color.alpha());
}

QString BottomButtonSkin::iconProperty(SkinState state)
{
    return state == Disabled ? kIconSelected : kIcon;
}

void BottomButtonSkin::setStyleName(const QString &name)
{
    if (name == m_styleName)
        return;
    m_styleName = name;
    loadImages();
    emit styleNameChanged();
    update();
}

void BottomButtonSkin::setLabelColor(const QColor &color)
{
    if (color == m_labelColor)
        return;
    m_labelColor = color;
    emit labelColorChanged();
    update();
}

void BottomButtonSkin::setCurrent(bool current)
{
    if (current == m_current)
        return;
    m_current = current;
    emit stateChanged();
    update();
}

void BottomButtonSkin::setUnit(double unit)
{
    if (!changeUnit(unit))
        return;
    measure();
    emit metricsChanged();
    update();
}

void BottomButtonSkin::setIosTopPadding(bool on)
{
    if (on == m_iosTopPadding)
        return;
    m_iosTopPadding = on;
    emit metricsChanged();
    update();
}

void BottomButtonSkin::loadImages()
{
    m_icon = SkinImage(SkinStyle::imagePath(m_styleName, kIcon));
    m_iconSelected = SkinImage(SkinStyle::imagePath(m_styleName, kIconSelected));
}

QString BottomButtonSkin::placement() const
{
    return SkinStyle::text(m_styleName, QStringLiteral("iconPlacement"), QStringLiteral("top")).toLower();
}

void BottomButtonSkin::measure()
{
    // A square at the bar's natural height, wider only when the label needs it.
    const qreal natural = 55 * unitSize();
    setImplicitHeight(natural);
    const qreal labelWidth = label().isEmpty() ? 0 : QFontMetricsF(labelFont()).horizontalAdvance(label());
    // Once the item has a height, that height replaces the natural one as the least width, so the
    // button stays square in a bar of another height. At unit 1 and height 55, a label 60 wide
    // gives a width of 68.
    const qreal side = height() > 0 ? height() : natural;
    setImplicitWidth(qMax(side, labelWidth + 8 * unitSize()));
}

void BottomButtonSkin::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    PaintedSkin::geometryChange(newGeometry, oldGeometry);
    // Only the height feeds back into measure(). A width change that follows from the new implicit
    // width therefore does not start another round.
    if (newGeometry.height() != oldGeometry.height())
        measure();
}

QRectF BottomButtonSkin::labelRect() const
{
    if (label().isEmpty())
        return {};
    const qreal lineHeight = QFontMetricsF(labelFont()).height();
    const QString where = placement();
    const qreal inset = 3 * unitSize();
    // The placement names the icon's side, so "bottom" puts the label at the top, below the
    // padding.
    if (where == QLatin1String("bottom"))
        return QRectF(0, (m_iosTopPadding ? 4 * unitSize() : 0) + inset, width(), lineHeight);
    if (where == QLatin1String("left") || where == QLatin1String("right")) {
        // Beside the icon, the label gets all the width left over. This relies on iconRect() not
        // asking for labelRect() in turn.
        const QRectF icon = iconRect();
        return where == QLatin1String("left") ? QRectF(icon.right(), 0, width() - icon.right(), height())
                                              : QRectF(0, 0, icon.left(), height());
    }
    return QRectF(0, height() - lineHeight - inset, width(), lineHeight);
}

QRectF BottomButtonSkin::iconRect() const
{
    const qreal top = m_iosTopPadding ? 4 * unitSize() : 0;
    // The same line height and 3-unit inset as in labelRect(); they must change together or icon
    // and label overlap.
    const qreal lineHeight = label().isEmpty() ? 0 : QFontMetricsF(labelFont()).height() + 3 * unitSize();
    const QString where = placement();
    QRectF area(0, top, width(), height() - top);
    if (where == QLatin1String("bottom"))
        area.setTop(top + lineHeight);
    else if (where == QLatin1String("left") || where == QLatin1String("right"))
        area.setWidth(height());
    else
        area.setBottom(height() - lineHeight);
    if (where == QLatin1String("right"))
        area.moveRight(width());
    const qreal side = qMax<qreal>(0, qMin(area.width(), area.height()) * 0.8);
    // The normal icon sets the size in both states, so the icon keeps its place when the button
    // becomes current.
    const SkinImage &image = m_icon.isNull() ? m_iconSelected : m_icon;
    QSizeF size(side, side);
    if (!image.isNull() && !image.size().isEmpty())
        size = image.size().scaled(size, Qt::KeepAspectRatio);
    QRectF r(QPointF(0, 0), size);
    r.moveCenter(area.center());
    return r;
}

void BottomButtonSkin::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF r = boundingRect();
    const qreal radius = 4 * unitSize();
    const SkinState state = skinState();
    painter->setPen(Qt::NoPen);
    // Up has no branch here: the button then shows only its icon and label.
    if (state == Down) {
        const QColor down = SkinStyle::color(m_styleName, QStringLiteral("down_color"), QColor(0x80, 0x80, 0x80));
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, brighten(down, 0.7));
        g.setColorAt(0.5, down);
        g.setColorAt(1, down);
        painter->setBrush(g);
        painter->drawRoundedRect(r, radius, radius);
    } else if (state == Disabled) {
        QColor selected = SkinStyle::color(m_styleName, QStringLiteral("selected_color"), QColor(0xFF, 0xFF, 0xFF));
        // Replaces whatever alpha the style's colour carries.
        selected.setAlphaF(0.3f);
        painter->setBrush(selected);
        painter->drawRoundedRect(r, radius, radius);
    }

    // A style without a selected icon (the camera) keeps its normal one.
    const SkinImage &icon = state == Disabled && !m_iconSelected.isNull() ? m_iconSelected : m_icon;
    icon.draw(painter, iconRect());

    if (!label().isEmpty()) {
        // The pen was switched off for the panel, and text needs one.
        painter->setPen(m_labelColor);
        painter->setFont(labelFont());
        const QString where = placement();
        const Qt::Alignment align = where == QLatin1String("left") ? (Qt::AlignLeft | Qt::AlignVCenter)
            : where == QLatin1String("right")                      ? (Qt::AlignRight | Qt::AlignVCenter)
                                                                   : Qt::AlignCenter;
        painter->drawText(labelRect(), align, label());
    }
}
