#include "TrackPaintNode.h"

#include "TrackLine.h"

#include <QPainter>
#include <QtAlgorithms>
#include <QPen>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {
// Column in the upper 32 bits, row in the lower. The step through quint32 stops a negative row
// from spreading its sign over the column: (1, -1) becomes 0x00000001FFFFFFFF.
quint64 tileKey(int x, int y)
{
    return (quint64(quint32(x)) << 32) | quint32(y);
}
} // namespace

void TrackPaintNode::setTrack(const std::vector<QPointF> &points, const std::vector<int> &breaks, double width,
                              const QColor &color)
{
    m_points.clear();
    m_joins.clear();
    m_levels.clear();
    m_tileLevel = nullptr;
    m_extent = QRectF();
    m_color = color;
    m_width = width;
    m_tiles.clear();
    m_madeTiles = 0;
    m_tileScale = 0;
    m_room = QRectF();
    append(points, breaks, 0);
    markDirty(QSGNode::DirtyMaterial);
}

QRectF TrackPaintNode::append(const std::vector<QPointF> &points, const std::vector<int> &breaks, size_t from)
{
    if (from != m_points.size() || points.size() <= from) {
        if (from != m_points.size())
            setTrack(points, breaks, m_width, m_color); // not the walk this node holds: all again
        return {};
    }
    const size_t first = m_points.size();
    m_points.insert(m_points.end(), points.begin() + std::ptrdiff_t(from), points.end());
    m_joins.resize(m_points.size(), 1);
    if (first == 0)
        m_joins[0] = 0;
    for (auto it = std::lower_bound(breaks.begin(), breaks.end(), int(first)); it != breaks.end(); ++it)
        if (*it > 0 && size_t(*it) < m_joins.size())
            m_joins[size_t(*it)] = 0;
    double left = m_extent.isNull() ? INFINITY : m_extent.left(), top = m_extent.isNull() ? INFINITY : m_extent.top();
    double right = m_extent.isNull() ? -INFINITY : m_extent.right(), bottom = m_extent.isNull() ? -INFINITY : m_extent.bottom();
    for (size_t i = first; i < m_points.size(); ++i) {
        const QPointF &p = m_points[i];
        left = std::min(left, p.x());
        top = std::min(top, p.y());
        right = std::max(right, p.x());
        bottom = std::max(bottom, p.y());
    }
    m_extent = QRectF(QPointF(left, top), QPointF(right, bottom));
    setWidth(m_width);
    // What the new points change: their segments and the one before (its join bends toward them).
    QRectF changed;
    const auto includePoint = [&changed](QPointF p) {
        changed = changed.isNull() ? QRectF(p, QSizeF(0, 0)) : changed.united(QRectF(p, QSizeF(0, 0)));
    };
    for (size_t i = first > 0 ? first - 1 : 0; i < m_points.size(); ++i)
        includePoint(m_points[i]);
    for (auto &[number, level] : m_levels) {
        const bool tiled = &level == m_tileLevel && m_tileScale > 0;
        for (size_t i = first; i < m_points.size(); ++i) {
            const size_t before = level.committed();
            feed(level, m_points, m_joins, i);
            if (!tiled)
                continue;
            // Each segment that now stays is filled into the tiles already made that it
            // crosses, with the one before it (its join there bends toward the new one): the
            // same bits as a tile made from scratch, since filling only ever sets them.
            for (size_t k = std::max<size_t>(before, 1); k < level.committed(); ++k) {
                for (size_t j = k >= 2 ? k - 2 : 0; j <= k; ++j)
                    includePoint(level.points[j]);
                std::vector<int> segments;
                if (k >= 2 && level.joins[k - 1])
                    segments.push_back(int(k - 1));
                segments.push_back(int(k));
                for (quint64 key : sortSegment(k)) {
                    Tile &made = m_tiles[key];
                    if (made.bits.isNull())
                        continue;
                    const int x = int(qint32(quint32(key >> 32))), y = int(qint32(quint32(key)));
                    strokeInto(made.bits, QPointF(double(x) * TILE, double(y) * TILE), segments);
                    findRows(made);
                    made.bitmap = QBitmap();
                }
            }
        }
    }
    keepInRoom();
    // Half the width to each side, and a device pixel or two for the tiles' rounding.
    const double margin = m_width / 2 + (m_tileScale > 0 ? 2 / m_tileScale : 2);
    return changed.adjusted(-margin, -margin, margin, margin);
}

