#include "WayPointLayer.h"

#include "WayPoint.h"

#include <QMouseEvent>

WayPointLayer::WayPointLayer(QQuickItem *parent) : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
}

QList<WayPoint *> WayPointLayer::markers() const
{
    QList<WayPoint *> list;
    for (QQuickItem *child : childItems())
        if (auto *w = qobject_cast<WayPoint *>(child))
            list.append(w);
    return list;
}

void WayPointLayer::targets(std::vector<WayPoint *> &markers, std::vector<MarkerHitTest::Target> &targets) const
{
    for (WayPoint *w : this->markers()) {
        if (!w->isVisible() || !w->isEnabled() || !w->takesPresses())
            continue;
        markers.push_back(w);
        targets.push_back(w->touchTarget());
    }
}

WayPoint *WayPointLayer::markerAt(QPointF point) const
{
    std::vector<WayPoint *> markers;
    std::vector<MarkerHitTest::Target> list;
    targets(markers, list);
    const int i = MarkerHitTest::pick(list, point);
    return i < 0 ? nullptr : markers[size_t(i)];
}

bool WayPointLayer::contains(const QPointF &point) const
{
    // The layer spans the map, but a press counts as its own only over a marker's target.
    return isVisible() && isEnabled() && markerAt(point) != nullptr;
}

void WayPointLayer::mousePressEvent(QMouseEvent *event)
{
    WayPoint *marker = markerAt(event->position());
    if (!marker) {
        event->ignore();
        return;
    }
    release();
    m_pressed = marker;
    marker->setPressed(true);
    event->accept();
}

void WayPointLayer::mouseReleaseEvent(QMouseEvent *event)
{
    QPointer<WayPoint> pressed = m_pressed;
    release();
    event->accept();
    // A release still over the pressed marker's target is a tap on it.
    if (pressed && pressed->isVisible() && pressed->isEnabled() && MarkerHitTest::holds(pressed->touchTarget(), event->position()))
        emit tapped(pressed);
}

void WayPointLayer::mouseUngrabEvent()
{
    // The scroller took the touch for a drag or a pinch: no tap.
    release();
}

void WayPointLayer::release()
{
    if (m_pressed)
        m_pressed->setPressed(false);
    m_pressed = nullptr;
}
