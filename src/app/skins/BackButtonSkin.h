#pragma once

#include "LabelButtonSkin.h"

// The beveled back button of the action bar: a rounded panel with a pointed left end, a light
// top edge and a darker bottom, the label inside. Darker while pressed.
class BackButtonSkin : public LabelButtonSkin
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit BackButtonSkin(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

protected:
    void measure() override;
};
