#pragma once

#include "ItemRenderer.h"

// A row of the home menu: the entry's symbol, its title with a word-wrapped description under
// it, and the list arrow on the right.
class HomeItemRenderer : public ItemRenderer
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString description READ description NOTIFY rowDataChanged)
    Q_PROPERTY(QUrl arrowSource READ arrowSource NOTIFY rowDataChanged)
    Q_PROPERTY(QRectF descriptionRect READ descriptionRect NOTIFY laidOut)
    Q_PROPERTY(QRectF arrowRect READ arrowRect NOTIFY laidOut)
    Q_PROPERTY(QFont descriptionFont READ descriptionFont NOTIFY laidOut)
public:
    explicit HomeItemRenderer(QQuickItem *parent = nullptr);

    QString description() const { return m_description; }
    QUrl arrowSource() const { return m_arrowSource; }
    QRectF descriptionRect() const { return m_descriptionRect; }
    QRectF arrowRect() const { return m_arrowRect; }
    QFont descriptionFont() const { return ItemRenderer::descriptionFont(false); }

protected:
    void readData() override;
    void doLayout() override;

private:
    QString m_description;
    QUrl m_arrowSource;
    QRectF m_descriptionRect;
    QRectF m_arrowRect;
};
