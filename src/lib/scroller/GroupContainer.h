#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The content of a zoomable scroller: a plain group of items that the scroller scales about its
// top-left corner and moves to scroll. Its own width and height are the content's unscaled size.
class GroupContainer : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit GroupContainer(QQuickItem *parent = nullptr);
};
