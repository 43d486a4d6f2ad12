#pragma once

#include "MarkerHitTest.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class WayPoint;

// The map's layer of markers (the sites in list order, then the avatar), in map pixels. It takes
// the presses meant for markers and hands each to one marker by MarkerHitTest: the markers
// themselves take none, so the one drawn on top of an overlap never steals a neighbour's tap.
// Where no marker's target lies the layer is not there for a press, which goes on to the map.
// It draws its site markers itself, all as one node (MarkerPaintNode on the software renderer,
// MarkerGeometryNode with one texture atlas elsewhere), beneath the avatar, which draws itself.
class WayPointLayer : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit WayPointLayer(QQuickItem *parent = nullptr);

    // The markers in order.
    QList<WayPoint *> markers() const;
    // The marker a press at `point` (layer coordinates, map pixels) belongs to; nullptr when
    // no shown marker's target holds it.
    WayPoint *markerAt(QPointF point) const;
    bool contains(const QPointF &point) const override;

signals:
    // A press and a release on the same marker, without a drag in between.
    void tapped(WayPoint *marker);

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;

private:
    // The shown markers that can be pressed, with their targets.
    void targets(std::vector<WayPoint *> &markers, std::vector<MarkerHitTest::Target> &targets) const;
    void release();
    // Asks for the node again when the clipping items above have moved or changed size since
    // it was made: its clip is taken then, and a stale one let markers over the bars.
    void followClip();

    QPointer<WayPoint> m_pressed;
    QRectF m_clipGiven; // the clip last given to the node, in scene coordinates
    QMetaObject::Connection m_frames;
};
