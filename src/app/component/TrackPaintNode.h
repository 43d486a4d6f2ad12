#pragma once

#include <QBitmap>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QSGRenderNode>
#include <QTransform>

#include <map>
#include <vector>

class QPainter;
class QQuickWindow;

// The walked track for the software renderer, dashed as TrackLine draws it, which draws no custom geometry. Stroking a long
// track on every frame would cost more than the map itself, so the line is stroked once per
// scale into one-bit tiles of TILE device pixels, made as they first come into view (each filled
// from the segments that cross it, sorted into tiles in one pass, as a dashed pen with flat caps
// and round joins would stroke them, at a small part of its cost) and then stamped in the track's
// colour on every frame; tiles the track does not cross have no picture and cost nothing. While the scale is changing (a pinch) the line is drawn directly,
// one pixel wide and thinned to what the screen can show; the tiles are made anew once the scale
// holds still. Both draw the walk simplified for the scale (Level), kept from one frame to the
// next and grown with the walk, so neither walks every point of a long day; a new point's
// segment is filled into the tiles already made, so a fix costs the same however long the walk.
class TrackPaintNode : public QSGRenderNode
{
public:
    static constexpr int TILE = 64;
    static constexpr int MAX_TILES = 1000; // some four screens of tiles; past it they are made again
    // How far, in device pixels, a simplified line may stray from the walk at the scale drawn:
    // points the line passes that close to are left out, so a zoomed-out frame costs the line's
    // length on screen rather than its number of points.
    static constexpr double TILE_ERROR = 0.5;
    static constexpr double PINCH_ERROR = 1;
    // Off: every tile is stamped by the painter, never written into the window directly (for
    // the tests that hold the two alike).
    static inline bool directFill = true;

    // `item` is asked for one more frame after a frame drawn mid-pinch, so that the tiles come
    // once the scale holds even when nothing else moves.
    TrackPaintNode(QQuickWindow *window, QQuickItem *item) : m_window(window), m_item(item) {}

    // `breaks`: ascending indices of the points that begin a new line (no segment leads there).
    void setTrack(const std::vector<QPointF> &points, const std::vector<int> &breaks, double width, const QColor &color);
    // The points of `points` from `from` on are new (the walk grew; what came before is as
    // given to setTrack): only they are taken, their segments filled into the tiles made.
    // The area the new segments cover, in item coordinates, is returned; the node is marked
    // dirty only when the walk grew out of rect(), so that the frame paints that area alone.
    QRectF append(const std::vector<QPointF> &points, const std::vector<int> &breaks, size_t from);
    // Whether the next frame must paint the whole line again (the last one was drawn mid-pinch).
    bool drawnMidPinch() const { return m_drawnMidPinch; }
    // A new width keeps the points and their simplified lines; the tiles are made again.
    void setWidth(double width);
    size_t pointCount() const { return m_points.size(); }
    // The points of the line drawn at `devicePixelsPerUnit` (for tests).
    std::vector<QPointF> simplified(double devicePixelsPerUnit, double error = TILE_ERROR);

    // Where the track may show, in the window's logical coordinates: inside every clipping item
    // it lies in (the map's viewport), so never over the bars around the map.
    void setClip(const QRectF &sceneRect) { m_clip = sceneRect; }

