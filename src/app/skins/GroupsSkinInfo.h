#pragma once

#include "GroupsSkin.h"

// The panel with its children stacked inside a top, left and right padding.
class GroupsSkinInfo : public GroupsSkin
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit GroupsSkinInfo(QQuickItem *parent = nullptr) : GroupsSkin(parent) {}

    QMarginsF contentMargins() const override;
};
