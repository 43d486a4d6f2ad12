#pragma once

#include <QColor>
#include <QPointF>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <vector>

// The walked track as a thin line through its points, in map pixels, drawn by the scene graph as
// one geometry: the vertices are made again only when the points or the width change, never
// while the map pans or zooms between two committed scales.
class TrackLine : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int pointCount READ pointCount NOTIFY pointsChanged)
public:
    static inline const QColor COLOR = QColor(0x6a, 0x1b, 0x9a); // deep violet, unlike the map art

    explicit TrackLine(QQuickItem *parent = nullptr);

    void setPoints(std::vector<QPointF> points);
    void append(QPointF point);
    const std::vector<QPointF> &points() const { return m_points; }
    int pointCount() const { return int(m_points.size()); }
    // The line's width in map pixels (the map sets it from its scale so it stays thin on screen).
    void setLineWidth(double width);
    double lineWidth() const { return m_lineWidth; }

signals:
    void pointsChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    std::vector<QPointF> m_points;
    double m_lineWidth = 2;
    bool m_dirty = true;
};
