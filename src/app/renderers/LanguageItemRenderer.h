#pragma once

#include "ItemRenderer.h"

// A row of the language list: the language's flag (the style's "icon" + the row's id) and its
// name beside it, centred on the flag.
class LanguageItemRenderer : public ItemRenderer
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit LanguageItemRenderer(QQuickItem *parent = nullptr);

protected:
    void doLayout() override;
};