void TrackPaintNode::keepInRoom()
{
    if (m_room.contains(m_bounds))
        return;
    // Grown out of its room: the renderer learns the new one, and paints it all once.
    const double margin = std::max(256.0, std::max(m_bounds.width(), m_bounds.height()) / 2);
    m_room = m_bounds.adjusted(-margin, -margin, margin, margin);
    markDirty(QSGNode::DirtyMaterial);
}

void TrackPaintNode::setWidth(double width)
{
    const double half = width / 2;
    m_bounds = m_points.empty() ? QRectF() : m_extent.adjusted(-half, -half, half, half);
    keepInRoom();
    if (width == m_width)
        return;
    m_width = width;
    // The tiles and the segments' reach in them depend on the width: sorted again at the next frame.
    m_tiles.clear();
    m_madeTiles = 0;
    m_tileScale = 0;
    markDirty(QSGNode::DirtyMaterial);
}

namespace {
double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF off = p - (a + ab * t);
    return std::hypot(off.x(), off.y());
}
} // namespace

size_t TrackPaintNode::feed(Level &level, const std::vector<QPointF> &points, const std::vector<char> &joins, size_t i)
{
    const QPointF &p = points[i];
    auto push = [&level](QPointF point, bool join, double along) {
        level.points.push_back(point);
        level.joins.push_back(join ? 1 : 0);
        level.along.push_back(along);
    };
    if (level.points.empty() || !joins[i]) {
        // A line begins: the one before keeps its last point, however close.
        level.provisional = false;
        level.skipped.clear();
        push(p, false, 0);
        return level.points.size() - 1;
    }
    if (level.provisional) {
        // The walk's last point gives way to the next while the chord from the last point kept
        // to the new one passes within the tolerance of every point left out on the way.
        const QPointF anchor = level.points[level.points.size() - 2];
        const double reach = std::hypot(p.x() - anchor.x(), p.y() - anchor.y());
        bool near = false;
        if (reach < level.span() && level.skipped.size() < Level::MAX_SKIPPED) {
            near = true;
            for (const QPointF &q : level.skipped)
                if (!(distanceToSegment(q, anchor, p) <= level.tolerance)) {
                    near = false;
                    break;
                }
        }
        if (near) {
            level.skipped.push_back(p);
            level.points.pop_back();
            level.joins.pop_back();
            level.along.pop_back();
            push(p, true, level.along.back() + (std::isfinite(reach) ? reach : 0));
            return level.points.size() - 1;
        }
        // It stays: the new point starts the next chord.
        level.provisional = false;
    }
    const QPointF last = level.points.back();
    const double step = std::hypot(p.x() - last.x(), p.y() - last.y());
    push(p, true, level.along.back() + (std::isfinite(step) ? step : 0));
    // The walk's last point is always drawn; the next may take its place when it lies close.
    level.provisional = level.tolerance > 0 && !(step >= level.span());
    level.skipped.assign(level.provisional ? 1 : 0, p);
    return level.points.size() - 1;
}

TrackPaintNode::Level &TrackPaintNode::levelFor(double devicePixelsPerUnit, double error)
{
    // Tolerances of 1/64 map pixel times a power of the square root of two (never more than
    // asked, nor much less); finer than that, every point is kept.
    constexpr double BASE = 1.0 / 64;
    const double wanted = error / devicePixelsPerUnit;
    int number = -1;
    if (std::isfinite(wanted) && wanted >= BASE)
        number = std::min(60, int(std::floor(2 * std::log2(wanted / BASE))));
    auto it = m_levels.find(number);
    if (it != m_levels.end())
        return it->second;
    Level &level = m_levels[number];
    level.tolerance = number < 0 ? 0 : BASE * std::pow(2.0, number / 2.0);
    for (size_t i = 0; i < m_points.size(); ++i)
        feed(level, m_points, m_joins, i);
    return level;
}

