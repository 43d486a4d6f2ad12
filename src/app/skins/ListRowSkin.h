#pragma once

#include "PaintedSkin.h"
#include "SkinImage.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

// The background of a list row (language, home and tours rows): the style's "background"
// picture stretched over the row, a separator line, and the pressed or selected highlight.
class ListRowSkin : public PaintedSkin
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString styleName READ styleName WRITE setStyleName NOTIFY styleNameChanged)
    Q_PROPERTY(bool pressed READ isPressed WRITE setPressed NOTIFY stateChanged)
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected NOTIFY stateChanged)
    Q_PROPERTY(Separator separator READ separator WRITE setSeparator NOTIFY stateChanged)
    Q_PROPERTY(bool firstRow READ isFirstRow WRITE setFirstRow NOTIFY stateChanged)
public:
    // Top: a line along the top edge (language and home rows). Bottom: along the bottom edge,
    // and along the top of the first row too (tours rows).
    enum Separator { Top, Bottom };
    Q_ENUM(Separator)

    static inline const QColor SEPARATOR_COLOR = QColor(0x9A, 0x9A, 0x9A);
    static constexpr double SEPARATOR_OPACITY = 0.4;
    static constexpr double HIGHLIGHT_OPACITY = 0.1;

    explicit ListRowSkin(QQuickItem *parent = nullptr);

    QString styleName() const { return m_styleName; }
    void setStyleName(const QString &name);
    bool isPressed() const { return m_pressed; }
    void setPressed(bool pressed);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    Separator separator() const { return m_separator; }
    void setSeparator(Separator separator);
    bool isFirstRow() const { return m_firstRow; }
    void setFirstRow(bool first);

    // The highlight colour for the state: "downColor" while pressed when the style has it,
    // else "selectionColor" when selected; invalid when nothing is highlighted.
    QColor highlight() const;

    void paint(QPainter *painter) override;

signals:
    void styleNameChanged();
    void stateChanged();

private:
    QString m_styleName;
    bool m_pressed = false;
    bool m_selected = false;
    Separator m_separator = Top;
    bool m_firstRow = false;
    SkinImage m_background;
};
