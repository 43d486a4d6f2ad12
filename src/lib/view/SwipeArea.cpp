/*
 * Watches the mouse and touch events on their way to the item's children and raises swiped() when
 * a press and its release make a swipe. press() stores the place and starts the clock, release()
 * measures against both through swipeDirection(). Scene positions are used because each child has
 * its own coordinates.
 */
#include "SwipeArea.h"

#include <QMouseEvent>
#include <QTouchEvent>

#include <cmath>

SwipeArea::SwipeArea(QQuickItem *parent) : QQuickItem(parent)
{
    setFiltersChildMouseEvents(true);
}

void SwipeArea::setGesturesEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    // A press made before the switch must not pair with a release after it.
    m_pressed = false;
    emit gesturesEnabledChanged();
}

std::optional<int> SwipeArea::swipeDirection(QPointF delta, double width, qint64 elapsedMs)
{
    const double distance = std::hypot(delta.x(), delta.y());
    // With a width of 400 the shortest swipe is about 60: a movement of (-80, 30) is some 85 long
    // and gives -1, while (-40, 20) gives none.
    if (width <= 0 || distance < width * MINIMUM_DISTANCE || elapsedMs > MAXIMUM_MS)
        return std::nullopt;
    if (std::abs(delta.x()) < std::abs(delta.y()))
        return 0;
    return delta.x() < 0 ? -1 : 1;
}

void SwipeArea::press(QPointF scenePos)
{
    m_pressed = true;
    m_pressPos = scenePos;
    m_clock.start();
}

void SwipeArea::release(QPointF scenePos)
{
    if (!std::exchange(m_pressed, false) || !m_enabled)
        return;
    if (const auto direction = swipeDirection(scenePos - m_pressPos, width(), m_clock.elapsed()))
        emit swiped(*direction);
}

bool SwipeArea::childMouseEventFilter(QQuickItem *, QEvent *event)
{
    if (!m_enabled)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        press(static_cast<QMouseEvent *>(event)->scenePosition());
        break;
    case QEvent::MouseButtonRelease:
        release(static_cast<QMouseEvent *>(event)->scenePosition());
        break;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        auto *touch = static_cast<QTouchEvent *>(event);
        if (touch->pointCount() > 1) {
            // A pinch is no swipe.
            m_pressed = false;
            // Stays set until the next one-finger TouchBegin, so the last finger lifting after a
            // pinch does not count as a release.
            m_multiTouch = true;
            break;
        }
        if (touch->pointCount() != 1)
            break;
        const QPointF pos = touch->point(0).scenePosition();
        if (event->type() == QEvent::TouchBegin) {
            m_multiTouch = false;
            press(pos);
        } else if (event->type() == QEvent::TouchEnd && !m_multiTouch) {
            release(pos);
        }
        break;
    }
    default:
        break;
    }
    // False lets the event travel on to the child, whatever was recorded here.
    return false;
}
