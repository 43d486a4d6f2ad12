#pragma once

#include "ActionBarSkin.h"

// The action bar's look for screens that show content edge to edge: the same layout and sizes,
// the gradient over the bar's whole height (the item's, where a screen makes it taller), and no
// shadow.
class FullScreenActionBarSkin : public ActionBarSkin
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit FullScreenActionBarSkin(QQuickItem *parent = nullptr);

    QLinearGradient backgroundGradient() const override;
    bool shadowVisible() const override { return false; }
    qreal paintedHeight() const override { return qMax(barHeight(), height()); }
};
