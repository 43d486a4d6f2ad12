#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The beveled back button of the action bar: a rounded panel with a pointed left end, a light
// top edge and a darker bottom, the label inside. Darker while pressed.
class BackButtonSkin : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(bool pressed READ isPressed WRITE setPressed NOTIFY pressedChanged)
public:
    explicit BackButtonSkin(QQuickItem *parent = nullptr);

    QString label() const { return m_label; }
    void setLabel(const QString &label);
    bool isPressed() const { return m_pressed; }
    void setPressed(bool pressed);

    QFont labelFont() const;
    void paint(QPainter *painter) override;

signals:
    void labelChanged();
    void pressedChanged();

private:
    void measure();

    QString m_label;
    bool m_pressed = false;
    double m_unit = 1.0;
};
