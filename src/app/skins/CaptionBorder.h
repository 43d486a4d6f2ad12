#pragma once

#include "PaintedSkin.h"

#include <QtQml/qqmlregistration.h>

// A caption's frame: a vertical gradient from the style's "borderColorTop" to
// "borderColorBottom", and inside it, inset by "borderSize", a panel in "contentBackground"
// with corners rounded by half the height, a soft inner shadow and a fine outer one. Its
// children sit inside the panel, inset by a further quarter of the corner size, centred.
class CaptionBorder : public PaintedSkin
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString styleName READ styleName WRITE setStyleName NOTIFY styleNameChanged)
public:
    // The frame's parts for an item of `size` with a border of `borderSize`, in the item's units.
    struct Geometry
    {
        int corner = 0;  // the panel's corner ellipse is corner × corner: half the height, whole
        QRectF panel;    // inside the border
        QRectF content;  // where the children go: the panel less corner / 4 in width and height
    };
    static Geometry geometryFor(const QSizeF &size, qreal borderSize);

    explicit CaptionBorder(QQuickItem *parent = nullptr);

    QString styleName() const { return m_styleName; }
    void setStyleName(const QString &name);
    // "borderSize" of the style, in logical pixels (written for 160 DPI).
    qreal borderSize() const;

    // Puts every child into the content rectangle (done on each polish).
    void layoutChildren();

    void paint(QPainter *painter) override;

signals:
    void styleNameChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void updatePolish() override;

private:
    QString m_styleName;
};
