#pragma once

#include "PaintedSkin.h"

#include <QFont>
#include <QtQml/qqmlregistration.h>

// What the button skins share: a label in the embedded face, a pressed state, and the
// application's unit (logical pixels per 160-DPI pixel). A change of label measures the button
// again; every change repaints it.
class LabelButtonSkin : public PaintedSkin
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("LabelButtonSkin is the base of the button skins")
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(bool pressed READ isPressed WRITE setPressed NOTIFY pressedChanged)
public:
    QString label() const { return m_label; }
    void setLabel(const QString &label);
    bool isPressed() const { return m_pressed; }
    void setPressed(bool pressed);

    // The label's face: the skin's weight at its 160-DPI size times the unit.
    QFont labelFont() const;

signals:
    void labelChanged();
    void pressedChanged();

protected:
    LabelButtonSkin(QFont::Weight weight, qreal labelSize, QQuickItem *parent);

    double unitSize() const { return m_unit; }
    // Answers whether the unit changed; the subclass then measures again.
    bool changeUnit(double unit);
    // Sets the implicit size for the current label and unit.
    virtual void measure() = 0;

private:
    QString m_label;
    bool m_pressed = false;
    double m_unit = 1.0;
    QFont::Weight m_weight;
    qreal m_labelSize;
};
