#pragma once

#include "PaintedSkin.h"
#include "SkinImage.h"

#include <QtQml/qqmlregistration.h>

// The park's logo on the home and tours screens: the style's "logoImage", drawn as a vector
// at whatever size it gets, keeping its proportions, centred. It measures as the picture at
// the application's DPI, never wider than `maximumWidth` when that is set.
class HomeLogoSkin : public PaintedSkin
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString styleName READ styleName WRITE setStyleName NOTIFY styleNameChanged)
    Q_PROPERTY(qreal maximumWidth READ maximumWidth WRITE setMaximumWidth NOTIFY styleNameChanged)
public:
    explicit HomeLogoSkin(QQuickItem *parent = nullptr);

    QString styleName() const { return m_styleName; }
    void setStyleName(const QString &name);
    qreal maximumWidth() const { return m_maximumWidth; }
    void setMaximumWidth(qreal width);

    void paint(QPainter *painter) override;

signals:
    void styleNameChanged();

private:
    void measure();

    QString m_styleName;
    qreal m_maximumWidth = 0;
    double m_unit = 1.0;
    SkinImage m_logo;
};