    void render(const RenderState *state) override;
    RenderingFlags flags() const override { return BoundedRectRendering; }
    // Room around the walk to grow into, so that a new point seldom changes the renderer's
    // idea of where the node draws (a change there repaints the whole of it).
    QRectF rect() const override { return m_room; }

private:
    // The walk thinned so that every point of it lies within `tolerance` map pixels of the line
    // through the points kept, which lie `tolerance` or more apart; a point is left out only
    // within span() of the one kept before it, so a walk of points further apart than that is
    // kept whole. Every line keeps its first and last point. Extended point by point.
    struct Level {
        static constexpr size_t MAX_SKIPPED = 64;
        double tolerance = 0;
        double span() const { return 4 * tolerance; }
        std::vector<QPointF> skipped; // the walk's points since the last point that stays
        std::vector<QPointF> points;
        std::vector<char> joins;   // per point: the segment from the point before is drawn
        std::vector<double> along; // per point: map pixels along its line, where the dashes stand
        bool provisional = false;  // the last point is the walk's last, closer than the tolerance
        // The bounding box of each block of BLOCK points (with the point before it), for drawing
        // only the blocks in view; made as the walk grows (boxBlocks).
        static constexpr size_t BLOCK = 64;
        std::vector<QRectF> boxes;
        // The points that stay: the tiles draw these (a provisional last point lies less than
        // the tolerance, under a pixel, from the one before).
        size_t committed() const { return provisional ? points.size() - 1 : points.size(); }
    };
    // One entry per tile the track crosses, so that a frame finds each tile with one look-up.
    struct Tile {
        std::vector<int> segments; // crossing it, by end point in the tile level
        QImage bits;    // what the segments fill, kept so that a new one is added to it; null until made
        QBitmap bitmap; // for the painter's stamp, made when first stamped that way
        // The rows holding set bits: the rest are passed over, and a tile with none costs nothing.
        int firstRow = 0;
        int lastRow = -1;
    };
    // Widens rect() around the walk when the walk has left it (a whole repaint, so seldom).
    void keepInRoom();
    // Takes point i of m_points into the level; the index there of the point that changed.
    static size_t feed(Level &level, const std::vector<QPointF> &points, const std::vector<char> &joins, size_t i);
    // The level whose tolerance is at most `error` device pixels at that scale, made when first asked for.
    Level &levelFor(double devicePixelsPerUnit, double error);

    // The track through `transform` as runs of points that cross `visible`, a point kept only
    // when `minStep` or more from the last one kept. The number of runs drawn.
    // A block outside `visible` is passed over whole.
    int drawRuns(QPainter *painter, Level &level, const QTransform &transform, const QRectF &visible, double minStep) const;
    // Boxes the level's blocks not boxed yet.
    static void boxBlocks(Level &level);
    // The tile at column x, row y of the map at m_tileScale device pixels per unit, its bits
    // made; null when the track does not cross it.
    Tile *tile(int x, int y);
    // Finds the rows of a tile's bits that hold set bits.
    static void findRows(Tile &tile);
    // Fills into `bits`, whose top left lies at `origin` in device pixels at m_tileScale, the
    // dashes of `segments` (by end point in the tile level).
    void strokeInto(QImage &bits, QPointF origin, const std::vector<int> &segments) const;
    // The device pixels of the window the tiles may be written into directly (fillInto) this
    // frame; empty where the painter must stamp them. `exact`: it is the painter's clip itself,
    // so a tile across its edge may be written too, clipped to it.
    QRect directArea(const QPainter *painter, const QRectF &shown, double ratio, const QRegion &painted, bool &exact) const;
    // Writes the set bits of a tile into `window` at `at`, device pixels, inside `clip`.
    void fillInto(QImage &window, QPoint at, const Tile &tile, const QRect &clip) const;
    // Sorts the tile level's segments into the tiles they cross at m_tileScale.
    void sortIntoTiles();
    // Lists segment i of the tile level (from its point i - 1 to point i) in each tile it
    // crosses; those tiles.
    std::vector<quint64> sortSegment(size_t i);

    QQuickWindow *m_window;
    QPointer<QQuickItem> m_item;
    std::vector<QPointF> m_points;
    std::vector<char> m_joins; // per point: the segment from the point before is drawn
    std::map<int, Level> m_levels;
    double m_width = 1;
    QColor m_color;
    QRectF m_extent; // of the points
    QRectF m_bounds;
    QRectF m_room;
    bool m_drawnMidPinch = false;
    QRectF m_clip;
    QHash<quint64, Tile> m_tiles;
    int m_madeTiles = 0; // of m_tiles, those whose bits are made
    Level *m_tileLevel = nullptr;
    double m_tileScale = 0;
    double m_lastScale = 0;
};
