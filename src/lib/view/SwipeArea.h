#pragma once

#include <QElapsedTimer>
#include <QPointF>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

// Tells swipes over its children without taking anything from them: it watches the presses
// and releases that reach its children (a zoomable scroller keeps its drags and pinches).
// A release far enough from its press, soon enough, is a swipe; its horizontal direction is
// -1 (towards the left), +1, or 0 for a mostly vertical one. Off while `gesturesEnabled` is false.
class SwipeArea : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool gesturesEnabled READ gesturesEnabled WRITE setGesturesEnabled NOTIFY gesturesEnabledChanged)
public:
    // The shortest swipe, as a part of the item's width, and the longest time it may take.
    static constexpr double MINIMUM_DISTANCE = 0.15;
    static constexpr int MAXIMUM_MS = 1000;

    explicit SwipeArea(QQuickItem *parent = nullptr);

    bool gesturesEnabled() const { return m_enabled; }
    void setGesturesEnabled(bool enabled);

    // The horizontal direction of a movement, or none when it is no swipe.
    static std::optional<int> swipeDirection(QPointF delta, double width, qint64 elapsedMs);

signals:
    void swiped(int horizontal);
    void gesturesEnabledChanged();

protected:
    bool childMouseEventFilter(QQuickItem *item, QEvent *event) override;

private:
    void press(QPointF scenePos);
    void release(QPointF scenePos);

    bool m_enabled = false;
    bool m_pressed = false;
    bool m_multiTouch = false;
    QPointF m_pressPos;
    QElapsedTimer m_clock;
};
