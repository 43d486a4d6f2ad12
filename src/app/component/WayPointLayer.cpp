#include "WayPointLayer.h"

#include "MarkerGeometryNode.h"
#include "MarkerPaintNode.h"
#include "SceneClip.h"
#include "WayPoint.h"

#include <QMouseEvent>
#include <QQuickWindow>
#include <QSGRendererInterface>

WayPointLayer::WayPointLayer(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    setAcceptedMouseButtons(Qt::LeftButton);
}

void WayPointLayer::itemChange(ItemChange change, const ItemChangeData &value)
{
    // A marker added or gone (its own changes it tells itself, WayPoint::changedForLayer).
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange)
        update();
    if (change == ItemSceneChange) {
        disconnect(m_frames);
        if (value.window)
            m_frames = connect(value.window, &QQuickWindow::beforeSynchronizing, this, &WayPointLayer::followClip, Qt::DirectConnection);
    }
    QQuickItem::itemChange(change, value);
}

void WayPointLayer::followClip()
{
    // As the frame's synchronising begins (the interface thread waiting), so that the frame
    // itself draws inside the new clip.
    if (SceneClip::of(this) != m_clipGiven)
        update();
}

QSGNode *WayPointLayer::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    if (!window()) {
        delete old;
        return nullptr;
    }
    m_clipGiven = SceneClip::of(this);
    // A layer made with its parent already in the window had no scene change of its own.
    if (!m_frames)
        m_frames = connect(window(), &QQuickWindow::beforeSynchronizing, this, &WayPointLayer::followClip, Qt::DirectConnection);
    // In the order drawn: each marker over the ones before it, its disc beneath its symbol.
    std::vector<MarkerSprite> sprites;
    for (WayPoint *marker : markers())
        if (marker->drawnByLayer() && marker->isVisible() && marker->opacity() > 0 && marker->hasIcon())
            sprites.push_back(marker->sprite());
    // The node is kept from the first frame on, even with no markers: the software renderer
    // draws a node that appears later under a subtree it has placed without the transforms above.
    const QSGRendererInterface *rif = window()->rendererInterface();
    if (rif && rif->graphicsApi() == QSGRendererInterface::Software) {
        auto *node = old ? static_cast<MarkerPaintNode *>(old) : new MarkerPaintNode(window());
        node->setClip(m_clipGiven);
        node->setSprites(std::move(sprites));
        return node;
    }
    auto *node = old ? static_cast<MarkerGeometryNode *>(old) : new MarkerGeometryNode(window());
    node->setSprites(sprites);
    return node;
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