std::vector<QPointF> TrackPaintNode::simplified(double devicePixelsPerUnit, double error)
{
    return levelFor(devicePixelsPerUnit, error).points;
}

void TrackPaintNode::boxBlocks(Level &level)
{
    // Only blocks before the last point, which the next point may replace, are boxed.
    const size_t stable = level.points.empty() ? 0 : level.points.size() - 1;
    for (size_t k = level.boxes.size(); (k + 1) * Level::BLOCK <= stable; ++k) {
        // The block's segments end at its points and begin at the point before the first.
        const size_t from = k == 0 ? 0 : k * Level::BLOCK - 1;
        double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
        bool finite = true;
        for (size_t i = from; i < (k + 1) * Level::BLOCK; ++i) {
            const QPointF &p = level.points[i];
            finite = finite && std::isfinite(p.x()) && std::isfinite(p.y());
            left = std::min(left, p.x());
            top = std::min(top, p.y());
            right = std::max(right, p.x());
            bottom = std::max(bottom, p.y());
        }
        // A block with a point that is not finite is never skipped.
        level.boxes.push_back(finite ? QRectF(QPointF(left, top), QPointF(right, bottom)) : QRectF());
    }
}

int TrackPaintNode::drawRuns(QPainter *painter, Level &level, const QTransform &transform, const QRectF &visible, double minStep) const
{
    const std::vector<QPointF> &points = level.points;
    const std::vector<char> &joins = level.joins;
    const double minStep2 = minStep * minStep;
    int runs = 0;
    std::vector<QPointF> run;
    run.reserve(256);
    auto flush = [&] {
        if (run.size() >= 2) {
            painter->drawPolyline(run.data(), int(run.size()));
            ++runs;
        }
        run.clear();
    };
    // The transform of a map, which neither turns nor tilts, worked out inline: as QTransform::map does.
    const bool affine = transform.type() <= QTransform::TxShear;
    const double m11 = transform.m11(), m12 = transform.m12(), m21 = transform.m21(), m22 = transform.m22();
    const double dx = transform.dx(), dy = transform.dy();
    const auto map = [&](const QPointF &p) {
        return affine ? QPointF(m11 * p.x() + m21 * p.y() + dx, m12 * p.x() + m22 * p.y() + dy) : transform.map(p);
    };
    // What the blocks of points must reach to be drawn, in map pixels, a pixel wider all round.
    const QRectF reach = affine && transform.isInvertible() ? transform.inverted().mapRect(visible.adjusted(-1, -1, 1, 1)) : QRectF();
    QPointF previous = map(points.front()); // the last point seen, kept or not
    QPointF last = previous;                // the last point kept
    for (size_t i = 1; i < points.size(); ++i) {
        // A block wholly outside the view: each of its segments would end the run and draw
        // nothing, so it ends the run at once and goes on from its last point.
        if (i % Level::BLOCK == 0 && !reach.isNull() && i / Level::BLOCK < level.boxes.size()) {
            const QRectF &box = level.boxes[i / Level::BLOCK];
            if (!box.isNull() && (box.right() < reach.left() || box.left() > reach.right() || box.bottom() < reach.top() || box.top() > reach.bottom())) {
                if (!run.empty() && run.back() != previous)
                    run.push_back(previous);
                flush();
                i += Level::BLOCK - 1;
                previous = map(points[i]);
                continue;
            }
        }
        const QPointF b = map(points[i]);
        if (!joins[i]) {
            // A new line: nothing joins it to the one before.
            if (!run.empty() && run.back() != previous)
                run.push_back(previous);
            flush();
            previous = b;
            continue;
        }
        const bool crosses = std::max(previous.x(), b.x()) >= visible.left() && std::min(previous.x(), b.x()) <= visible.right()
            && std::max(previous.y(), b.y()) >= visible.top() && std::min(previous.y(), b.y()) <= visible.bottom();
        if (!crosses) {
            // The run ends at the last point inside, kept or not.
            if (!run.empty() && run.back() != previous)
                run.push_back(previous);
            flush();
            previous = b;
            continue;
        }
        if (run.empty()) {
            run.push_back(previous);
            last = previous;
        }
        const double ddx = b.x() - last.x(), ddy = b.y() - last.y();
        if (ddx * ddx + ddy * ddy >= minStep2) {
            run.push_back(b);
            last = b;
        }
        previous = b;
    }
    if (!run.empty() && run.back() != previous)
        run.push_back(previous);
    flush();
    return runs;
}

