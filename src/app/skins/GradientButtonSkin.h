#pragma once

#include "PaintedSkin.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <utility>

class QLinearGradient;

// A rounded button without a frame whose "backgroundColor" is two colours in one text ("upper
// lower"): the upper half in the first, blending from half the height to the second at the
// bottom edge, inset by "borderSize", over a soft grey drop shadow. The label is centred.
class GradientButtonSkin : public PaintedSkin
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString styleName READ styleName WRITE setStyleName NOTIFY styleNameChanged)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(bool pressed READ isPressed WRITE setPressed NOTIFY pressedChanged)
public:
    static inline const QColor SHADOW_COLOR = QColor(0x66, 0x66, 0x66, 128);

    // The two colours of a text like "0xffffff 0xcccccc" (or "#ffffff #cccccc"); none when the
    // text is not exactly two colours separated by one blank.
    static std::optional<std::pair<QColor, QColor>> parseColors(const QString &text);
    // The shape the colours fill: the item less the border on every side.
    static QRectF shapeFor(const QSizeF &size, qreal borderSize);
    // Upper colour down to half the shape's height, then blending to the lower at its bottom.
    static QLinearGradient gradientFor(const QRectF &shape, const QColor &upper, const QColor &lower);

    explicit GradientButtonSkin(QQuickItem *parent = nullptr);

    QString styleName() const { return m_styleName; }
    void setStyleName(const QString &name);
    QString label() const { return m_label; }
    void setLabel(const QString &label);
    bool isPressed() const { return m_pressed; }
    void setPressed(bool pressed);

    void paint(QPainter *painter) override;

signals:
    void styleNameChanged();
    void labelChanged();
    void pressedChanged();

private:
    QString m_styleName;
    QString m_label;
    bool m_pressed = false;
};
