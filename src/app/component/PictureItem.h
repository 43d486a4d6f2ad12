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

    void paint(QPainter *painter) override;

private:
    QImage m_picture;
};