std::vector<quint64> TrackPaintNode::sortSegment(size_t i)
{
    std::vector<quint64> keys;
    const Level &level = *m_tileLevel;
    if (!level.joins[i])
        return keys;
    const double reach = m_width * m_tileScale / 2 + 1;
    const QPointF a = level.points[i - 1] * m_tileScale;
    const QPointF b = level.points[i] * m_tileScale;
    if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y()))
        return keys;
    const int x0 = int(std::floor((std::min(a.x(), b.x()) - reach) / TILE));
    const int x1 = int(std::floor((std::max(a.x(), b.x()) + reach) / TILE));
    const int y0 = int(std::floor((std::min(a.y(), b.y()) - reach) / TILE));
    const int y1 = int(std::floor((std::max(a.y(), b.y()) + reach) / TILE));
    // A segment longer than a few tiles is sorted by its box: a few tiles too many are harmless.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const quint64 key = tileKey(x, y);
            m_tiles[key].segments.push_back(int(i));
            keys.push_back(key);
        }
    return keys;
}

void TrackPaintNode::sortIntoTiles()
{
    m_tiles.clear();
    m_madeTiles = 0;
    for (size_t i = 1; i < m_tileLevel->committed(); ++i)
        sortSegment(i);
}

namespace {
// Sets the pixels of `bits` (one bit each, least significant first) whose centres lie in the
// convex polygon `v` (n corners, in either turning order).
void fillConvex(QImage &bits, const QPointF *v, int n)
{
    double top = v[0].y(), bottom = v[0].y();
    for (int k = 1; k < n; ++k) {
        top = std::min(top, v[k].y());
        bottom = std::max(bottom, v[k].y());
    }
    const int r0 = std::max(0, int(std::ceil(top - 0.5)));
    const int r1 = std::min(bits.height() - 1, int(std::floor(bottom - 0.5)));
    for (int r = r0; r <= r1; ++r) {
        const double yc = r + 0.5;
        double left = INFINITY, right = -INFINITY;
        for (int k = 0; k < n; ++k) {
            const QPointF a = v[k], b = v[(k + 1) % n];
            if ((a.y() <= yc) == (b.y() <= yc))
                continue; // the edge does not cross the row's centre
            const double xc = a.x() + (yc - a.y()) / (b.y() - a.y()) * (b.x() - a.x());
            left = std::min(left, xc);
            right = std::max(right, xc);
        }
        if (!(right > left))
            continue;
        const int c0 = std::max(0, int(std::ceil(left - 0.5)));
        const int c1 = std::min(bits.width(), int(std::ceil(right - 0.5)));
        uchar *line = bits.scanLine(r);
        for (int c = c0; c < c1; ++c)
            line[c >> 3] |= uchar(1u << (c & 7));
    }
}

// The round join where a dash bends round `centre`: of the disc there, the part past the end of
// the way in (direction `in`) and before the start of the way out (`out`), the outer side of
// the bend, which the two dashes' rectangles leave open.
void fillJoin(QImage &bits, QPointF centre, double radius, QPointF in, QPointF out)
{
    const int r0 = std::max(0, int(std::ceil(centre.y() - radius - 0.5)));
    const int r1 = std::min(bits.height() - 1, int(std::floor(centre.y() + radius - 0.5)));
    for (int r = r0; r <= r1; ++r) {
        const double dy = r + 0.5 - centre.y();
        const double dx = std::sqrt(std::max(0.0, radius * radius - dy * dy));
        const int c0 = std::max(0, int(std::ceil(centre.x() - dx - 0.5)));
        const int c1 = std::min(bits.width(), int(std::ceil(centre.x() + dx - 0.5)));
        uchar *line = bits.scanLine(r);
        for (int c = c0; c < c1; ++c) {
            const double px = c + 0.5 - centre.x();
            if (px * in.x() + dy * in.y() >= 0 && px * out.x() + dy * out.y() <= 0)
                line[c >> 3] |= uchar(1u << (c & 7));
        }
    }
}
} // namespace

