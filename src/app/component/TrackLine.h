#pragma once

#include <QColor>
#include <QPointF>
#include <QQuickItem>
#include <QSGGeometry>
#include <QtQml/qqmlregistration.h>

#include <vector>

// The walked track as a thin dashed line through its points, in map pixels, drawn by the scene
// graph in chunks of triangles: a new point remakes the last chunk, a new width or walk all of
// them, and nothing changes while the map pans or zooms between two committed scales. The walk may be several
// lines: no segment joins the last point of one to the first of the next.
class TrackLine : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int pointCount READ pointCount NOTIFY pointsChanged)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY pointsChanged)
public:
    // A magenta that no tour route, path or water line of the map art uses, in dashes of
    // DASH widths with GAP widths between (the map's paths and borders dash otherwise).
    static inline const QColor COLOR = QColor(0xd8, 0x10, 0x8c);
    static constexpr double DASH = 3;
    static constexpr double GAP = 1.6;

    explicit TrackLine(QQuickItem *parent = nullptr);

    // `breaks`: ascending indices past 0 of the points that begin a new line.
    void setPoints(std::vector<QPointF> points, std::vector<int> breaks = {});
    void append(QPointF point, bool beginsLine = false);
    const std::vector<QPointF> &points() const { return m_points; }
    const std::vector<int> &breaks() const { return m_breaks; }
    int pointCount() const { return int(m_points.size()); }
    int lineCount() const { return m_points.empty() ? 0 : int(m_breaks.size()) + 1; }
    // Whether the segment that ends at point i (from i - 1) is drawn: not where a line begins.
    bool joins(size_t i) const;
    // The line's width in map pixels (the map sets it from its scale so it stays thin on screen).
    void setLineWidth(double width);
    double lineWidth() const { return m_lineWidth; }

    // The dashes along one segment from `a` to `b` that begins `along` map pixels into the
    // dash pattern of a line `width` wide: the on-intervals as fractions [from, to] of it.
    static std::vector<std::pair<double, double>> dashesOf(QPointF a, QPointF b, double along, double width);

    // The rectangle, in the window's logical coordinates, inside every clipping item above; read
    // at each update of the line (its owner updates it when the viewport changes size).
    QRectF clipInScene() const;

signals:
    void pointsChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    std::vector<QPointF> m_points;
    std::vector<int> m_breaks;
    double m_lineWidth = 2;
    bool m_replaced = true;      // the points were set anew (not only grown) since the last frame
    bool m_widthChanged = false;
    // The hardware renderers' triangles: the points they hold, and the dashes' place per point.
    static constexpr size_t CHUNK = 2048; // segments a node
    size_t m_builtPoints = 0;
    std::vector<double> m_along;
    // The triangles of segments begin .. end - 1 (segment i ends at point i).
    std::vector<QSGGeometry::Point2D> dashVertices(size_t begin, size_t end) const;
};
