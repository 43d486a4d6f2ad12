#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// A decoded picture drawn over the item's whole area. The picture may have been decoded
// smaller than the item (large camera pictures are): it is drawn into a texture of its own
// size and stretched, so memory follows the decoded size, not the item's.
class PictureItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit PictureItem(QQuickItem *parent = nullptr);

    QImage picture() const { return m_picture; }
    void setPicture(const QImage &picture);
    // Draws the broken-picture sign over the item instead of a picture.
    bool isBroken() const { return m_broken; }
    void setBroken(bool broken);

    void paint(QPainter *painter) override;

private:
    QImage m_picture;
    bool m_broken = false;
};