void TrackPaintNode::strokeInto(QImage &bits, QPointF origin, const std::vector<int> &segments) const
{
    // As a pen with flat caps and round joins draws it: each dash a rectangle of the line's
    // width, and where a dash runs on through a point into the next segment, a round join there.
    const double width = m_width * m_tileScale;
    const double half = std::max(0.5, width / 2); // never thinner than a pixel
    const double dash = TrackLine::DASH * m_width;
    const double period = (TrackLine::DASH + TrackLine::GAP) * m_width;
    const std::vector<QPointF> &points = m_tileLevel->points;
    const std::vector<char> &joins = m_tileLevel->joins;
    const std::vector<double> &along = m_tileLevel->along;
    for (int i : segments) {
        const QPointF a = points[size_t(i - 1)] * m_tileScale - origin;
        const QPointF b = points[size_t(i)] * m_tileScale - origin;
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        if (!(length > 0) || !std::isfinite(length))
            continue;
        const QPointF normal(-(b.y() - a.y()) / length * half, (b.x() - a.x()) / length * half);
        for (const auto &[from, to] : TrackLine::dashesOf(points[size_t(i - 1)], points[size_t(i)], along[size_t(i - 1)], m_width)) {
            const QPointF p = a + (b - a) * from;
            const QPointF q = a + (b - a) * to;
            const QPointF corners[4] = {p + normal, q + normal, q - normal, p - normal};
            fillConvex(bits, corners, 4);
        }
        // A join at b when the dash goes on into the next segment of the same line.
        if (size_t(i) + 1 < m_tileLevel->committed() && joins[size_t(i) + 1] && period > 0) {
            const double phase = std::fmod(along[size_t(i)], period);
            const QPointF c = points[size_t(i) + 1] * m_tileScale - origin;
            if (phase > 0 && phase < dash && c != b && std::isfinite(c.x()) && std::isfinite(c.y()))
                fillJoin(bits, b, half, b - a, c - b);
        }
    }
}

TrackPaintNode::Tile *TrackPaintNode::tile(int x, int y)
{
    const auto it = m_tiles.find(tileKey(x, y));
    if (it == m_tiles.end())
        return nullptr;
    Tile &found = *it;
    if (!found.bits.isNull())
        return &found;
    if (m_madeTiles >= MAX_TILES) {
        // Past some four screens of tiles their bits go, to be made again as they come back.
        for (Tile &other : m_tiles) {
            other.bits = QImage();
            other.bitmap = QBitmap();
        }
        m_madeTiles = 0;
    }
    // Filled straight into the bits: the painter's dashed stroke of a few dozen short segments
    // cost some 50 us a tile, and a screen's worth of tiles after a pinch took a frame of 20 ms.
    found.bits = QImage(TILE, TILE, QImage::Format_MonoLSB);
    found.bits.setColor(0, qRgb(255, 255, 255)); // color0: clear
    found.bits.setColor(1, qRgb(0, 0, 0));       // color1: drawn in the pen's colour
    found.bits.fill(0);
    strokeInto(found.bits, QPointF(double(x) * TILE, double(y) * TILE), found.segments);
    findRows(found);
    ++m_madeTiles;
    return &found;
}

void TrackPaintNode::findRows(Tile &tile)
{
    static_assert(TILE == 64, "a tile's row is one 64-bit word");
    tile.firstRow = 0;
    tile.lastRow = -1;
    for (int r = 0; r < TILE; ++r) {
        quint64 word;
        std::memcpy(&word, tile.bits.constScanLine(r), sizeof word);
        if (!word)
            continue;
        if (tile.lastRow < 0)
            tile.firstRow = r;
        tile.lastRow = r;
    }
}

