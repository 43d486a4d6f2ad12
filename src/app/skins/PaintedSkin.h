#pragma once

#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QPainter;

// The base of the skins painted in C++: what paint() draws is one picture, and that picture is
// the item's texture. (Qt's painted item keeps a second, blank picture of the same size beside
// the painted one under the software renderer: every list, row and bar held twice.) The pixels
// are those Qt's painted item makes: the item's size rounded to whole units, times the window's
// pixel ratio, the painter scaled to them, and with antialiasing on the painter's smooth hints.
// A hidden skin does not paint: one never shown holds no picture at all (the bars under the
// splash), and one hidden after showing keeps its picture and paints its changes once shown.
class PaintedSkin : public QQuickItem
{
    Q_OBJECT
    QML_ANONYMOUS
public:
    explicit PaintedSkin(QQuickItem *parent = nullptr);

    virtual void paint(QPainter *painter) = 0;

    // The picture's pixels for an item of `size` at `devicePixelRatio`; empty when nothing shows.
    static QSize pixelSizeFor(const QSizeF &size, qreal devicePixelRatio);
    // What the item shows at `devicePixelRatio`: paint() on a transparent picture of those pixels.
    QImage paintedImage(qreal devicePixelRatio);

protected:
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    bool m_paintWhenShown = false;
};
