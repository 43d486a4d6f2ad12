#pragma once

#include "GroupsSkin.h"

// The panel with its children stacked without gap or top padding, and a bottom padding.
class GroupsSkinSites : public GroupsSkin
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit GroupsSkinSites(QQuickItem *parent = nullptr) : GroupsSkin(parent) {}

    QMarginsF contentMargins() const override;
};