QRect TrackPaintNode::directArea(const QPainter *painter, const QRectF &shown, double ratio, const QRegion &painted, bool &exact) const
{
    exact = false;
    // Only where nothing but the clip's rectangle would hold the stamp back, and it would land
    // opaque: a window of 32-bit pixels, the track's own colour at full opacity, drawn over.
    if (!directFill || Q_BYTE_ORDER != Q_LITTLE_ENDIAN) // a tile's row is read as one word, its first pixel the lowest bit
        return {};
    const QPaintDevice *device = painter->device();
    if (!device || device->devType() != QInternal::Image || m_color.alpha() != 255 || painter->opacity() < 1
        || painter->compositionMode() != QPainter::CompositionMode_SourceOver || painted.rectCount() > 1)
        return {};
    const QImage::Format format = static_cast<const QImage *>(device)->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 && format != QImage::Format_ARGB32_Premultiplied)
        return {};
    // The shown area in device pixels: where its edges lie on whole pixels, as the map's
    // viewport does at a whole device pixel ratio, the painter's clip is exactly that; elsewhere
    // the pixels a pixel in from them, whatever way the painter rounds, and tiles at an edge go
    // through the painter.
    const QRectF area(shown.topLeft() * ratio, shown.size() * ratio);
    const auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
    exact = whole(area.left()) && whole(area.top()) && whole(area.right()) && whole(area.bottom());
    const QRect inside = exact ? QRect(QPoint(int(std::round(area.left())), int(std::round(area.top()))),
                                       QPoint(int(std::round(area.right())) - 1, int(std::round(area.bottom())) - 1))
                               : QRect(QPoint(int(std::ceil(area.left())) + 1, int(std::ceil(area.top())) + 1),
                                       QPoint(int(std::floor(area.right())) - 2, int(std::floor(area.bottom())) - 2));
    return inside & QRect(QPoint(0, 0), static_cast<const QImage *>(device)->size());
}

void TrackPaintNode::fillInto(QImage &window, QPoint at, const Tile &tile, const QRect &clip) const
{
    static_assert(TILE == 64, "a tile's row is one 64-bit word");
    // The painter's stamp of a one-bit tile cost some 18 000 instructions, a bit at a time over
    // all of its pixels; most of a tile is clear, so its set runs are written directly, the
    // colour the stamp gives them. constBits: the painter draws into these very pixels, which a
    // detached copy would not be.
    const QRgb colour = m_color.rgba();
    uchar *pixels = const_cast<uchar *>(std::as_const(window).constBits());
    const qsizetype stride = window.bytesPerLine();
    // The tile's columns and rows inside the clip.
    const int c0 = std::max(0, clip.left() - at.x()), c1 = std::min(TILE, clip.right() + 1 - at.x());
    const int r0 = std::max(tile.firstRow, clip.top() - at.y()), r1 = std::min(tile.lastRow + 1, clip.bottom() + 1 - at.y());
    if (c0 >= c1 || r0 >= r1)
        return;
    const quint64 columns = (c1 - c0 == 64 ? ~quint64(0) : ((quint64(1) << (c1 - c0)) - 1)) << c0;
    for (int r = r0; r < r1; ++r) {
        quint64 word;
        std::memcpy(&word, tile.bits.constScanLine(r), sizeof word);
        word &= columns;
        if (!word)
            continue;
        auto *line = reinterpret_cast<QRgb *>(pixels + (at.y() + r) * stride) + at.x();
        while (word) {
            const int from = int(qCountTrailingZeroBits(word));
            const int length = int(qCountTrailingZeroBits(~(word >> from)));
            std::fill(line + from, line + from + length, colour);
            word = length + from >= 64 ? 0 : word & (~quint64(0) << (from + length));
        }
    }
}

