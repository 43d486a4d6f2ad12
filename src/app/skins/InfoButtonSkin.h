#pragma once

#include "PaintedSkin.h"
#include "SkinImage.h"

#include <QtQml/qqmlregistration.h>

// The information button's look: only the style's "imageIcon" picture, and a blue glow round
// it while pressed. The button measures as the picture (`imageWidth` × `imageHeight`); the skin
// itself is larger by the glow on every side so that the glow is not cut off. Without a
// picture in the style it draws a round badge with the button's label instead.
class InfoButtonSkin : public PaintedSkin
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString styleName READ styleName WRITE setStyleName NOTIFY styleNameChanged)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(bool pressed READ isPressed WRITE setPressed NOTIFY pressedChanged)
    Q_PROPERTY(qreal imageWidth READ imageWidth NOTIFY styleNameChanged)
    Q_PROPERTY(qreal imageHeight READ imageHeight NOTIFY styleNameChanged)
    Q_PROPERTY(qreal glowMargin READ glowMargin CONSTANT)
public:
    static inline const QColor GLOW_COLOR = QColor(0x05, 0x8F, 0xC0);
    static constexpr int GLOW_BLUR = 15;
    // The badge's side at 160 DPI when the style has no picture.
    static constexpr int BADGE_SIZE = 30;

    explicit InfoButtonSkin(QQuickItem *parent = nullptr);

    QString styleName() const { return m_styleName; }
    void setStyleName(const QString &name);
    QString label() const { return m_label; }
    void setLabel(const QString &label);
    bool isPressed() const { return m_pressed; }
    void setPressed(bool pressed);

    qreal imageWidth() const;
    qreal imageHeight() const;
    qreal glowMargin() const { return GLOW_BLUR * m_unit; }

    void paint(QPainter *painter) override;

signals:
    void styleNameChanged();
    void labelChanged();
    void pressedChanged();

private:
    void measure();

    QString m_styleName;
    QString m_label;
    bool m_pressed = false;
    double m_unit = 1.0;
    SkinImage m_image;
};
