/*
 * Paints a row's background in layers: the picture, the separator lines, then the highlight. The
 * setters ignore unchanged values and otherwise signal and ask for a repaint; the picture is
 * loaded when the style name changes, while the highlight colour is looked up at each paint. An
 * invalid colour from highlight() ends the painting after the lines.
 */
#include "ListRowSkin.h"

#include "SkinStyle.h"
#include "lib/view/StyleSheet.h"

#include <QPainter>

ListRowSkin::ListRowSkin(QQuickItem *parent) : PaintedSkin(parent)
{
    setAntialiasing(true);
}

void ListRowSkin::setStyleName(const QString &name)
{
    if (name == m_styleName)
        return;
    m_styleName = name;
    m_background = SkinImage(SkinStyle::imagePath(name, QStringLiteral("background")));
    emit styleNameChanged();
    update();
}

void ListRowSkin::setPressed(bool pressed)
{
    if (pressed == m_pressed)
        return;
    m_pressed = pressed;
    emit stateChanged();
    update();
}

void ListRowSkin::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    emit stateChanged();
    update();
}

void ListRowSkin::setSeparator(Separator separator)
{
    if (separator == m_separator)
        return;
    m_separator = separator;
    emit stateChanged();
    update();
}

void ListRowSkin::setFirstRow(bool first)
{
    if (first == m_firstRow)
        return;
    m_firstRow = first;
    emit stateChanged();
    update();
}

// A press wins over selection only when the style has "downColor". Pressed without it, a selected
// row keeps its selection colour and an unselected one gets no highlight.
QColor ListRowSkin::highlight() const
{
    if (m_pressed && StyleSheet::instance()->hasStyle(m_styleName, QStringLiteral("downColor")))
        return SkinStyle::color(m_styleName, QStringLiteral("downColor"));
    if (m_selected)
        return SkinStyle::color(m_styleName, QStringLiteral("selectionColor"));
    return {};
}

void ListRowSkin::paint(QPainter *painter)
{
    const QRectF row(0, 0, width(), height());
    // The picture covers the whole row so that rows of any height look alike.
    m_background.draw(painter, row);

    // One device pixel, however dense the screen.
    const qreal line = 1.0 / qMax<qreal>(1.0, painter->device() ? painter->device()->devicePixelRatioF() : 1.0);
    QColor separator = SEPARATOR_COLOR;
    separator.setAlphaF(SEPARATOR_OPACITY);
    if (m_separator == Top || m_firstRow)
        painter->fillRect(QRectF(0, 0, row.width(), line), separator);
    // Starts its own thickness above the edge to stay inside the row: at pixel ratio 2, a row 40
    // high has its line from 39.5 to 40.
    if (m_separator == Bottom)
        painter->fillRect(QRectF(0, row.height() - line, row.width(), line), separator);

    QColor fill = highlight();
    if (!fill.isValid()) {
        // Tours rows still lay a fully transparent fill, which draws nothing.
        return;
    }
    fill.setAlphaF(HIGHLIGHT_OPACITY);
    painter->fillRect(row, fill);
    if (m_selected || m_pressed) {
        // Black, from alpha 51 at the top to about half that at the bottom, laid over the tint.
        QLinearGradient shade(row.topLeft(), row.bottomLeft());
        shade.setColorAt(0, QColor(0, 0, 0, qRound(0.2 * 255)));
        shade.setColorAt(1, QColor(0, 0, 0, qRound(0.1 * 255)));
        painter->fillRect(row, shade);
    }
}