void TrackPaintNode::render(const RenderState *state)
{
    QSGRendererInterface *rif = m_window ? m_window->rendererInterface() : nullptr;
    auto *painter = rif ? static_cast<QPainter *>(rif->getResource(m_window, QSGRendererInterface::PainterResource)) : nullptr;
    if (!painter || m_points.size() < 2 || !painter->device())
        return;
    painter->save();
    // The renderer's own clip region did not hold the track inside the map's viewport (it was
    // drawn over the toolbar): the viewport's rectangle, in logical pixels, is the clip.
    Q_UNUSED(state)
    painter->setTransform(QTransform());
    // The renderer's clip is the part of the window painted this frame: only the tiles under it
    // are stamped, so a new segment or a moving avatar costs its own area, not the whole line's.
    const bool partial = painter->hasClipping();
    const QRectF painted = partial ? painter->clipBoundingRect() : QRectF();
    const QRegion paintedRegion = partial ? painter->clipRegion() : QRegion();
    if (!m_clip.isNull())
        painter->setClipRect(m_clip, partial ? Qt::IntersectClip : Qt::ReplaceClip);
    const QTransform transform = matrix()->toTransform();
    painter->setOpacity(inheritedOpacity());
    const qreal ratio = painter->device()->devicePixelRatio();
    const QSizeF view = QSizeF(painter->device()->width(), painter->device()->height()) / ratio; // logical
    // Only what the clip lets through is drawn: the bars around the map cost nothing.
    QRectF shown = m_clip.isNull() ? QRectF(QPointF(0, 0), view) : QRectF(QPointF(0, 0), view) & m_clip;
    if (partial)
        shown &= painted;
    if (shown.isEmpty()) {
        painter->restore();
        return;
    }
    const double scale = std::sqrt(std::abs(transform.determinant()));

    if (std::abs(scale * ratio - m_tileScale) > 1e-9) {
        const bool settling = std::abs(scale - m_lastScale) > 1e-9;
        m_lastScale = scale;
        if (settling) {
            // Mid-pinch: one pixel wide, in logical pixels, thinned to what can be told apart.
            Level &level = levelFor(scale * ratio, PINCH_ERROR);
            boxBlocks(level);
            painter->setTransform(QTransform());
            painter->setRenderHint(QPainter::Antialiasing, false);
            painter->setPen(QPen(m_color, 0));
            if (level.points.size() >= 2)
                drawRuns(painter, level, transform, shown.adjusted(-2, -2, 2, 2), 5);
            painter->restore();
            m_drawnMidPinch = true;
            if (m_item)
                QMetaObject::invokeMethod(m_item.data(), [item = m_item] { if (item) item->update(); }, Qt::QueuedConnection);
            return;
        }
        m_tiles.clear();
        m_tileScale = scale * ratio;
        m_tileLevel = &levelFor(m_tileScale, TILE_ERROR);
        sortIntoTiles();
    }
    m_lastScale = scale;
    m_drawnMidPinch = false;

    // The tiles under the shown area, in device pixels: the map's origin lies at `offset`.
    const QPointF offset(transform.dx() * ratio, transform.dy() * ratio);
    const QRectF area(shown.topLeft() * ratio, shown.size() * ratio);
    const int left = int(std::floor((area.left() - offset.x()) / TILE));
    const int top = int(std::floor((area.top() - offset.y()) / TILE));
    const int right = int(std::floor((area.right() - offset.x()) / TILE));
    const int bottom = int(std::floor((area.bottom() - offset.y()) / TILE));
    // Where the tiles' set bits may go straight into the window's pixels: see fillInto.
    bool exact = false;
    const QRect direct = directArea(painter, shown, ratio, paintedRegion, exact);
    // One-bit tiles are stamped in the pen's colour, their clear bits left transparent, at whole
    // device pixels with no scaling: the painter's quick way.
    painter->setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    painter->setPen(m_color);
    painter->setBackgroundMode(Qt::TransparentMode);
    QImage *window = direct.isEmpty() ? nullptr : static_cast<QImage *>(painter->device());
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            Tile *made = tile(x, y);
            if (!made || made->firstRow > made->lastRow)
                continue; // nothing set: the stamp would leave the window as it is
            const QPoint at(qRound(double(x) * TILE + offset.x()), qRound(double(y) * TILE + offset.y()));
            const QRect place(at, QSize(TILE, TILE));
            if (window && (direct.contains(place) || (exact && direct.intersects(place))))
                fillInto(*window, at, *made, direct);
            else {
                if (made->bitmap.isNull())
                    made->bitmap = QBitmap::fromImage(made->bits);
                painter->drawPixmap(at, made->bitmap);
            }
        }
    }
    painter->restore();
}
