#pragma once

#include <QPointF>
#include <QPointer>
#include <QQuickItem>

// The translucent circle of the fix's horizontal accuracy around the avatar, in map pixels
// (FixPipeline::ringRadius), so that it grows and shrinks with the map. Hidden when the source
// gave no accuracy.
class AccuracyRing
{
public:
    void setItem(QQuickItem *item) { m_item = item; }
    QQuickItem *item() const { return m_item; }
    // Centres the circle on the avatar's point with that radius; hides it at radius 0.
    void place(QPointF centre, double radius);
    void hide();

private:
    QPointer<QQuickItem> m_item;
};
