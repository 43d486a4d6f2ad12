/*
 * Draws the visitor map of the park and one transparent overlay for each tour, and writes them
 * with two JSON files that tell where the overlays and the place names lie. generate() draws the
 * overlays first, because the search for name positions needs their painted pixels. It then paints
 * one picture layer by layer, from the ground up to the margins, with a painter scaled so that the
 * layers work in map pixels. Drawing order decides what covers what. The scattered patterns come
 * from seeded generators, and the files go out through Output.
 */
#include "ParkMap.h"

#include "Output.h"

#include <QFile>
#include <QFont>
#include <QTextStream>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// --- Colours of the map -------------------------------------------------------------------

const QColor SPRUCE(0xbf, 0xd8, 0xa6);        // the base forest
const QColor OLD_SPRUCE(0xa3, 0xc6, 0x8e);
const QColor PINE_ROCK(0xd6, 0xe1, 0xb6);
const QColor PINE_SAND(0xe3, 0xe5, 0xb8);
const QColor DECIDUOUS(0xc8, 0xe3, 0xa2);
const QColor BIRCH(0xd0, 0xe2, 0xb4);
const QColor ALDER(0xb4, 0xd4, 0xa8);
const QColor CLEAR_CUT(0xe6, 0xea, 0xca);
const QColor YOUNG(0xcf, 0xe4, 0xa8);
const QColor YARD(0xf4, 0xee, 0xd2);
const QColor MEADOW(0xf1, 0xea, 0xb2);
const QColor FIELD(0xf3, 0xe2, 0x98);
const QColor MIRE(0xdc, 0xe6, 0xcf);
const QColor REED(0xbe, 0xcc, 0x7a);
const QColor ROCK(0xdd, 0xd8, 0xcc);
const QColor WATER(0xa8, 0xd2, 0xea);
const QColor WATER_EDGE(0x2f, 0x7d, 0xb3);
const QColor CONTOUR(0xb0, 0x82, 0x52);
const QColor INK(0x2a, 0x26, 0x22);
const QColor NAME_WATER(0x1b, 0x5e, 0x92);
const QColor NAME_LAND(0x26, 0x24, 0x20);
const QColor NAME_NATURE(0x3d, 0x5a, 0x2c);
const QColor PANEL(0xfb, 0xf8, 0xef);
// The smallest text of the margins (legend, trails, scale), in map pixels. At 100 % the map
// shows one map pixel per logical pixel, which on the phone is one point; 12 pixels is also
// 9 pt at the 96 dpi the pictures are painted at, so the legend reads either way.
constexpr double MARGIN_TEXT_PX = 12;
// The map and its overlays are drawn at twice their map pixels ("@2x" files, which Qt shows at
// half their size): the app keeps every rule in map pixels while a 320-DPI phone zoomed in on a
// tour still gets a pixel of picture for each of its own.
constexpr int PIXEL_RATIO = 2;

// offset is in map pixels across the walking direction: negative lies to the left, positive to the
// right, as offsetLine() computes it. name is UTF-8 text for the trails panel. A tour whose id has
// no row in the table gets no marks on the map and no entry in that panel, and its overlay is
// drawn in red.
struct TourStyle { const char *id; QColor colour; double offset; const char *name; };
// Marks beside the path, on alternating sides where tours share a path.
const TourStyle TOUR_STYLES[] = {
    {"t001", QColor(0xe6, 0x6a, 0x10), -2.6, "Strandstigen"},
    {"t002", QColor(0x1f, 0x66, 0xc9), 2.6, "Tranmyrslingan"},
    {"t003", QColor(0x8b, 0x3f, 0xa8), 2.6, "Sandviksslingan"},
    {"t004", QColor(0xcf, 0x22, 0x2a), -2.6, "Lindmora runt"},
};

// The pointer leads into the static table and so stays valid for the whole run. It is null for an
// id without a row, which callers have to check before they use it.
const TourStyle *tourStyle(const QString &id)
{
    for (const TourStyle &s : TOUR_STYLES)
        if (id == QLatin1String(s.id))
            return &s;
    return nullptr;
}

// A small deterministic generator: the same pattern every run.
struct Rng
{
    // The state must not be 0: the shifts and exclusive-ors below turn 0 into 0 again, and next()
    // would return the same number for good. That is why the constructor replaces a seed of 0 by
    // 1.
    quint32 s;
    explicit Rng(quint32 seed) : s(seed ? seed : 1) {}
    double next()
    {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // The low 24 bits divided by 2 to the power of 24 give a number from 0 up to, but not
        // including, 1.
        return (s & 0xffffff) / double(0x1000000);
    }
};

// Closing the subpath joins the last point to the first, so a stroked outline has no gap there
// even when the polygon does not repeat its first point.
QPainterPath ring(const QPolygonF &p)
{
    QPainterPath path;
    path.addPolygon(p);
    path.closeSubpath();
    return path;
}

// The path stays open, but a painter with a brush set would still fill the area between its ends.
// Code that draws such a path sets Qt::NoBrush first.
QPainterPath line(const QPolygonF &p)
{
    QPainterPath path;
    path.addPolygon(p);
    return path;
}

// Shifts each point along the normal of the line through its two neighbours; at the ends the point
// itself stands in for the missing neighbour. With y growing downwards, a line running east has
// the normal (0, 1), so d = 2.6 moves it 2.6 pixels south, to the walker's right. Where both
// neighbours coincide there is no direction, and the point is kept as it is so that the count of
// points does not change.
QPolygonF offsetLine(const QPolygonF &p, double d)
{
    QPolygonF out;
    for (int i = 0; i < p.size(); ++i) {
        const QPointF a = p[std::max(0, i - 1)], b = p[std::min<int>(p.size() - 1, i + 1)];
        QPointF t = b - a;
        const double len = std::hypot(t.x(), t.y());
        if (len == 0) {
            out << p[i];
            continue;
        }
        out << p[i] + QPointF(-t.y() / len, t.x() / len) * d;
    }
    return out;
}

// Widths are in map pixels because the painters are scaled to them. Qt measures a custom dash
// pattern in pen widths, not pixels, so changing w also stretches the dashes. Round caps lengthen
// each dash by half the width at both ends, which is why the dashed lines ask for flat caps.
QPen pen(const QColor &c, double w, Qt::PenStyle style = Qt::SolidLine, Qt::PenCapStyle cap = Qt::RoundCap)
{
    QPen p(c, w, style, cap, Qt::RoundJoin);
    return p;
}

// Takes the size in map pixels and sets it in points: 12 pixels become 9 points, which at 96 dots
// per inch are 12 pixels again. The spacing is an absolute addition between letters, so it does
// not grow with the font size.
QFont mapFont(double px, bool bold = false, bool italic = false, bool condensed = false, double spacing = 0)
{
    QFont f(condensed ? QStringLiteral("DejaVu Sans Condensed") : QStringLiteral("DejaVu Sans"));
    // Pictures are painted at 96 dots per inch: points are three quarters of a pixel.
    f.setPointSizeF(px * 0.75);
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    if (spacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return f;
}

// Returns the text as an outline around the origin, so that label() can stroke a halo around it
// and labelOutline() can measure the same shape. Of align only the left and right flags count;
// anything else is centred, and vertical flags have no effect.
QPainterPath labelPath(const QString &text, const QFont &font, Qt::Alignment align)
{
    QPainterPath path;
    const QFontMetricsF fm(font);
    const double w = fm.horizontalAdvance(text);
    double x = -w / 2;
    if (align & Qt::AlignLeft)
        x = 0;
    else if (align & Qt::AlignRight)
        x = -w;
    // The baseline is placed so that the middle between ascent and descent falls on y = 0. With an
    // ascent of 10 and a descent of 2 it lies at 4, and the letters' space reaches from -6 to 6.
    path.addText(x, (fm.ascent() - fm.descent()) / 2, font, text);
    return path;
}

// What a label covers on the map, halo included, turned as it is drawn.
QPolygonF labelOutline(const QPointF &at, const QString &text, const QFont &font, double angle = 0,
                       Qt::Alignment align = Qt::AlignCenter, double haloWidth = 2.6)
{
    // The halo is a stroke centred on the letters' outline, so half its width sticks out on each
    // side. The default width here has to stay equal to the one in label(), or the box would no
    // longer match what is painted.
    const double h = haloWidth / 2;
    QTransform t;
    t.translate(at.x(), at.y());
    t.rotate(angle);
    // The transform turns the box around the label's anchor first and then moves it to its place,
    // in the same way as the painter in label(). A polygon made from a rectangle has five points,
    // the last repeating the first; labelsJson() relies on the first four being the corners.
    QPolygonF box = t.map(QPolygonF(labelPath(text, font, align).boundingRect().adjusted(-h, -h, h, h)));
    // Rounded as labels.json stores it, so the content check tests the very box tested here.
    for (QPointF &c : box)
        c = QPointF(std::round(c.x() * 10) / 10, std::round(c.y() * 10) / 10);
    return box;
}

// A label with a pale halo, centred on p (or starting there with Qt::AlignLeft), rotated.
void label(QPainter &p, const QPointF &at, const QString &text, const QFont &font, const QColor &colour,
           double angle = 0, Qt::Alignment align = Qt::AlignCenter, const QColor &halo = QColor(255, 255, 255, 200),
           double haloWidth = 2.6)
{
    // The halo goes on first and the letters over it, so that the inner half of the stroke is
    // covered and the letters keep their full weight. A fully transparent halo colour leaves the
    // stroke out, which the parking sign and the scale bar use.
    const QPainterPath path = labelPath(text, font, align);
    p.save();
    p.translate(at);
    p.rotate(angle);
    if (halo.alpha() > 0) {
        p.setPen(pen(halo, haloWidth));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
    p.restore();
}

// Scatters a glyph over an area on a jittered grid.
template <typename Glyph>
void scatter(QPainter &p, const QPainterPath &area, double spacing, quint32 seed, Glyph glyph)
{
    // The grid starts at the corner of the area's bounding box, and the seed fixes the jitter, so
    // the same area, spacing and seed give the same pattern. The glyph function gets the generator
    // as well and may draw further numbers from it; adding or removing such a draw changes the
    // positions that follow.
    const QRectF r = area.boundingRect();
    Rng rng(seed);
    p.save();
    p.setClipPath(area);
    int row = 0;
    // Rows lie 0.866 of the spacing apart, and odd rows are shifted by half a spacing, which makes
    // a grid of nearly equal-sided triangles. For a spacing of 8 the rows are 6.93 apart and
    // shifted by 4. Running one spacing past the edges lets jittered points still reach the far
    // sides.
    for (double y = r.top(); y < r.bottom() + spacing; y += spacing * 0.866, ++row) {
        for (double x = r.left() + (row % 2) * spacing / 2; x < r.right() + spacing; x += spacing) {
            // The jitter is at most a quarter of the spacing either way, so with a spacing of 8 a
            // glyph moves by up to 2 pixels and neighbours do not land on each other.
            const QPointF at(x + (rng.next() - 0.5) * spacing * 0.5, y + (rng.next() - 0.5) * spacing * 0.5);
            // This tests the middle of the glyph. One that stands just inside and reaches over the
            // border is cut by the clip path set above.
            if (area.contains(at))
                glyph(at, rng);
        }
    }
    p.restore();
}

// --- Relief ---------------------------------------------------------------------------------

// A shaded relief from the contour rings: rings filled as terraces, smoothed, lit from
// the north-west. Returns a picture to lay over the ground colours.
QImage hillshade(const Park &park)
{
    // The field has half the map's width and height in cells, so everything indexed by w and h
    // below counts cells of two map pixels each.
    const int W = park.mapSize.width(), H = park.mapSize.height();
    const int S = 2;   // the height field at half resolution is plenty for a soft relief
    const int w = W / S, h = H / S;
    QImage terrace(w, h, QImage::Format_RGB32);
    // The red channel holds a height as metres above 190. The ground starts at 20, which stands
    // for 210 m, and a ring at 320 m is painted as 130. The clamps below keep heights within 190
    // to 445 m, the range that fits into one channel.
    terrace.fill(QColor(20, 0, 0));
    {
        // The painter lives in a block of its own so that it has finished before the pixels of the
        // terrace image are read into z.
        QPainter p(&terrace);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(1.0 / S, 1.0 / S);
        p.setPen(Qt::NoPen);
        // The esker: a low sand ridge without contours of its own.
        for (const Feature &f : park.forest)
            if (f.kind == QLatin1String("pine_on_sand")) {
                // 34 stands for 224 m, 14 m above the ground painted before. It is drawn ahead of
                // the contour rings, so where a ring overlaps the ridge the ring's height counts.
                p.setBrush(QColor(34, 0, 0));
                p.drawPath(ring(f.points));
            }
        std::vector<const Feature *> rings;
        for (const Feature &f : park.contours)
            rings.push_back(&f);
        // The rings are filled from the lowest to the highest, each one painting over the one it
        // lies in. In any other order a wide low ring could cover the summit rings inside it.
        // Sorting pointers leaves the park's own list in its order.
        std::sort(rings.begin(), rings.end(), [](const Feature *a, const Feature *b) { return a->value < b->value; });
        for (const Feature *f : rings) {
            p.setBrush(QColor(int(std::clamp(f->value - 190, 0.0, 255.0)), 0, 0));
            p.drawPath(ring(f->points));
        }
        for (const Feature *f : rings) {
            Q_UNUSED(f);
        }
        // Above the highest ring of each hill, rise on to the spot height.
        for (const Feature &s : park.spotHeights) {
            // The highest ring that carries the same name as the spot height. Heights without such
            // a ring keep top at 0 and are passed over, since there is no slope to continue.
            double top = 0;
            for (const Feature *f : rings)
                if (f->name == s.name)
                    top = std::max(top, f->value);
            if (top == 0)
                continue;
            // Three discs of shrinking radius stand in for the missing top. With the highest ring
            // at 300 m and the spot height at 330 m they are 310, 320 and 330 m high, with radii
            // of 18, 12 and 6 map pixels; the blur later makes a rounded top of the steps.
            for (int k = 1; k <= 3; ++k) {
                const double hgt = top + (s.value - top) * k / 3.0;
                p.setBrush(QColor(int(std::clamp(hgt - 190, 0.0, 255.0)), 0, 0));
                const double r = 24.0 * (1.0 - k / 4.0);
                p.drawEllipse(s.points[0], r, r);
            }
        }
        // The lakes come last so that their surface is level, whatever ground, ridge or ring was
        // painted there before.
        for (const Feature &l : park.lakes) {
            p.setBrush(QColor(int(std::clamp(l.value - 190, 0.0, 255.0)), 0, 0));
            p.drawPath(ring(l.points));
        }
    }
    // The heights in floating point, row after row, with cell (x, y) at index y * w + x. The image
    // itself has whole metres, too coarse for the small differences that the blur leaves between
    // neighbours.
    std::vector<float> z(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(terrace.constScanLine(y));
        for (int x = 0; x < w; ++x)
            z[size_t(y) * w + x] = qRed(row[x]);
    }
    // Three box blurs make a near-Gaussian smoothing of the terraces.
    auto blur = [&](int r) {
        // One pass along the rows into t, then one along the columns back into z. Both keep a
        // running sum of 2 * r + 1 cells, so the time does not depend on the radius. Cells beyond
        // the edge take the value of the nearest edge cell, which keeps the borders from sinking
        // towards 0.
        std::vector<float> t(z.size());
        for (int y = 0; y < h; ++y) {
            double acc = 0;
            for (int x = -r; x <= r; ++x)
                acc += z[size_t(y) * w + std::clamp(x, 0, w - 1)];
            for (int x = 0; x < w; ++x) {
                t[size_t(y) * w + x] = float(acc / (2 * r + 1));
                // Slides the window by one cell. At x = 10 with r = 6 it covers cells 4 to 16;
                // adding cell 17 and dropping cell 4 makes it ready for x = 11. The sum must be
                // used before it is moved, hence the order of these two lines.
                acc += z[size_t(y) * w + std::min(x + r + 1, w - 1)] - z[size_t(y) * w + std::max(x - r, 0)];
            }
        }
        for (int x = 0; x < w; ++x) {
            double acc = 0;
            for (int y = -r; y <= r; ++y)
                acc += t[size_t(std::clamp(y, 0, h - 1)) * w + x];
            for (int y = 0; y < h; ++y) {
                z[size_t(y) * w + x] = float(acc / (2 * r + 1));
                acc += t[size_t(std::min(y + r + 1, h - 1)) * w + x] - t[size_t(std::max(y - r, 0)) * w + x];
            }
        }
    };
    // Each pass averages over 13 cells, that is 26 map pixels, in both directions. A smaller
    // radius would let the edges of the terraces show up as steps in the light.
    for (int i = 0; i < 3; ++i)
        blur(6);

    // The ground distance from one cell to the next in metres: with 5 m a map pixel and two pixels
    // a cell it is 10 m. Heights are in metres as well, so the slopes below are true ratios before
    // the exaggeration.
    const double cell = park.metresPerPixel * S;
    const double exaggeration = 3.0;
    // In picture coordinates west is -x and north is -y. The three parts make a vector of length
    // 1, which the dot product further down needs to give the cosine of the angle to the light.
    const double lx = -0.5, ly = -0.5, lz = 0.7071;   // from the north-west, 45 degrees up
    QImage shade(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(shade.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // The slope is taken between the two neighbours of the cell, not from the cell itself.
            // One metre of difference over the 20 m between them is 0.05, and 0.15 after the
            // exaggeration by 3.
            const double dzdx = (z[size_t(y) * w + std::min(x + 1, w - 1)] - z[size_t(y) * w + std::max(x - 1, 0)]) / (2 * cell) * exaggeration;
            const double dzdy = (z[size_t(std::min(y + 1, h - 1)) * w + x] - z[size_t(std::max(y - 1, 0)) * w + x]) / (2 * cell) * exaggeration;
            const double nx = -dzdx, ny = -dzdy, nz = 1.0;
            const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
            // Subtracting lz makes level ground the zero point, so lakes and plains get no tint at
            // all. A slope of 0.15 rising to the east faces the light in part and gives about
            // 0.066, which the lighter branch below turns into an alpha of 15.
            const double lit = (nx * lx + ny * ly + nz * lz) / len - lz;   // 0 on flat ground
            if (lit < 0) {
                const int a = int(std::min(80.0, -lit * 300));
                // The image format stores colours already multiplied by their alpha, so each
                // channel is scaled by a / 255. Plain channel values would be larger than the
                // alpha allows and come out wrong when the picture is blended.
                row[x] = qRgba(0x3a * a / 255, 0x3a * a / 255, 0x1c * a / 255, a);
            } else {
                const int a = int(std::min(70.0, lit * 240));
                row[x] = qRgba(0xff * a / 255, 0xfb * a / 255, 0xe8 * a / 255, a);
            }
        }
    }
    // Up to full size, then in steps of 1/32: flat ground becomes exactly clear and the
    // picture compresses well, without visible banding at this strength.
    QImage full = shade.scaled(W * PIXEL_RATIO, H * PIXEL_RATIO, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < full.height(); ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(full.scanLine(y));
        for (int x = 0; x < full.width(); ++x) {
            // Rounds the alpha to the nearest multiple of 8: 15 becomes 16, while 3 becomes 0 and
            // the pixel is then cleared altogether.
            const int a = (qAlpha(row[x]) + 4) / 8 * 8;
            const bool dark = qRed(row[x]) < 0x80 * qAlpha(row[x]) / 255;
            row[x] = a == 0 ? 0 : dark ? qRgba(0x3a, 0x3a, 0x1c, a) : qRgba(0xff, 0xfb, 0xe8, a);
        }
    }
    return full;
}

// --- Point symbols ------------------------------------------------------------------------

void ruin(QPainter &p, QPointF c, double s)
{
    // The walls are drawn in pieces to leave gaps, and s is half the side of the square. With s =
    // 3.5 the gap in the left wall is only 1.4 pixels, so the caps are flat; round caps on a pen
    // of 1.3 would almost close it.
    p.setPen(pen(INK, 1.3, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    const QRectF r(c.x() - s, c.y() - s, 2 * s, 2 * s);
    p.drawLine(r.topLeft(), QPointF(r.center().x() - s * 0.25, r.top()));
    p.drawLine(QPointF(r.center().x() + s * 0.35, r.top()), r.topRight());
    p.drawLine(r.topRight(), QPointF(r.right(), r.center().y() + s * 0.2));
    p.drawLine(r.bottomRight(), r.bottomLeft());
    p.drawLine(r.bottomLeft(), QPointF(r.left(), r.center().y() - s * 0.3));
    p.drawLine(QPointF(r.left(), r.center().y() - s * 0.7), r.topLeft());
}

void hut(QPainter &p, QPointF c, double w, double h, double angle = 0)
{
    // The rectangle is drawn around the origin after moving and turning the painter, so the angle
    // turns it around its own middle.
    p.save();
    p.translate(c);
    p.rotate(angle);
    p.setPen(Qt::NoPen);
    p.setBrush(INK);
    p.drawRect(QRectF(-w / 2, -h / 2, w, h));
    p.restore();
}

void drawBuilding(QPainter &p, const Feature &b)
{
    // The first point is the symbol's anchor, so a feature needs at least one point; its name and
    // value are not used. The sizes are fixed in map pixels and do not follow the real building. A
    // kind without a branch below draws nothing. legend() calls this too, so a change to a symbol
    // shows up in both places.
    const QPointF c = b.points[0];
    const QString &k = b.kind;
    p.save();
    if (k == QLatin1String("visitor_centre")) {
        // The farmhouse in Falu red and the tourist information sign beside it.
        p.setPen(pen(INK, 0.8));
        p.setBrush(QColor(0xa8, 0x32, 0x2b));
        p.drawRect(QRectF(c.x() - 7, c.y() - 3.5, 14, 7));
        p.setBrush(QColor(0x1b, 0x5e, 0xa8));
        p.setPen(pen(Qt::white, 1.2));
        const QRectF sign(c.x() + 10, c.y() - 16, 12, 12);
        p.drawRoundedRect(sign, 2, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(sign.center().x(), sign.top() + 3), 1.2, 1.2);
        p.drawRect(QRectF(sign.center().x() - 1, sign.top() + 5, 2, 5));
    } else if (k == QLatin1String("root_cellar")) {
        p.setPen(pen(INK, 1.2, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        // QPainter::drawArc() counts in sixteenths of a degree, so 180 * 16 is the upper half of
        // the ellipse.
        p.drawArc(QRectF(c.x() - 3.5, c.y() - 3, 7, 6), 0, 180 * 16);
        p.drawLine(QPointF(c.x() - 3.5, c.y()), QPointF(c.x() + 3.5, c.y()));
    } else if (k == QLatin1String("net_shed") || k == QLatin1String("hay_barn") || k == QLatin1String("cabin")) {
        // These three kinds share one small black rectangle; the net shed alone is turned, by 30
        // degrees.
        hut(p, c, 5, 3.6, k == QLatin1String("net_shed") ? 30 : 0);
    } else if (k == QLatin1String("huts")) {
        hut(p, c + QPointF(-4, -2), 4, 3);
        hut(p, c + QPointF(3, -3), 3.5, 3);
        hut(p, c + QPointF(0, 3), 4, 3);
    } else if (k == QLatin1String("bathing_place")) {
        p.setPen(pen(QColor(0x1b, 0x5e, 0xa8), 1.3));
        p.setBrush(Qt::white);
        // The sign stands 10 pixels to the left of the place and 9 below it, not on it. The legend
        // moves its anchor the other way to get the sign back into its sample box.
        p.drawEllipse(c + QPointF(-10, 9), 5.5, 5.5);
        QPainterPath wv;
        wv.moveTo(c + QPointF(-13.5, 10));
        wv.cubicTo(c + QPointF(-12, 8), c + QPointF(-11, 8), c + QPointF(-10, 10));
        wv.cubicTo(c + QPointF(-9, 12), c + QPointF(-8, 12), c + QPointF(-6.5, 10));
        p.setBrush(Qt::NoBrush);
        p.drawPath(wv);
        p.drawEllipse(c + QPointF(-9, 6.5), 0.9, 0.9);
    } else if (k == QLatin1String("picnic_place")) {
        p.setPen(pen(INK, 1.1, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(c + QPointF(-4, -1.5), c + QPointF(4, -1.5));
        p.drawLine(c + QPointF(-2.5, -1.5), c + QPointF(-4, 3));
        p.drawLine(c + QPointF(2.5, -1.5), c + QPointF(4, 3));
        p.drawLine(c + QPointF(-5, 1), c + QPointF(5, 1));
    } else if (k == QLatin1String("charcoal_kiln")) {
        p.setPen(pen(INK, 1.4));
        p.setBrush(QColor(0x55, 0x50, 0x48, 120));
        p.drawEllipse(c, 3.5, 3.5);
    } else if (k == QLatin1String("croft_ruin") || k == QLatin1String("mill_ruin") || k == QLatin1String("furnace_ruin")) {
        ruin(p, c, 3.5);
        if (k == QLatin1String("furnace_ruin")) {
            // The slag heaps beside the stream.
            p.setPen(Qt::NoPen);
            // The heaps lie to the right of the ruin at fixed distances, whatever way the stream
            // runs on the map.
            p.setBrush(QColor(0x4a, 0x44, 0x40));
            p.drawEllipse(c + QPointF(8, 4), 2.2, 1.6);
            p.drawEllipse(c + QPointF(10, -1), 1.6, 1.3);
        }
    } else if (k == QLatin1String("beacon_cairn")) {
        p.setPen(Qt::NoPen);
        p.setBrush(INK);
        QPolygonF tri;
        tri << c + QPointF(0, -4.5) << c + QPointF(4, 2.5) << c + QPointF(-4, 2.5);
        p.drawPolygon(tri);
        p.setBrush(QColor(0xe0, 0x7a, 0x1c));
        p.drawEllipse(c + QPointF(0, -6.5), 1.6, 1.6);
    } else if (k == QLatin1String("lookout_tower")) {
        p.setPen(pen(INK, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawLine(c + QPointF(-3.5, 4), c + QPointF(-1.2, -5));
        p.drawLine(c + QPointF(3.5, 4), c + QPointF(1.2, -5));
        p.drawLine(c + QPointF(-2.6, 0.5), c + QPointF(2.6, 0.5));
        p.setBrush(INK);
        p.drawRect(QRectF(c.x() - 2.4, c.y() - 7.5, 4.8, 2.6));
    } else if (k == QLatin1String("tar_pit")) {
        p.setPen(pen(INK, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 3.8, 3.8);
        p.drawLine(c + QPointF(0, -3.8), c + QPointF(0, 0.5));
    } else if (k == QLatin1String("mine_pit")) {
        // Crossed hammers, the old sign of a mine.
        p.setPen(pen(INK, 1.3, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(c + QPointF(-4, 4), c + QPointF(3, -3));
        p.drawLine(c + QPointF(4, 4), c + QPointF(-3, -3));
        p.setPen(pen(INK, 2.2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(c + QPointF(1.5, -4.5), c + QPointF(4.5, -1.5));
        p.drawLine(c + QPointF(-1.5, -4.5), c + QPointF(-4.5, -1.5));
    } else if (k == QLatin1String("boulder")) {
        p.setPen(Qt::NoPen);
        p.setBrush(INK);
        QPolygonF tri;
        // The white pen gives the black triangle a pale rim, which keeps it readable on dark
        // ground patterns.
        p.setPen(pen(Qt::white, 1.0));
        tri << c + QPointF(0, -5) << c + QPointF(5, 3.5) << c + QPointF(-5, 3.5);
        p.drawPolygon(tri);
    } else if (k == QLatin1String("pothole")) {
        p.setPen(pen(CONTOUR.darker(140), 1.3));
        p.setBrush(QColor(0x6a, 0x9c, 0xc0));
        p.drawEllipse(c, 2.6, 2.6);
    } else if (k == QLatin1String("old_tree")) {
        p.setPen(pen(QColor(0x2d, 0x5a, 0x22), 1.3));
        p.setBrush(QColor(0x6b, 0xa0, 0x4c));
        p.drawEllipse(c + QPointF(0, -1), 3.6, 3.6);
        p.drawLine(c + QPointF(0, 2.6), c + QPointF(0, 5));
    } else if (k == QLatin1String("beaver_dam")) {
        p.setPen(pen(QColor(0x6b, 0x46, 0x22), 2.4, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(c + QPointF(-4, -2), c + QPointF(4, 2));
    } else if (k == QLatin1String("footbridge")) {
        p.setPen(pen(INK, 1.1, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(c + QPointF(-3.5, -2.5), c + QPointF(3.5, -2.5));
        p.drawLine(c + QPointF(-3.5, 2.5), c + QPointF(3.5, 2.5));
    } else if (k == QLatin1String("kettle_hole")) {
        // A closed depression: a brown ring with ticks pointing down into it.
        const QColor brown(0x8a, 0x55, 0x22);
        p.setPen(pen(brown, 1.5));
        p.setBrush(QColor(0xc9, 0xa9, 0x6f, 130));
        p.drawEllipse(c, 5, 5);
        p.setPen(pen(brown, 1.1));
        // Eight ticks, 45 degrees apart, run from the ring of radius 5 inwards to 2.6, so the
        // middle of the hollow stays open.
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * 5, c + QPointF(std::cos(a), std::sin(a)) * 2.6);
        }
    }
    p.restore();
}

// --- Layers -------------------------------------------------------------------------------

void drawForest(QPainter &p, const Park &park)
{
    // Later stands in the list cover earlier ones where they overlap. A kind without a case below
    // keeps the colour of the base forest and gets no glyphs.
    for (const Feature &f : park.forest) {
        const QPainterPath area = ring(f.points);
        QColor c = SPRUCE;
        if (f.kind == QLatin1String("old_spruce"))
            c = OLD_SPRUCE;
        else if (f.kind == QLatin1String("pine_on_rock") || f.kind == QLatin1String("pine"))
            c = PINE_ROCK;
        else if (f.kind == QLatin1String("pine_on_sand"))
            c = PINE_SAND;
        else if (f.kind == QLatin1String("deciduous"))
            c = DECIDUOUS;
        else if (f.kind == QLatin1String("birch"))
            c = BIRCH;
        else if (f.kind == QLatin1String("alder_swamp"))
            c = ALDER;
        else if (f.kind == QLatin1String("clear_cut"))
            c = CLEAR_CUT;
        else if (f.kind == QLatin1String("young_forest"))
            c = YOUNG;
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawPath(area);
        // The seed follows from the stand's kind and name and not from its place in the list, so
        // adding or moving other stands leaves the trees of this one where they were.
        const quint32 seed = quint32(qHash(f.kind + f.name) & 0xffffffffu) + 7;
        if (f.kind == QLatin1String("old_spruce")) {
            scatter(p, area, 13, seed, [&p](QPointF at, Rng &) {
                QPolygonF tree;
                tree << at + QPointF(0, -3.4) << at + QPointF(2.4, 2) << at + QPointF(-2.4, 2);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(0x4f, 0x7d, 0x3e));
                p.drawPolygon(tree);
            });
        } else if (f.kind.startsWith(QLatin1String("pine"))) {
            // The prefix test takes in pine, pine_on_rock and pine_on_sand: they differ in ground
            // colour but share this tree.
            scatter(p, area, 16, seed, [&p](QPointF at, Rng &) {
                p.setPen(pen(QColor(0x7a, 0x94, 0x55), 1.0));
                p.setBrush(Qt::NoBrush);
                p.drawLine(at + QPointF(0, 2.2), at + QPointF(0, -0.5));
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(0x7a, 0x94, 0x55));
                p.drawEllipse(at + QPointF(0, -1.6), 2.0, 1.3);
            });
        } else if (f.kind == QLatin1String("deciduous") || f.kind == QLatin1String("birch")) {
            const bool birch = f.kind == QLatin1String("birch");
            scatter(p, area, birch ? 10 : 11, seed, [&p, birch](QPointF at, Rng &) {
                p.setPen(pen(QColor(0x5d, 0x8a, 0x3c), 0.9));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(at, birch ? 1.4 : 2.4, birch ? 1.4 : 2.4);
            });
        } else if (f.kind == QLatin1String("alder_swamp")) {
            scatter(p, area, 7, seed, [&p](QPointF at, Rng &r) {
                // This draw comes out of the same generator as the grid's jitter. About half the
                // spots become a water stroke and the rest a tree crown.
                if (r.next() < 0.5) {
                    p.setPen(pen(QColor(0x2f, 0x7d, 0xb3), 1.0, Qt::SolidLine, Qt::FlatCap));
                    p.drawLine(at + QPointF(-2.5, 0), at + QPointF(2.5, 0));
                } else {
                    p.setPen(pen(QColor(0x5d, 0x8a, 0x3c), 0.9));
                    p.setBrush(Qt::NoBrush);
                    p.drawEllipse(at, 1.7, 1.7);
                }
            });
        } else if (f.kind == QLatin1String("clear_cut")) {
            scatter(p, area, 9, seed, [&p](QPointF at, Rng &) {
                p.setPen(pen(QColor(0x8a, 0x7a, 0x5a), 0.9));
                p.drawLine(at + QPointF(-1.3, -1.3), at + QPointF(1.3, 1.3));
                p.drawLine(at + QPointF(-1.3, 1.3), at + QPointF(1.3, -1.3));
            });
        } else if (f.kind == QLatin1String("young_forest")) {
            scatter(p, area, 5, seed, [&p](QPointF at, Rng &) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(0x6f, 0xa0, 0x4e));
                p.drawEllipse(at, 0.9, 0.9);
            });
        }
    }
}

void drawOpenLand(QPainter &p, const Park &park)
{
    for (const Feature &f : park.openLand) {
        // Meadow is the fallback, so pastures, old fields and unknown kinds have its colour. Of
        // these, pastures and old fields are told apart from a mown meadow by the tufts scattered
        // over them.
        QColor c = MEADOW;
        if (f.kind == QLatin1String("yard"))
            c = YARD;
        else if (f.kind == QLatin1String("field"))
            c = FIELD;
        p.setPen(pen(QColor(0xb9, 0xae, 0x7a), 0.8));
        p.setBrush(c);
        p.drawPath(ring(f.points));
        if (f.kind == QLatin1String("old_field") || f.kind == QLatin1String("pasture")) {
            scatter(p, ring(f.points), 9, 11, [&p](QPointF at, Rng &) {
                p.setPen(pen(QColor(0x9c, 0xa8, 0x5a), 0.9));
                p.drawLine(at + QPointF(-1.2, 0), at + QPointF(0, -1.6));
                p.drawLine(at + QPointF(1.2, 0), at + QPointF(0, -1.6));
            });
        }
    }
}

// generate() calls this twice: with reeds false before the relief and the lakes, and with reeds
// true after the lakes. A single call would leave the reed beds under the water or put the mires
// on top of the relief and the contours.
void drawWetlands(QPainter &p, const Park &park, bool reeds)
{
    for (const Feature &f : park.wetlands) {
        const QPainterPath area = ring(f.points);
        const bool reed = f.kind == QLatin1String("reed");
        if (reed != reeds)
            continue;
        p.setPen(Qt::NoPen);
        p.setBrush(reed ? QColor(REED.red(), REED.green(), REED.blue(), 235) : MIRE);
        p.drawPath(area);
        if (reed) {
            scatter(p, area, 3.6, 21, [&p](QPointF at, Rng &) {
                p.setPen(pen(QColor(0x46, 0x66, 0x26), 1.1));
                p.drawLine(at + QPointF(0, 1.6), at + QPointF(0, -1.8));
                p.drawLine(at + QPointF(0, 1.6), at + QPointF(-1.4, -1.2));
                p.drawLine(at + QPointF(0, 1.6), at + QPointF(1.4, -1.2));
            });
        } else {
            // The mire sign: short blue strokes in staggered rows.
            p.save();
            // The clip cuts the strokes off at the edge of the mire. It is taken away again before
            // the dashed outline is drawn, because a clipped outline would lose its outer half.
            p.setClipPath(area);
            const QRectF r = area.boundingRect();
            int row = 0;
            p.setPen(pen(QColor(0x3a, 0x86, 0xbd), 1.1, Qt::SolidLine, Qt::FlatCap));
            // Strokes of 6 pixels start 10 apart in rows 5 apart, and odd rows begin 5 further
            // right, so that each stroke lies below a gap. legend() repeats these numbers for its
            // sample.
            for (double y = r.top(); y < r.bottom(); y += 5, ++row)
                for (double x = r.left() + (row % 2) * 5; x < r.right(); x += 10)
                    p.drawLine(QPointF(x, y), QPointF(x + 6, y));
            p.restore();
            p.setPen(pen(QColor(0x3a, 0x86, 0xbd, 160), 0.8, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawPath(area);
        }
        // The pools are drawn after the strokes and the outline, so open water is free of the
        // mire's pattern.
        for (const QPolygonF &pool : f.inner) {
            p.setPen(pen(WATER_EDGE, 0.9));
            p.setBrush(WATER);
            p.drawPath(ring(pool));
        }
    }
}

void drawRock(QPainter &p, const Park &park)
{
    for (const Feature &f : park.rock) {
        const QPainterPath area = ring(f.points);
        p.setPen(pen(QColor(0x8a, 0x84, 0x78), 0.8));
        p.setBrush(ROCK);
        p.drawPath(area);
        if (f.kind == QLatin1String("boulder_field")) {
            scatter(p, area, 5, 31, [&p](QPointF at, Rng &r) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(0x4a, 0x46, 0x40));
                // The size is drawn anew for each stone and runs from 0.8 to just under 1.9
                // pixels.
                const double s = 0.8 + r.next() * 1.1;
                QPolygonF tri;
                tri << at + QPointF(0, -s) << at + QPointF(s, s * 0.7) << at + QPointF(-s, s * 0.7);
                p.drawPolygon(tri);
            });
        } else if (f.kind == QLatin1String("scree")) {
            scatter(p, area, 3.2, 41, [&p](QPointF at, Rng &r) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(0x4a, 0x46, 0x40));
                p.drawEllipse(at, 0.6 + r.next() * 0.5, 0.6 + r.next() * 0.5);
            });
        } else {
            // Bare rock: fine grey hatching.
            p.save();
            p.setClipPath(area);
            const QRectF r = area.boundingRect();
            p.setPen(pen(QColor(0x9d, 0x97, 0x8a), 0.6));
            // Each stroke climbs to the right by the full height of the box and moves right by the
            // same amount. The first one therefore has to start one height to the left of the box,
            // or the upper left corner would stay bare.
            for (double x = r.left() - r.height(); x < r.right(); x += 3.2)
                p.drawLine(QPointF(x, r.bottom()), QPointF(x + r.height(), r.top()));
            p.restore();
        }
    }
}

void drawContours(QPainter &p, const Park &park)
{
    for (const Feature &f : park.contours) {
        // Every ring whose height divides by 50 or 100 is stronger: one at 300 m is drawn 1.3 wide
        // and one at 320 m 0.8.
        const bool index = std::fmod(f.value, 100) == 0 || std::fmod(f.value, 50) == 0;
        p.setPen(pen(CONTOUR, index ? 1.3 : 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawPath(ring(f.points));
    }
    // Height numbers on the rings, at their southernmost point, upright.
    for (const Feature &f : park.contours) {
        if (std::fmod(f.value, 40) != 0)
            continue;
        // The picture's y grows to the south, so the southernmost point is the one with the
        // largest y. The ring must have at least one point.
        int best = 0;
        for (int i = 0; i < f.points.size(); ++i)
            if (f.points[i].y() > f.points[best].y())
                best = i;
        // The modulo wraps around the ring, so the two neighbours exist even when the southernmost
        // point is the first or the last in the list.
        const QPointF a = f.points[(best + f.points.size() - 1) % f.points.size()];
        const QPointF b = f.points[(best + 1) % f.points.size()];
        double angle = qRadiansToDegrees(std::atan2(b.y() - a.y(), b.x() - a.x()));
        // Turning by half a circle keeps the line's direction but puts the digits the right way
        // up: 170 degrees become -10.
        if (angle > 90)
            angle -= 180;
        if (angle < -90)
            angle += 180;
        // Spread the numbers of one hill sideways so they do not stack.
        const QPointF at = f.points[(best + int(f.value / 20) % 3 * 2) % f.points.size()];
        label(p, at, QString::number(int(f.value)), mapFont(7.5, false, false, true), CONTOUR.darker(130), angle,
              Qt::AlignCenter, QColor(0xf3, 0xf0, 0xdc, 220), 2.4);
    }
}

void drawLakes(QPainter &p, const Park &park)
{
    for (const Feature &l : park.lakes) {
        // The whole outline is filled with water first and the islands are painted over it further
        // down, so the shore bands do not have to know about the islands.
        const QPainterPath water = ring(l.points);
        p.setPen(Qt::NoPen);
        p.setBrush(WATER);
        p.drawPath(water);
        // Paler water along the shore, the deep water darker.
        p.save();
        p.setClipPath(water);
        p.setBrush(Qt::NoBrush);
        // With the clip on the water only the inner half of each stroke shows. The pen of 12 gives
        // a band 6 pixels wide, and the pen of 6 then covers the 3 pixels next to the shore with a
        // tone between that and the open water.
        p.setPen(pen(QColor(0xc6, 0xe4, 0xf3), 12));
        p.drawPath(water);
        p.setPen(pen(QColor(0xb6, 0xdb, 0xef), 6));
        p.drawPath(water);
        p.restore();
        // The shoreline is drawn after the clip has been lifted, so it keeps its full width on
        // both sides of the edge.
        p.setPen(pen(WATER_EDGE, 1.3));
        p.setBrush(Qt::NoBrush);
        p.drawPath(water);
        for (const QPolygonF &island : l.inner) {
            p.setPen(pen(WATER_EDGE, 1.1));
            p.setBrush(PINE_ROCK);
            p.drawPath(ring(island));
            scatter(p, ring(island), 6, 51, [&p](QPointF at, Rng &) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(0x7a, 0x94, 0x55));
                p.drawEllipse(at, 1.6, 1.1);
            });
        }
    }
}

void drawStreams(QPainter &p, const Park &park)
{
    p.setBrush(Qt::NoBrush);   // lines, never areas
    for (const Feature &s : park.streams) {
        // A pale line goes under the blue one so that the stream stands out from dark forest. For
        // a stream with value 2 the lower line is 3.5 wide and the upper one 1.6, which leaves a
        // rim of 0.95 on each side.
        p.setPen(pen(QColor(0xd8, 0xee, 0xf8), 1.2 + 0.35 * s.value + 1.6));
        p.drawPath(line(s.points));
        p.setPen(pen(WATER_EDGE, 0.9 + 0.35 * s.value));
        p.drawPath(line(s.points));
    }
}

void drawCliffs(QPainter &p, const Park &park)
{
    for (const Feature &c : park.cliffs) {
        // Teeth point downhill: away from the nearest summit.
        QPointF summit;
        // The nearest summit is searched from the middle point of the cliff. Spot heights of 220 m
        // or less do not count, which keeps low ones, such as the level of a lake at the foot,
        // from being taken for the top.
        double best = 1e9;
        for (const Feature &s : park.spotHeights) {
            const double d = QLineF(s.points[0], c.points[c.points.size() / 2]).length();
            if (d < best && s.value > 220) {
                best = d;
                summit = s.points[0];
            }
        }
        const QPolygonF &pts = c.points;
        QPointF mid = pts[pts.size() / 2], a = pts[std::max(0, int(pts.size() / 2) - 1)], b = pts[std::min<int>(pts.size() - 1, pts.size() / 2 + 1)];
        // The normal at the middle of the line is compared with the direction away from the
        // summit. If it points uphill, the normals of all segments are reversed; deciding once for
        // the whole cliff keeps the teeth on one side even where the line bends.
        QPointF n(-(b - a).y(), (b - a).x());
        const bool flip = QPointF::dotProduct(n, mid - summit) < 0;
        p.setPen(pen(INK, 2.0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(line(pts));
        p.setPen(pen(INK, 1.1, Qt::SolidLine, Qt::FlatCap));
        // The length left over since the last tooth, so that the teeth keep their rhythm across
        // bends. On a first segment of 10 pixels they stand at 3, 6.2 and 9.4; 0.6 is carried
        // over, and the next segment begins with a tooth at 2.4.
        double carry = 0;
        for (int i = 1; i < pts.size(); ++i) {
            const QPointF d = pts[i] - pts[i - 1];
            const double len = std::hypot(d.x(), d.y());
            // Two equal points in a row have no direction, and dividing by their distance would
            // spoil the normal.
            if (len == 0)
                continue;
            QPointF nn(-d.y() / len, d.x() / len);
            if (flip)
                nn = -nn;
            double t = 3 - carry;
            for (; t < len; t += 3.2)
                p.drawLine(pts[i - 1] + d * (t / len), pts[i - 1] + d * (t / len) + nn * 4.0);
            carry = len - (t - 3.2);
        }
    }
}

void drawRoads(QPainter &p, const Park &park)
{
    // All the dark edges are drawn in the first pass and all the surfaces in the second. In a
    // single pass, the edge of one road would run across the surface of another at each junction.
    // Surfaces are 1.8 or 1.6 narrower than the edges, which leaves a dark rim of 0.9 or 0.8 on
    // either side.
    for (int pass = 0; pass < 2; ++pass)
        for (const Feature &r : park.roads) {
            const bool county = r.kind == QLatin1String("county_road");
            if (pass == 0)
                p.setPen(pen(QColor(0x6e, 0x55, 0x3c), county ? 6.0 : 4.2, Qt::SolidLine, Qt::FlatCap));
            else
                p.setPen(pen(county ? QColor(0xf5, 0xb9, 0x42) : QColor(0xff, 0xfb, 0xef), county ? 4.2 : 2.6,
                             Qt::SolidLine, Qt::FlatCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(line(r.points));
        }
}

void drawPaths(QPainter &p, const Park &park)
{
    // Forest road first, then the paths and boardwalks over it.
    for (const Feature &f : park.paths) {
        const QPainterPath l = line(f.points);
        p.setBrush(Qt::NoBrush);
        if (f.kind == QLatin1String("forest_road")) {
            p.setPen(pen(QColor(0x6e, 0x55, 0x3c), 3.4, Qt::SolidLine, Qt::FlatCap));
            p.drawPath(l);
            p.setPen(pen(QColor(0xfd, 0xf6, 0xdc), 1.8, Qt::SolidLine, Qt::FlatCap));
            p.drawPath(l);
        }
    }
    for (const Feature &f : park.paths) {
        const QPainterPath l = line(f.points);
        p.setBrush(Qt::NoBrush);
        if (f.kind == QLatin1String("path")) {
            QPen q = pen(INK, 1.25, Qt::CustomDashLine, Qt::FlatCap);
            // The pattern counts in pen widths: at 1.25 the dashes are 5 pixels long and the gaps
            // 2.75. The legend's sample uses the same width and pattern.
            q.setDashPattern({4.0, 2.2});
            p.setPen(q);
            p.drawPath(l);
        } else if (f.kind == QLatin1String("accessible")) {
            // The pale line underneath is wider than the black one, which sets the solid path off
            // from the ground.
            p.setPen(pen(QColor(0xff, 0xfb, 0xef), 3.0));
            p.drawPath(l);
            p.setPen(pen(INK, 1.4));
            p.drawPath(l);
        } else if (f.kind == QLatin1String("hard")) {
            QPen q = pen(INK, 1.1, Qt::CustomDashLine, Qt::FlatCap);
            q.setDashPattern({1.6, 2.2});
            p.setPen(q);
            p.drawPath(l);
        } else if (f.kind == QLatin1String("boardwalk")) {
            // Two rails with planks across.
            p.setPen(pen(QColor(0x7a, 0x4f, 0x2a), 3.2, Qt::SolidLine, Qt::FlatCap));
            p.drawPath(l);
            QPen planks = pen(QColor(0xe8, 0xd2, 0xa8), 1.8, Qt::CustomDashLine, Qt::FlatCap);
            // At a width of 1.8 the planks and the gaps between them are each 1.08 pixels long.
            // The darker line below is 3.2 wide, so 0.7 pixels of it remain on both sides as
            // rails.
            planks.setDashPattern({0.6, 0.6});
            p.setPen(planks);
            p.drawPath(l);
        } else if (f.kind == QLatin1String("jetty")) {
            p.setPen(pen(QColor(0x5a, 0x3b, 0x20), 3.4, Qt::SolidLine, Qt::FlatCap));
            p.drawPath(l);
            p.setPen(pen(QColor(0xc8, 0xa0, 0x6a), 1.8, Qt::SolidLine, Qt::FlatCap));
            p.drawPath(l);
        }
    }
}

// The tour marks beside the paths, as painted on the trees along the trail.
void drawTourMarks(QPainter &p, const Park &park)
{
    for (const Tour &t : park.tours) {
        const TourStyle *s = tourStyle(t.tourId);
        if (!s)
            continue;
        // The offset counts from the route's walking direction, so a route stored the other way
        // round would have its mark on the other side of the path. Tours that share a path stay
        // apart only while their offsets come out on different sides.
        p.setPen(pen(QColor(s->colour.red(), s->colour.green(), s->colour.blue(), 210), 2.0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(line(offsetLine(t.route, s->offset)));
    }
}

void drawParking(QPainter &p, const Park &park)
{
    for (const Feature &f : park.parking) {
        // The first inner polygon is the outline of the parking area, and it takes three points to
        // make an area. Without one just the sign is drawn, up and to the left of the feature's
        // first point.
        if (!f.inner.isEmpty() && f.inner[0].size() > 2) {
            p.setPen(pen(QColor(0x6e, 0x55, 0x3c), 0.9));
            p.setBrush(QColor(0xe4, 0xe1, 0xd8));
            p.drawPath(ring(f.inner[0]));
        }
        const QPointF c = f.points[0] + QPointF(-13, -7);
        p.setPen(pen(Qt::white, 1.2));
        p.setBrush(QColor(0x1b, 0x5e, 0xa8));
        p.drawRoundedRect(QRectF(c.x() - 6, c.y() - 6, 12, 12), 2, 2);
        label(p, c + QPointF(0.3, 0.2), QStringLiteral("P"), mapFont(10, true), Qt::white, 0, Qt::AlignCenter, Qt::transparent);
    }
}

void drawBoundary(QPainter &p, const Park &park)
{
    const QPainterPath inside = ring(park.boundary);
    // The picture's rectangle with the park cut out, by the odd-even rule.
    QPainterPath outside;
    // Points in the park lie inside two outlines, the rectangle and the boundary, and count as
    // outside under this rule. The pale veil therefore falls on the surroundings alone.
    outside.setFillRule(Qt::OddEvenFill);
    outside.addRect(QRectF(QPointF(0, 0), QSizeF(park.mapSize)));
    outside.addPolygon(park.boundary);
    outside.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf6, 0xf4, 0xec, 95));
    p.drawPath(outside);
    p.save();
    // The green band is 10 pixels wide but clipped to the park, so the inner 5 pixels show. That
    // makes it plain which side of the dashed line is park.
    p.setClipPath(inside);
    p.setPen(pen(QColor(0x5b, 0x8a, 0x3c, 80), 10));
    p.setBrush(Qt::NoBrush);
    p.drawPath(inside);
    p.restore();
    QPen q = pen(QColor(0x3c, 0x6b, 0x2a), 1.4, Qt::CustomDashLine, Qt::FlatCap);
    q.setDashPattern({6, 2, 1, 2});
    p.setPen(q);
    p.drawPath(inside);
}

QPointF streamAngleAt(const Feature &s, const QPointF &at, double *angle)
{
    // Finds the line's nearest stored point, not the nearest spot between two points, and takes
    // the direction from two points before it to two after it, which evens out small bends. The
    // index is held inside the line at both ends. The line must not be empty. It serves for roads
    // and paths too, not just streams.
    int best = 0;
    for (int i = 0; i < s.points.size(); ++i)
        if (QLineF(s.points[i], at).length() < QLineF(s.points[best], at).length())
            best = i;
    const QPointF a = s.points[std::max(0, best - 2)], b = s.points[std::min<int>(s.points.size() - 1, best + 2)];
    double deg = qRadiansToDegrees(std::atan2(b.y() - a.y(), b.x() - a.x()));
    // Folds the direction into -90 to 90 degrees, so that a name along the line reads from left to
    // right whichever way the line was drawn.
    if (deg > 90)
        deg -= 180;
    if (deg < -90)
        deg += 180;
    *angle = deg;
    return s.points[best];
}

// A place name as drawn: which place, and the map pixels its text and halo cover.
struct PlaceLabel { QString kind; QString name; QPolygonF box; QPointF at; };

// The painted pixels of the tour overlays, in map pixels: a name under one of them would be
// hidden whenever that tour is shown.
struct OverlayMask
{
    QVector<QImage> images;      // as shipped, at PIXEL_RATIO pixels a map pixel
    QVector<QPoint> offsets;     // map pixels

    bool covers(const QPolygonF &box) const
    {
        for (int i = 0; i < images.size(); ++i) {
            // The box is brought from map pixels into the overlay's own pixels. With the overlay
            // at (100, 50), the map point (110, 60) becomes (20, 20).
            QPolygonF local = box.translated(-QPointF(offsets[i]));
            for (QPointF &c : local)
                c *= PIXEL_RATIO;
            // Limiting the search to the picture keeps pixel() within its range. If the name lies
            // wholly beside the overlay the rectangle is empty and the loops do not run.
            const QRect r = local.boundingRect().toAlignedRect().intersected(images[i].rect());
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (qAlpha(images[i].pixel(x, y)) > 0
                        && local.containsPoint(QPointF(x + 0.5, y + 0.5), Qt::OddEvenFill))
                        return true;
        }
        return false;
    }
};

// Where the app covers the map, in map pixels: its site markers and the next-site bar, and the
// edges of what a tour's view shows. A name under a marker or cut by the screen's edge is lost
// however well it sits on the picture. The numbers are the app's: a marker is 40 device pixels
// across (20 logical on a 2× phone, 27 on a 1.5× one), the bar lies 56 to 96 logical pixels
// below the map's top, and a tour's view on a portrait phone (375 × 598 of map area in a
// 667-high window) is the tour window's longer side across, its middle at the window's middle.
struct AppCover
{
    // Centre and radius in map pixels. Markers keep their size on the screen, so the radius on the
    // map depends on the scale at which the map is shown.
    struct Disc { QPointF c; double r; };
    QVector<Disc> wholePark;        // every marker at the whole-park scale
    QVector<Disc> tourMarkers;      // each tour's markers at its own scale
    QVector<QRectF> tourViews;      // what each tour's view shows
    QVector<QRectF> bars;           // the next-site bar over each tour's view

    static constexpr double MARKER_RADIUS = 14;   // logical pixels, the larger phone's and a margin
    static constexpr double VIEW_WIDTH = 375, VIEW_HEIGHT = 598, WINDOW_HEIGHT = 667, STATUS_BAR = 20;
    static constexpr double BAR_TOP = 52, BAR_BOTTOM = 100;

    AppCover(const Park &park)
    {
        const QSizeF map = park.mapSize;
        // The larger of the two ratios makes the map cover the screen without empty strips. For a
        // map of 1040 by 1644 pixels it is 598 / 1644 = 0.364, and a marker's radius of 14 then
        // hides about 38 map pixels.
        const double fit = std::max(VIEW_WIDTH / map.width(), VIEW_HEIGHT / map.height());
        for (const Site &s : park.sites)
            wholePark.append({s.pixel, MARKER_RADIUS / fit});
        for (const Tour &t : park.tours) {
            // The longer side of the tour's window is spread over the width of the screen. With
            // 500 map pixels the scale is 0.75: the view is 500 wide and 797 high, a marker's
            // radius covers 18.7 map pixels, and the view's top lies 418 above the middle of the
            // window.
            const double longer = std::max(t.window.width(), t.window.height());
            const double scale = VIEW_WIDTH / longer;
            const double top = t.window.center().y() - (WINDOW_HEIGHT / 2) / scale + STATUS_BAR / scale;
            QRectF view(t.window.left(), top, VIEW_WIDTH / scale, VIEW_HEIGHT / scale);
            // The view is held inside the picture.
            view.moveLeft(std::clamp(view.left(), 0.0, map.width() - view.width()));
            // std::clamp() needs a lower bound that is not above the upper one, so the view must
            // not be larger than the map in either direction. The bar below is worked out from the
            // view after this step, because it moves with it.
            view.moveTop(std::clamp(view.top(), 0.0, map.height() - view.height()));
            tourViews.append(view);
            // At a scale of 0.75 the bar lies from 69 to 133 map pixels below the top of the view.
            // bars and tourViews are filled together, so the same index belongs to the same tour
            // in both.
            bars.append(QRectF(view.left(), view.top() + BAR_TOP / scale, view.width(), (BAR_BOTTOM - BAR_TOP) / scale));
            for (const QString &id : t.siteIds)
                if (const Site *s = park.site(id))
                    tourMarkers.append({s->pixel, MARKER_RADIUS / scale});
        }
    }

    static bool under(const QVector<Disc> &discs, const QPolygonF &box)
    {
        const QRectF r = box.boundingRect();
        for (const Disc &d : discs) {
            // The point of the rectangle closest to the marker's centre; if that is nearer than
            // the radius, the two overlap. The test takes the upright rectangle around the name,
            // so for turned text it asks for a little more room than the letters need.
            const QPointF nearest(std::clamp(d.c.x(), r.left(), r.right()), std::clamp(d.c.y(), r.top(), r.bottom()));
            if (QLineF(nearest, d.c).length() < d.r)
                return true;
        }
        return false;
    }

    // How badly the app hides the name: cut by a tour view's edge (the worst: part of the name
    // is gone), under the next-site bar, under a marker (one count each). 0 when shown whole.
    int hides(const QPolygonF &box) const
    {
        const QRectF r = box.boundingRect();
        int cost = 0;
        for (int i = 0; i < tourViews.size(); ++i) {
            const QRectF &v = tourViews[i];
            // A name that lies wholly outside a view costs nothing, and neither does one at least
            // 2 pixels inside it. What remains is cut by the edge. The costs add up over the
            // tours: a name cut by two views costs 8.
            if (r.intersects(v) && !v.adjusted(2, 2, -2, -2).contains(r))
                cost += 4;
            if (r.intersects(bars[i]))
                cost += 3;
        }
        for (const Disc &d : tourMarkers)
            cost += under({d}, box) ? 1 : 0;
        return cost;
    }

    // Whether a tour's view shows the place but the name stands outside that view: the
    // visitor on that tour would look for it in vain.
    bool leavesItsView(const QPointF &place, const QPolygonF &box) const
    {
        for (const QRectF &v : tourViews)
            if (v.contains(place) && !v.adjusted(2, 2, -2, -2).contains(box.boundingRect()))
                return true;
        return false;
    }
};

// The names a visitor looks for on the whole park, which its markers must leave readable.
bool namesAnArea(const QString &kind)
{
    return kind == QLatin1String("hill") || kind == QLatin1String("mire") || kind == QLatin1String("boulder_field")
        || kind == QLatin1String("forest") || kind == QLatin1String("lake");
}

// The line a name slides along: its stream, road or forest road.
const Feature *lineNamed(const Park &park, const QString &kind, const QString &name)
{
    const QVector<Feature> *lists[] = {&park.streams, &park.roads, &park.paths};
    for (const QVector<Feature> *list : lists) {
        // Streams are looked up among the streams alone, and the other kinds among roads and then
        // paths, so a road that shares a stream's name is not mixed up with it. The result is null
        // when nothing matches, and the name is then placed without a line.
        if ((kind == QLatin1String("stream")) != (list == &park.streams))
            continue;
        for (const Feature &f : *list)
            if (f.name == name)
                return &f;
    }
    return nullptr;
}

// Chooses a spot for each place name and draws it, then adds the spot heights. The places are
// handled in list order, and a name keeps clear of those placed before it, so earlier ones have
// the first choice. placed must be empty on entry and receives one entry for each place in the
// same order; the water levels at the end look names up by that index.
void drawNames(QPainter &p, const Park &park, const OverlayMask &overlays, QVector<PlaceLabel> *placed)
{
    const QColor white(255, 255, 255, 200);
    const AppCover cover(park);
    // The tours' lines with their marks beside them: a name across them is hard to read.
    QPainterPath routes;
    {
        QPainterPathStroker stroker;
        // Six pixels on either side of each route are kept free if possible, which takes in the
        // tour marks 2.6 beside the path.
        stroker.setWidth(12);
        for (const Tour &t : park.tours)
            routes.addPath(stroker.createStroke(line(t.route)));
    }
    // The hills' spot heights stand where they are; the names keep clear of them.
    QVector<QPolygonF> heights;
    // Heights that share a lake's name are water levels. They are left out because they give way
    // to the name, not the name to them. The box must use the same font, anchor and alignment as
    // the label drawn at the end of this function, or the names would avoid the wrong spot.
    for (const Feature &s : park.spotHeights) {
        bool water = false;
        for (const Feature &l : park.lakes)
            water = water || l.name == s.name;
        if (!water)
            heights.append(labelOutline(s.points[0] + QPointF(3, 0), QString::number(int(s.value)),
                                        mapFont(8.5, false, false, true), 0, Qt::AlignLeft | Qt::AlignVCenter)
                               .united(QPolygonF(QRectF(s.points[0] - QPointF(3, 3), QSizeF(6, 6)))));
    }
    for (const Feature &f : park.places) {
        const QString &k = f.kind;
        const QString &n = f.name;
        // These are the settings for kinds that no branch below mentions. angle and shift apply to
        // names placed around a point; a name with a line takes its angle from that.
        QString text = n;
        QFont font = mapFont(9, false, false, true);
        QColor colour = NAME_LAND, halo = white;
        double angle = 0;
        QPointF shift;
        const Feature *along = nullptr;
        if (k == QLatin1String("lake")) {
            // In italic capitals and small letters, not spaced capitals: short enough to lie
            // whole inside the tour views that show only part of the lake.
            font = mapFont(12.5, false, true, false, 0.6);
            colour = NAME_WATER;
            angle = -4;
            halo = QColor(0xd6, 0xec, 0xf7, 200);
        } else if (k == QLatin1String("tarn")) {
            font = mapFont(10, false, true);
            colour = NAME_WATER;
            halo = QColor(0xe8, 0xf4, 0xfa, 200);
        } else if (k == QLatin1String("bay")) {
            font = mapFont(9.5, false, true);
            colour = NAME_WATER;
        } else if (k == QLatin1String("stream")) {
            font = mapFont(8.5, false, true);
            colour = NAME_WATER;
            along = lineNamed(park, k, n);
        } else if (k == QLatin1String("road")) {
            // Along the road, in the roads' brown.
            font = mapFont(8.5, false, false, true, 0.4);
            colour = QColor(0x5a, 0x43, 0x2c);
            along = lineNamed(park, k, n);
        } else if (k == QLatin1String("hill")) {
            font = mapFont(13, true, false, false, 0.6);
        } else if (k == QLatin1String("esker")) {
            // Beside the crest, where the path runs, not on it.
            text = n.toUpper();
            font = mapFont(10, false, true, false, 2.5);
            colour = QColor(0x7a, 0x5a, 0x2e);
            // The text runs nearly upright, and the shift moves all candidate spots 16 pixels to
            // the west.
            angle = -78;
            shift = QPointF(-16, 0);
        } else if (k == QLatin1String("forest")) {
            text = n.toUpper();
            font = mapFont(10.5, false, true, false, 2.8);
            colour = NAME_NATURE;
        } else if (k == QLatin1String("mire")) {
            // Spaced less than the forest's name: it must fit between the Crane Mire Loop's
            // lines on that tour's view.
            text = n.toUpper();
            // The letter spacing counts towards the width of the box, so a larger value makes it
            // harder to find a free spot below.
            font = mapFont(10, false, true, false, 1.2);
            colour = NAME_NATURE;
        } else if (k == QLatin1String("hamlet")) {
            font = mapFont(12, true);
        } else if (k == QLatin1String("farm")) {
            font = mapFont(10.5, true);
            colour = QColor(0x8a, 0x22, 0x1c);
        } else if (k == QLatin1String("island") || k == QLatin1String("point") || k == QLatin1String("meadow")) {
            font = mapFont(8.5, false, false, true);
        }

        // Where the name may stand: its own spot first, then nearby spots, nearest first. A
        // stream's or road's name slides along its line and turns with it.
        struct Spot { QPointF at; double angle; };
        // The candidates in order of preference. The search below takes the first of the cheapest
        // ones, so the order in which spots are added here decides between equals.
        QVector<Spot> spots;
        if (along) {
            QPolygonF pts;
            // Every few pixels along the line, not only at its bends.
            for (int i = 0; i + 1 < along->points.size(); ++i) {
                const QLineF seg(along->points[i], along->points[i + 1]);
                // About one candidate for every 4 pixels: a segment of 22 pixels gives 5. The
                // lower limit of 1 keeps the start point of very short segments.
                const int steps = std::max(1, int(seg.length() / 4));
                for (int j = 0; j < steps; ++j)
                    pts << seg.pointAt(double(j) / steps);
            }
            // The inner loop leaves out the end of each segment, as it is the start of the next.
            // The last point of the line has no next segment and is added here; the line must not
            // be empty.
            pts << along->points.last();
            // After sorting by distance the points no longer follow the line, so the direction has
            // to come from the line itself and not from neighbours in pts.
            std::stable_sort(pts.begin(), pts.end(), [&](const QPointF &a, const QPointF &b) {
                return QLineF(a, f.points[0]).length() < QLineF(b, f.points[0]).length();
            });
            for (const QPointF &q : pts) {
                // The list is sorted, so all the points after this one are too far away as well.
                if (QLineF(q, f.points[0]).length() > 110)
                    break;
                double a = 0;
                streamAngleAt(*along, q, &a);
                // On the line, or beside it (a road that a tour walks, beside the tour's line).
                for (double side : {0.0, -7.0, 7.0, -11.0, 11.0, -15.0, 15.0, -19.0, 19.0}) {
                    // The direction at right angles to the text. For level text it points straight
                    // down, so a side of 7 puts the name 7 pixels below the line and -7 the same
                    // distance above it.
                    const double r = qDegreesToRadians(a + 90);
                    spots.append({q + QPointF(std::cos(r), std::sin(r)) * side, a});
                }
            }
            // The line may pass nowhere within 110 pixels of the place. The place itself is then
            // the first candidate, turned like the nearest part of the line.
            if (spots.isEmpty()) {
                double a = 0;
                streamAngleAt(*along, f.points[0], &a);
                spots.append({f.points[0], a});
            }
        }
        {
            // A grid around its spot, nearest first; a name moves sideways more readily than
            // up or down. A line's name comes to it only when no spot along the line will do,
            // level then, or turned as the line turns nearest its place.
            QVector<QPointF> offsets;
            // Never farther than a name may stray from its place (the content check allows 130).
            for (int dy = -90; dy <= 90; dy += 3)
                for (int dx = -126; dx <= 126; dx += 3)
                    if (std::hypot(dx, dy) <= 126)
                        offsets.append(QPointF(dx, dy));
            // Dividing the sideways part by 1.6 makes 16 pixels to the side as cheap as 10 up or
            // down. The smallest cost, 0, is the place itself, so the grid starts there and the
            // list of spots is not empty after this block.
            auto cost = [](const QPointF &d) { return std::hypot(d.x() / 1.6, d.y()); };
            std::stable_sort(offsets.begin(), offsets.end(),
                             [&](const QPointF &a, const QPointF &b) { return cost(a) < cost(b); });
            double lineAngle = angle;
            if (along)
                streamAngleAt(*along, f.points[0], &lineAngle);
            // The stable sort keeps equally cheap offsets in the order they were made, which makes
            // the choice the same in each run. For a name with a line each offset is tried twice,
            // level first and then turned.
            for (const QPointF &d : offsets)
                for (const double a : along ? QList<double>{0.0, lineAngle} : QList<double>{angle})
                    spots.append({f.points[0] + shift + d, a});
        }
        // The nearest spot that nothing hides; failing that, the one the app hides least (the
        // markers of the whole park least of all), a trail's line beneath worse than any of
        // that; where every spot clashes with another name or an overlay, the first.
        const bool area = namesAnArea(k);
        // -1 means that no spot without a clash has been found yet.
        int best = -1;
        double bestLevel = 1e9;
        // A cost of 0 cannot be beaten, so the search ends there. As the spots are sorted by
        // nearness, that is also the first faultless one.
        for (int i = 0; i < spots.size() && bestLevel > 0; ++i) {
            const QPolygonF b = labelOutline(spots[i].at, text, font, spots[i].angle);
            // These clashes rule a spot out whatever its cost: the painted pixels of an overlay, a
            // name placed earlier or the number of a hill. The costs below merely rank the spots
            // that are left.
            bool clash = overlays.covers(b);
            for (const PlaceLabel &other : *placed)
                clash = clash || other.box.intersects(b);
            for (const QPolygonF &h : heights)
                clash = clash || h.intersects(b);
            if (clash)
                continue;
            QPainterPath boxPath;
            boxPath.addPolygon(b);
            // The weights put the reasons in order. A tour's line beneath the name costs 100 and
            // outweighs the usual sums of the rest; view edges, bar and markers cost 4, 3 and 1
            // each; a marker at the whole-park scale costs 0.5 and standing outside the place's
            // own view 0.3. The last two together, 0.8, still beat a single tour marker.
            const double total = (routes.intersects(boxPath) ? 100 : 0) + cover.hides(b)
                + (area && AppCover::under(cover.wholePark, b) ? 0.5 : 0)
                + (cover.leavesItsView(f.points[0], b) ? 0.3 : 0);
            // A spot has to be strictly better to replace the earlier one, so the nearest of
            // several equal spots wins.
            if (total < bestLevel) {
                bestLevel = total;
                best = i;
            }
        }
        // A cost of 0.3 on its own passes without a message. If all the spots clashed, bestLevel
        // is still the starting value of 1e9 and that is the cost printed.
        if (bestLevel >= 0.5)
            std::printf("mapgen: the name %s finds no spot clear of everything (cost %.1f)\n", qPrintable(n), bestLevel);
        const Spot chosen = spots[std::max(best, 0)];
        // The box is worked out with the same text, font and angle that label() gets in the next
        // line. It blocks this spot for the names that follow and goes into labels.json through
        // placed.
        const QPolygonF box = labelOutline(chosen.at, text, font, chosen.angle);
        label(p, chosen.at, text, font, colour, chosen.angle, Qt::AlignCenter, halo);
        placed->append({k, n, box, chosen.at});
    }
    for (const Feature &s : park.spotHeights) {
        // Lake and mire levels in the water/mire colour, hills as dot and number.
        bool water = false;
        for (const Feature &l : park.lakes)
            water = water || l.name == s.name;
        if (water) {
            // The water level, moved below a name that stands on the same spot.
            QPointF at = s.points[0];
            // placed and park.places have the same order, so index i is the name that belongs to
            // place i. The level is set 14 pixels below where the name ended up, which may be far
            // from where the place itself is.
            for (int i = 0; i < park.places.size(); ++i)
                if (QLineF(park.places[i].points[0], at).length() < 25)
                    at = (*placed)[i].at + QPointF(0, 14);
            label(p, at, QString::number(int(s.value)), mapFont(8, false, true, true), NAME_WATER);
            continue;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(INK);
        p.drawEllipse(s.points[0], 1.4, 1.4);
        // The number starts 3 pixels to the right of the dot. The same offset is part of the boxes
        // in heights above.
        label(p, s.points[0] + QPointF(3, 0), QString::number(int(s.value)), mapFont(8.5, false, false, true), NAME_LAND, 0,
              Qt::AlignLeft | Qt::AlignVCenter);
    }
}

// --- Margins: title, legend, scale, north arrow ----------------------------------------------

void panel(QPainter &p, const QRectF &r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    // The shadow is the same rectangle moved down and to the right; it goes first so that the
    // panel covers the rest of it.
    p.drawRoundedRect(r.translated(1.5, 2), 6, 6);
    p.setPen(pen(QColor(0x8a, 0x93, 0x84), 1));
    p.setBrush(QColor(PANEL.red(), PANEL.green(), PANEL.blue(), 240));
    p.drawRoundedRect(r, 6, 6);
}

// Here at is the left end of the baseline, while label() takes the middle of the text. The text is
// drawn without a halo, as it stands on a plain panel.
void text(QPainter &p, const QPointF &at, const QString &s, const QFont &f, const QColor &c)
{
    p.setFont(f);
    p.setPen(c);
    p.drawText(at, s);
}

// The legend's entries run down in `columns` columns of `rows` entries each.
void legend(QPainter &p, const Park &park, const QRectF &box, int rows, double columnWidth)
{
    // Area colours come from the constants the map uses and change with it. The glyphs and most
    // line styles are written out again below, so a change to a pattern in the layers above has to
    // be made here too.
    panel(p, box);
    double y = box.top() + 24;
    double x = box.left() + 12;
    text(p, QPointF(x, y), QStringLiteral("Teckenförklaring"), mapFont(15, true), NAME_LAND);
    text(p, QPointF(x + 150, y), QStringLiteral("Legend"), mapFont(MARGIN_TEXT_PX + 1, false, true), QColor(0x6b, 0x73, 0x66));
    y += 12;
    const double top = y;
    int row = 0;
    // Draws one entry and moves on to the next free place. draw gets the sample's rectangle and is
    // called between save() and restore(), so it may change pens, brushes and the clip without
    // harming the texts or later entries.
    auto entry = [&](const QString &sv, const QString &en, auto draw) {
        const QRectF sample(x, y + 4, 28, 16);
        p.save();
        draw(sample);
        p.restore();
        text(p, QPointF(x + 36, y + 11), sv, mapFont(MARGIN_TEXT_PX, false, false, true), NAME_LAND);
        text(p, QPointF(x + 36, y + 24), en, mapFont(MARGIN_TEXT_PX, false, true, true), QColor(0x5b, 0x63, 0x56));
        y += 29;
        // When a column is full, x moves to the next one and y goes back to the top. The 35
        // entries below fill three columns of 12 but for one place; a 37th would start a fourth
        // column outside the box that margins() reserves.
        if (++row == rows) {
            row = 0;
            x += columnWidth;
            y = top;
        }
    };
    auto area = [&](const QColor &c, auto extra) {
        // Colour and pattern are captured by value because the returned function runs after area()
        // has ended and its parameters are gone. The painter is captured by reference and outlives
        // the call. lineSample, symbol and symbols follow the same scheme.
        return [&, c, extra](const QRectF &r) {
            p.setPen(pen(QColor(0x9a, 0x9a, 0x8a), 0.6));
            p.setBrush(c);
            p.drawRect(r);
            QPainterPath a;
            a.addRect(r);
            extra(a);
        };
    };
    auto none = [](const QPainterPath &) {};
    entry(QStringLiteral("Granskog"), QStringLiteral("Spruce forest"), area(SPRUCE, none));
    entry(QStringLiteral("Gammal skog"), QStringLiteral("Old-growth forest"), area(OLD_SPRUCE, [&](const QPainterPath &a) {
        // The spacing is tighter than on the map, 9 here against 13 there, so that the small
        // sample shows more than one or two trees.
        scatter(p, a, 9, 3, [&p](QPointF at, Rng &) {
            QPolygonF tree;
            tree << at + QPointF(0, -3.4) << at + QPointF(2.4, 2) << at + QPointF(-2.4, 2);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x4f, 0x7d, 0x3e));
            p.drawPolygon(tree);
        });
    }));
    entry(QStringLiteral("Tallskog"), QStringLiteral("Pine forest"), area(PINE_ROCK, [&](const QPainterPath &a) {
        scatter(p, a, 10, 5, [&p](QPointF at, Rng &) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x7a, 0x94, 0x55));
            p.drawEllipse(at, 2.0, 1.3);
        });
    }));
    entry(QStringLiteral("Lövskog"), QStringLiteral("Broadleaf trees"), area(DECIDUOUS, [&](const QPainterPath &a) {
        scatter(p, a, 8, 9, [&p](QPointF at, Rng &) {
            p.setPen(pen(QColor(0x5d, 0x8a, 0x3c), 0.9));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(at, 2.2, 2.2);
        });
    }));
    entry(QStringLiteral("Björkskog"), QStringLiteral("Birch wood"), area(BIRCH, [&](const QPainterPath &a) {
        scatter(p, a, 7, 17, [&p](QPointF at, Rng &) {
            p.setPen(pen(QColor(0x5d, 0x8a, 0x3c), 0.9));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(at, 1.4, 1.4);
        });
    }));
    entry(QStringLiteral("Alsumpskog"), QStringLiteral("Alder swamp"), area(ALDER, [&](const QPainterPath &a) {
        scatter(p, a, 6, 19, [&p](QPointF at, Rng &r) {
            if (r.next() < 0.5) {
                p.setPen(pen(QColor(0x2f, 0x7d, 0xb3), 1.0, Qt::SolidLine, Qt::FlatCap));
                p.drawLine(at + QPointF(-2.5, 0), at + QPointF(2.5, 0));
            } else {
                p.setPen(pen(QColor(0x5d, 0x8a, 0x3c), 0.9));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(at, 1.7, 1.7);
            }
        });
    }));
    entry(QStringLiteral("Ungskog"), QStringLiteral("Young forest"), area(YOUNG, [&](const QPainterPath &a) {
        scatter(p, a, 4, 23, [&p](QPointF at, Rng &) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x6f, 0xa0, 0x4e));
            p.drawEllipse(at, 0.9, 0.9);
        });
    }));
    entry(QStringLiteral("Hygge"), QStringLiteral("Clear-cut"), area(CLEAR_CUT, [&](const QPainterPath &a) {
        scatter(p, a, 6, 29, [&p](QPointF at, Rng &) {
            p.setPen(pen(QColor(0x8a, 0x7a, 0x5a), 0.9));
            p.drawLine(at + QPointF(-1.3, -1.3), at + QPointF(1.3, 1.3));
            p.drawLine(at + QPointF(-1.3, 1.3), at + QPointF(1.3, -1.3));
        });
    }));
    entry(QStringLiteral("Äng, betesmark"), QStringLiteral("Meadow, pasture"), area(MEADOW, none));
    entry(QStringLiteral("Åker"), QStringLiteral("Field"), area(FIELD, none));
    entry(QStringLiteral("Myr"), QStringLiteral("Bog, mire"), area(MIRE, [&](const QPainterPath &a) {
        // The clip stays in place when this function returns and is undone by the restore() in
        // entry.
        p.setClipPath(a);
        p.setPen(pen(QColor(0x3a, 0x86, 0xbd), 1.1, Qt::SolidLine, Qt::FlatCap));
        int row = 0;
        for (double yy = a.boundingRect().top() + 2; yy < a.boundingRect().bottom(); yy += 5, ++row)
            for (double xx = a.boundingRect().left() + (row % 2) * 5; xx < a.boundingRect().right(); xx += 10)
                p.drawLine(QPointF(xx, yy), QPointF(xx + 6, yy));
    }));
    entry(QStringLiteral("Vass"), QStringLiteral("Reed bed"), area(REED, [&](const QPainterPath &a) {
        scatter(p, a, 5.5, 13, [&p](QPointF at, Rng &) {
            p.setPen(pen(QColor(0x4c, 0x7c, 0x4a), 0.9));
            p.drawLine(at + QPointF(0, 1.6), at + QPointF(0, -1.8));
        });
    }));
    entry(QStringLiteral("Berg i dagen"), QStringLiteral("Bare rock"), area(ROCK, none));
    entry(QStringLiteral("Blockmark"), QStringLiteral("Boulder field"), area(ROCK, [&](const QPainterPath &a) {
        scatter(p, a, 5, 31, [&p](QPointF at, Rng &) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x4a, 0x46, 0x40));
            QPolygonF tri;
            tri << at + QPointF(0, -1.4) << at + QPointF(1.4, 1) << at + QPointF(-1.4, 1);
            p.drawPolygon(tri);
        });
    }));
    entry(QStringLiteral("Sjö, bäck"), QStringLiteral("Lake, stream"), [&](const QRectF &r) {
        p.setPen(pen(WATER_EDGE, 1.0));
        p.setBrush(WATER);
        // The water fills the left part of the sample and leaves 12 pixels on the right for the
        // stream's line.
        p.drawRect(r.adjusted(0, 0, -12, 0));
        p.setPen(pen(WATER_EDGE, 1.6));
        p.drawLine(QPointF(r.right() - 8, r.top()), QPointF(r.right() - 3, r.bottom()));
    });
    auto lineSample = [&](auto draw) {
        return [&, draw](const QRectF &r) {
            QPainterPath l;
            l.moveTo(r.left(), r.center().y());
            l.lineTo(r.right(), r.center().y());
            draw(l);
        };
    };
    entry(QStringLiteral("Länsväg"), QStringLiteral("County road"), lineSample([&](const QPainterPath &l) {
        p.setPen(pen(QColor(0x6e, 0x55, 0x3c), 6, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(l);
        p.setPen(pen(QColor(0xf5, 0xb9, 0x42), 4.2, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(l);
    }));
    entry(QStringLiteral("Grusväg, skogsväg"), QStringLiteral("Gravel or forest road"), lineSample([&](const QPainterPath &l) {
        p.setPen(pen(QColor(0x6e, 0x55, 0x3c), 4.2, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(l);
        p.setPen(pen(QColor(0xff, 0xfb, 0xef), 2.6, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(l);
    }));
    entry(QStringLiteral("Stig"), QStringLiteral("Path"), lineSample([&](const QPainterPath &l) {
        QPen q = pen(INK, 1.25, Qt::CustomDashLine, Qt::FlatCap);
        q.setDashPattern({4.0, 2.2});
        p.setPen(q);
        p.drawPath(l);
    }));
    entry(QStringLiteral("Grusad stig, tillgänglig"), QStringLiteral("Gravel path, accessible"), lineSample([&](const QPainterPath &l) {
        p.setPen(pen(INK, 1.4));
        p.drawPath(l);
    }));
    entry(QStringLiteral("Brant, stenig stig"), QStringLiteral("Rough, steep path"), lineSample([&](const QPainterPath &l) {
        QPen q = pen(INK, 1.1, Qt::CustomDashLine, Qt::FlatCap);
        q.setDashPattern({1.6, 2.2});
        p.setPen(q);
        p.drawPath(l);
    }));
    entry(QStringLiteral("Spång, brygga"), QStringLiteral("Boardwalk, jetty"), lineSample([&](const QPainterPath &l) {
        p.setPen(pen(QColor(0x7a, 0x4f, 0x2a), 3.2, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(l);
        QPen planks = pen(QColor(0xe8, 0xd2, 0xa8), 1.8, Qt::CustomDashLine, Qt::FlatCap);
        planks.setDashPattern({0.6, 0.6});
        p.setPen(planks);
        p.drawPath(l);
    }));
    entry(QStringLiteral("Höjdkurva 20 m"), QStringLiteral("Contour, 20 m"), lineSample([&](const QPainterPath &l) {
        p.setPen(pen(CONTOUR, 1.0));
        p.drawPath(l);
    }));
    entry(QStringLiteral("Stup"), QStringLiteral("Cliff"), [&](const QRectF &r) {
        p.setPen(pen(INK, 2.0));
        p.drawLine(QPointF(r.left(), r.top() + 5), QPointF(r.right(), r.top() + 5));
        p.setPen(pen(INK, 1.1, Qt::SolidLine, Qt::FlatCap));
        for (double xx = r.left() + 2; xx < r.right(); xx += 3.2)
            p.drawLine(QPointF(xx, r.top() + 5), QPointF(xx, r.top() + 9));
    });
    entry(QStringLiteral("Nationalparksgräns"), QStringLiteral("National park boundary"), lineSample([&](const QPainterPath &l) {
        p.setPen(pen(QColor(0x5b, 0x8a, 0x3c, 80), 6, Qt::SolidLine, Qt::FlatCap));
        // The band is set 3 pixels below the dashed line, so that it lies on one side of it as it
        // does along the real boundary.
        p.drawPath(l.translated(0, 3));
        QPen q = pen(QColor(0x3c, 0x6b, 0x2a), 1.4, Qt::CustomDashLine, Qt::FlatCap);
        q.setDashPattern({6, 2, 1, 2});
        p.setPen(q);
        p.drawPath(l);
    }));
    auto symbol = [&](const char *kind) {
        return [&, kind](const QRectF &r) {
            Feature f;
            f.kind = QString::fromLatin1(kind);
            // Most symbols are drawn around their anchor, but the visitor centre has its sign up
            // to the right and the bathing place its sign down to the left. These shifts bring
            // both back to about the middle of the sample.
            f.points << r.center() + (f.kind == QLatin1String("visitor_centre") ? QPointF(-6, 4)
                                      : f.kind == QLatin1String("bathing_place") ? QPointF(10, -8) : QPointF(0, 0));
            drawBuilding(p, f);
        };
    };
    entry(QStringLiteral("Besökscentrum"), QStringLiteral("Visitor centre"), symbol("visitor_centre"));
    entry(QStringLiteral("Parkering"), QStringLiteral("Parking"), [&](const QRectF &r) {
        p.setPen(pen(Qt::white, 1.2));
        p.setBrush(QColor(0x1b, 0x5e, 0xa8));
        const QPointF c = r.center();
        p.drawRoundedRect(QRectF(c.x() - 6, c.y() - 6, 12, 12), 2, 2);
        label(p, c + QPointF(0.3, 0.2), QStringLiteral("P"), mapFont(10, true), Qt::white, 0, Qt::AlignCenter, Qt::transparent);
    });
    entry(QStringLiteral("Byggnad, lada, ruin"), QStringLiteral("Building, hay barn, ruin"), [&](const QRectF &r) {
        hut(p, r.center() + QPointF(-7, 0), 6, 4);
        ruin(p, r.center() + QPointF(7, 0), 3.5);
    });
    entry(QStringLiteral("Utsiktstorn, badplats"), QStringLiteral("Lookout tower, bathing place"), [&](const QRectF &r) {
        Feature t;
        t.kind = QStringLiteral("lookout_tower");
        t.points << r.center() + QPointF(-8, 2);
        drawBuilding(p, t);
        Feature b;
        b.kind = QStringLiteral("bathing_place");
        // The bathing sign lands 10 to the left of this anchor and 9 below it, so it ends up at 6
        // to the right of the middle, beside the tower.
        b.points << r.center() + QPointF(16, -9);
        drawBuilding(p, b);
    });
    // Point symbols two to an entry, each drawn as on the map.
    auto symbols = [&](const char *left, const char *right) {
        return [&, left, right](const QRectF &r) {
            for (const auto &[kind, dx] : {std::pair{left, -7.0}, std::pair{right, 8.0}}) {
                // A null name on the right means a single symbol, which is then centred instead of
                // being moved to the left.
                if (!kind)
                    continue;
                Feature f;
                f.kind = QString::fromLatin1(kind);
                f.points << r.center() + QPointF(right ? dx : 0, 0);
                drawBuilding(p, f);
            }
        };
    };
    entry(QStringLiteral("Rastplats"), QStringLiteral("Picnic table"), symbols("picnic_place", nullptr));
    entry(QStringLiteral("Kolbotten, tjärdal"), QStringLiteral("Charcoal kiln, tar pit"), symbols("charcoal_kiln", "tar_pit"));
    entry(QStringLiteral("Dödisgrop, jättegryta"), QStringLiteral("Kettle hole, pothole"), symbols("kettle_hole", "pothole"));
    entry(QStringLiteral("Skärpning, jordkällare"), QStringLiteral("Trial pit, root cellar"), symbols("mine_pit", "root_cellar"));
    entry(QStringLiteral("Gammalt träd, bäverdamm"), QStringLiteral("Old tree, beaver dam"), symbols("old_tree", "beaver_dam"));
    entry(QStringLiteral("Vårdkase, flyttblock"), QStringLiteral("Beacon cairn, erratic"), symbols("beacon_cairn", "boulder"));
    entry(QStringLiteral("Hytta, gångbro"), QStringLiteral("Furnace ruin, footbridge"), symbols("furnace_ruin", "footbridge"));
    Q_UNUSED(park);
}

void northArrow(QPainter &p, const QPointF &c)
{
    p.setPen(pen(INK, 1.2));
    p.setBrush(QColor(PANEL.red(), PANEL.green(), PANEL.blue(), 240));
    p.drawEllipse(c, 34, 34);
    QPolygonF left, right;
    // The two halves share the tip and the notch on the middle line; the left one is dark and the
    // right one white.
    left << c + QPointF(0, -28) << c + QPointF(-11, 18) << c + QPointF(0, 10);
    right << c + QPointF(0, -28) << c + QPointF(11, 18) << c + QPointF(0, 10);
    p.setPen(pen(INK, 1.0));
    p.setBrush(INK);
    p.drawPolygon(left);
    p.setBrush(Qt::white);
    p.drawPolygon(right);
    label(p, c + QPointF(0, -44), QStringLiteral("N"), mapFont(15, true), NAME_LAND, 0, Qt::AlignCenter,
          QColor(255, 255, 255, 220), 3);
}

void scaleBar(QPainter &p, const Park &park, const QPointF &origin)
{
    // 0 - 250 - 500 - 1000 m; map pixels per metre from the picture's own resolution.
    const double ppm = 1.0 / park.metresPerPixel;
    // In metres. With 5 m a map pixel the bar is 200 pixels long, in pieces of 50, 50 and 100 that
    // alternate between dark and white. The loop over the pieces reads one tick ahead, so there is
    // one tick more than there are pieces.
    const double ticks[] = {0, 250, 500, 1000};
    for (int i = 0; i < 3; ++i) {
        const QRectF seg(origin.x() + ticks[i] * ppm, origin.y(), (ticks[i + 1] - ticks[i]) * ppm, 6);
        p.setPen(pen(INK, 1.0, Qt::SolidLine, Qt::SquareCap));
        p.setBrush(i % 2 ? QColor(Qt::white) : INK);
        p.drawRect(seg);
    }
    for (double t : ticks)
        label(p, QPointF(origin.x() + t * ppm, origin.y() - 8), t == 1000 ? QStringLiteral("1 km") : QString::number(int(t)),
              mapFont(MARGIN_TEXT_PX, t == 1000), NAME_LAND, 0, Qt::AlignCenter, Qt::transparent);
}

void margins(QPainter &p, const Park &park)
{
    const double W = park.mapSize.width(), H = park.mapSize.height();
    // Title, top left; north arrow, top right.
    {
        const QRectF box(20, 20, 560, 132);
        panel(p, box);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2f, 0x4a, 0x2b));
        p.drawRoundedRect(QRectF(box.left(), box.top(), 12, box.height()), 6, 6);
        p.drawRect(QRectF(box.left() + 6, box.top(), 6, box.height()));
        text(p, QPointF(box.left() + 30, box.top() + 52), QStringLiteral("Lindmora nationalpark"), mapFont(38, true), QColor(0x2f, 0x4a, 0x2b));
        text(p, QPointF(box.left() + 32, box.top() + 82), QStringLiteral("Karta för besökare  ·  Visitor map"), mapFont(16), NAME_LAND);
        text(p, QPointF(box.left() + 32, box.top() + 110),
             QStringLiteral("Sjöar, myrar och skogsberg i västra Bergslagen  ·  Lakes, mires and forested hills"),
             mapFont(11.5, false, true), QColor(0x6b, 0x73, 0x66));
    }
    northArrow(p, QPointF(W - 70, 96));
    // Along the foot of the portrait map: the legend in three columns and beside it the trails
    // with the scale beneath them, below the park and its roads. Nothing stands above them, so
    // the streams and roads run on until the margin.
    const double legendHeight = 53 + 12 * 29 + 6;
    const QRectF legendBox(20, H - 20 - legendHeight, 642, legendHeight);
    legend(p, park, legendBox, 12, 206);
    // Fills what is left beside the legend up to 20 pixels from the right edge. On a map 1040 wide
    // the legend ends at 662, so this box starts at 678 and is 342 wide.
    const QRectF box(legendBox.right() + 16, legendBox.top(), W - 20 - legendBox.right() - 16, legendHeight);
    panel(p, box);
    text(p, QPointF(box.left() + 12, box.top() + 24), QStringLiteral("Leder"), mapFont(15, true), NAME_LAND);
    text(p, QPointF(box.left() + 68, box.top() + 24), QStringLiteral("Trails"), mapFont(MARGIN_TEXT_PX + 1, false, true), QColor(0x6b, 0x73, 0x66));
    // The trails' names in both languages, as the app's tables give them.
    QFile englishFile(Output::path(QStringLiteral("assets/language/english.json")));
    const QJsonObject english = englishFile.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(englishFile.readAll()).object() : QJsonObject();
    double y = box.top() + 42;
    for (int i = 0; i < park.tours.size(); ++i) {
        const Tour &t = park.tours[i];
        const TourStyle *s = tourStyle(t.tourId);
        if (!s)
            continue;
        p.setPen(pen(s->colour, 4, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(box.left() + 12, y + 4), QPointF(box.left() + 32, y + 4));
        const QFont swedishFont = mapFont(MARGIN_TEXT_PX, true, false, true);
        const QString swedish = QString::fromUtf8(s->name);
        text(p, QPointF(box.left() + 40, y + 9), swedish, swedishFont, NAME_LAND);
        // The key is built from the tour's place in the list, not from its id: the first tour
        // reads tour1Title. The order of park.tours therefore has to match the language table.
        // Tours skipped for lack of a style still count.
        const QString englishName = english.value(QStringLiteral("tour%1Title").arg(i + 1)).toString();
        if (!englishName.isEmpty())
            text(p, QPointF(box.left() + 40 + QFontMetricsF(swedishFont).horizontalAdvance(swedish) + 6, y + 9),
                 QStringLiteral("·  ") + englishName, mapFont(MARGIN_TEXT_PX, false, true, true), QColor(0x5b, 0x63, 0x56));
        // Metres become kilometres with one decimal and a Swedish decimal comma, so 4230 m is
        // shown as 4,2 km.
        text(p, QPointF(box.left() + 40, y + 24),
             QStringLiteral("%1 km").arg(QString::number(t.lengthMetres / 1000.0, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','))),
             mapFont(MARGIN_TEXT_PX, false, false, true), QColor(0x5b, 0x63, 0x56));
        // The rule and the scale below start where the list ends, so each further trail pushes
        // them down by 44 pixels inside a box of fixed height.
        y += 44;
    }
    // The scale, the contours' interval and the grid, under a rule.
    y += 4;
    p.setPen(pen(QColor(0xc9, 0xc4, 0xb4), 1));
    p.drawLine(QPointF(box.left() + 12, y), QPointF(box.right() - 12, y));
    scaleBar(p, park, QPointF(box.left() + 16, y + 34));
    text(p, QPointF(box.left() + 16, y + 62), QStringLiteral("Ekvidistans 20 m  ·  Contour interval 20 m"),
         mapFont(MARGIN_TEXT_PX, false, false, true), NAME_LAND);
    text(p, QPointF(box.left() + 16, y + 79), QStringLiteral("UTM zon 33N  ·  UTM zone 33N"),
         mapFont(MARGIN_TEXT_PX, false, false, true), NAME_LAND);
    text(p, QPointF(box.left() + 16, y + 96), QStringLiteral("Norr är uppåt  ·  North is up"),
         mapFont(MARGIN_TEXT_PX, false, true, true), QColor(0x5b, 0x63, 0x56));
}

// --- The tour overlays ----------------------------------------------------------------------

struct OverlayInfo { QString name; QString file; QString tourId; QRect rect; };

// Draws one tour as a transparent picture cut to its route. The returned rectangle is in map
// pixels whatever the ratio, so calls with different ratios describe the same place. The route
// needs at least one point for its start sign.
OverlayInfo drawOverlay(const Park &park, const Tour &t, int ratio, QImage *out)
{
    const TourStyle *s = tourStyle(t.tourId);
    const QColor colour = s ? s->colour : QColor(Qt::red);
    const int margin = 14;
    const QRectF b = t.route.boundingRect();
    // A QRect made from two corners includes both. A route from x = 100.4 to 300.2 gives 86 to
    // 315, a width of 230. The margin of 14 leaves room for the wide white line and the start
    // disc, except where the map's edge cuts it off.
    QRect r(QPoint(int(std::floor(b.left())) - margin, int(std::floor(b.top())) - margin),
            QPoint(int(std::ceil(b.right())) + margin, int(std::ceil(b.bottom())) + margin));
    r = r.intersected(QRect(QPoint(0, 0), park.mapSize));
    QImage img(r.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The scale is set before the shift, so the shift and everything drawn after it count in map
    // pixels.
    p.scale(ratio, ratio);
    p.translate(-r.topLeft());
    const QPainterPath route = line(t.route);
    p.setBrush(Qt::NoBrush);
    // Three lines on top of each other: a wide, half-clear white one, the tour's colour, and a
    // thin lighter core.
    p.setPen(pen(QColor(255, 255, 255, 170), 8));
    p.drawPath(route);
    p.setPen(pen(colour, 4.6));
    p.drawPath(route);
    p.setPen(pen(colour.lighter(150), 1.2));
    p.drawPath(route);
    // Direction of walking: chevrons along the route.
    const double step = 70;
    // along is the length walked up to the current segment and next the distance of the next
    // chevron. The first stands at 35 and the others follow every 70. After a first segment of 100
    // pixels the next one is due at 105, that is 5 into the second.
    double along = 0, next = step / 2;
    for (int i = 1; i < t.route.size(); ++i) {
        const QLineF seg(t.route[i - 1], t.route[i]);
        // A long segment may take several chevrons. next is always beyond along when a segment
        // begins, so one of length 0 does not enter the loop and nothing is divided by 0.
        while (next <= along + seg.length()) {
            const QPointF at = seg.pointAt((next - along) / seg.length());
            p.save();
            p.translate(at);
            // QLineF::angle() grows counter-clockwise while the painter turns clockwise, hence the
            // minus sign.
            p.rotate(-seg.angle());
            QPolygonF chev;
            chev << QPointF(-3.2, -3.8) << QPointF(2.6, 0) << QPointF(-3.2, 3.8);
            p.setPen(pen(Qt::white, 1.8));
            p.drawPolyline(chev);
            p.restore();
            next += step;
        }
        along += seg.length();
    }
    // Start, where the visitor sets off.
    const QPointF start = t.route.first();
    p.setPen(pen(Qt::white, 2));
    p.setBrush(colour);
    p.drawEllipse(start, 6.5, 6.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    QPolygonF play;
    play << start + QPointF(-2, -3.4) << start + QPointF(3.6, 0) << start + QPointF(-2, 3.4);
    p.drawPolygon(play);
    // Finishes the painting before the image is handed over, while the painter still refers to
    // img.
    p.end();
    *out = img;
    return {t.overlay, QStringLiteral("assets/map/%1@2x.png").arg(t.overlay), t.tourId, r};
}

// The shortest distance from a point to a line of segments. The nearest spot on each segment is
// found by projection and held between its ends: for the segment from (0, 0) to (10, 0) and the
// point (13, 4), t is cut from 1.3 to 1 and the distance is 5. Lines of fewer than two points give
// 1e12, which counts as nowhere near.
double distanceToLine(const QPointF &p, const QPolygonF &l)
{
    double best = 1e12;
    for (int i = 1; i < l.size(); ++i) {
        const QPointF a = l[i - 1], d = l[i] - a;
        const double L = QPointF::dotProduct(d, d);
        const double t = L == 0 ? 0 : std::clamp(QPointF::dotProduct(p - a, d) / L, 0.0, 1.0);
        best = std::min(best, QLineF(p, a + d * t).length());
    }
    return best;
}

// What lies under each site: the areas around it and the lines and points near it.
void siteReport(const Park &park, const QString &file)
{
    QFile out(file);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QTextStream ts(&out);
    for (const Site &s : park.sites) {
        ts << s.id << " " << s.theme << " at " << s.pixel.x() << "," << s.pixel.y() << ":";
        auto areas = [&](const char *what, const QVector<Feature> &fs) {
            for (const Feature &f : fs) {
                // Distance 0 stands for inside. Otherwise the first point is added again at the
                // end, so that the closing edge of the outline is measured as well. At 5 m a pixel
                // the limit of 6 reaches 30 m beyond the edge.
                const double d = ring(f.points).contains(s.pixel) ? 0 : distanceToLine(s.pixel, f.points + QPolygonF{f.points.first()});
                if (d < 6)
                    ts << " [" << what << " " << f.kind << " " << f.name << (d == 0 ? " inside" : QStringLiteral(" %1 px").arg(d, 0, 'f', 1)) << "]";
            }
        };
        auto lines = [&](const char *what, const QVector<Feature> &fs, double within) {
            for (const Feature &f : fs) {
                const double d = distanceToLine(s.pixel, f.points);
                if (d < within)
                    ts << " {" << what << " " << f.kind << " " << f.name << QStringLiteral(" %1 px").arg(d, 0, 'f', 1) << "}";
            }
        };
        areas("lake", park.lakes);
        areas("forest", park.forest);
        areas("open", park.openLand);
        areas("wet", park.wetlands);
        areas("rock", park.rock);
        // The last number is the greatest distance in map pixels at which a feature is listed; it
        // differs by kind, from 3 for a path to 15 for a cliff.
        lines("path", park.paths, 3);
        lines("stream", park.streams, 6);
        lines("cliff", park.cliffs, 15);
        lines("road", park.roads, 6);
        for (const Feature &b : park.buildings)
            if (QLineF(b.points[0], s.pixel).length() < 8)
                ts << " <" << b.kind << " " << b.name << QStringLiteral(" %1 px").arg(QLineF(b.points[0], s.pixel).length(), 0, 'f', 1) << ">";
        ts << "\n";
    }
}

void preview(const QImage &map, const QString &dir, const Park &park, const QVector<OverlayInfo> &overlays,
             const QVector<QImage> &overlayImages)
{
    // Fit scale on a phone-sized viewport (375 x 592 logical pixels, covering it), and twice that.
    const double fit = std::max(375.0 / map.width(), 592.0 / map.height());
    map.scaled(QSize(int(map.width() * fit), int(map.height() * fit)), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .save(dir + QStringLiteral("/map_fit.png"));
    map.scaled(map.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(dir + QStringLiteral("/map_half.png"));
    // 100 % crops around the park's areas.
    const struct { const char *name; QRect r; } crops[] = {
        {"crop_farm", QRect(354, 648, 360, 240)}, {"crop_berget", QRect(184, 428, 360, 300)},
        {"crop_myr", QRect(614, 368, 340, 320)}, {"crop_south", QRect(104, 788, 800, 440)},
        {"crop_north", QRect(0, 0, 1040, 420)}, {"crop_margins", QRect(0, 1100, 1040, 544)},
        {"crop_east", QRect(640, 0, 400, 700)}};
    for (const auto &c : crops) {
        QImage crop = map.copy(c.r);
        QPainter p(&crop);
        p.setRenderHint(QPainter::Antialiasing);
        // The site positions as the app places them, as small crosses.
        for (const Site &s : park.sites) {
            // The site's map position becomes a position in the crop by taking off the crop's
            // corner. Sites outside the crop fall outside the image and leave no mark.
            const QPointF at = s.pixel - c.r.topLeft();
            p.setPen(pen(QColor(255, 0, 255), 1));
            p.drawLine(at + QPointF(-4, 0), at + QPointF(4, 0));
            p.drawLine(at + QPointF(0, -4), at + QPointF(0, 4));
            p.drawText(at + QPointF(4, -3), s.id);
        }
        p.end();
        crop.save(dir + QStringLiteral("/%1.png").arg(QLatin1String(c.name)));
    }
    // Every site at 200 %, the app's position marked by a ring: does it sit on its feature?
    {
        const int cw = 100, ch = 76, cols = 6;
        // Rounds up, so that a last, incomplete row gets its space: 13 sites in 6 columns need 3
        // rows.
        const int rows = (park.sites.size() + cols - 1) / cols;
        // Each cell is 200 wide and 166 high: the section of the map at twice its size, 152 high,
        // and a strip of 14 for the caption.
        QImage sheet(cols * cw * 2, rows * (ch * 2 + 14), QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter p(&sheet);
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < park.sites.size(); ++i) {
            const Site &s = park.sites[i];
            const QRect src(int(s.pixel.x()) - cw / 2, int(s.pixel.y()) - ch / 2, cw, ch);
            const QPoint at((i % cols) * cw * 2, (i / cols) * (ch * 2 + 14));
            p.drawImage(QRect(at, QSize(cw * 2, ch * 2)), map.copy(src));
            // The section starts at a whole pixel, but the site may lie between pixels. Taking its
            // distance from the section's corner and doubling it keeps the fraction, so the ring
            // shows the exact position.
            const QPointF c = QPointF(at) + (s.pixel - QPointF(src.topLeft())) * 2;
            p.setPen(pen(QColor(255, 0, 255), 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, 6, 6);
            p.setPen(Qt::black);
            p.setFont(mapFont(11, true));
            p.drawText(QPointF(at.x() + 4, at.y() + ch * 2 + 12), QStringLiteral("%1 %2").arg(s.id, s.theme));
        }
        p.end();
        sheet.save(dir + QStringLiteral("/sites_on_map.png"));
    }
    for (int i = 0; i < overlays.size(); ++i) {
        // Each overlay gets a fresh copy, so the pictures show one tour at a time and the map
        // itself stays as it was.
        QImage m = map.copy();
        QPainter p(&m);
        p.drawImage(overlays[i].rect.topLeft(), overlayImages[i]);
        p.end();
        // 30 pixels of map around the overlay for context, cut where the map ends.
        const QRect r = overlays[i].rect.adjusted(-30, -30, 30, 30).intersected(m.rect());
        m.copy(r).save(dir + QStringLiteral("/overlay_%1.png").arg(overlays[i].name));
        // And at 200 %, to read the names beside the line.
        m.copy(r).scaled(r.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .save(dir + QStringLiteral("/overlay_%1_200.png").arg(overlays[i].name));
    }
}

// The place names as drawn, for the content check that keeps them clear of the overlays.
QByteArray labelsJson(const QVector<PlaceLabel> &labels)
{
    QJsonArray list;
    for (const PlaceLabel &l : labels) {
        QJsonArray box;
        // The polygon's fifth point repeats the first, so four are enough for the corners.
        for (int i = 0; i < 4; ++i)
            box.append(QJsonArray{l.box[i].x(), l.box[i].y()});
        list.append(QJsonObject{{QStringLiteral("kind"), l.kind}, {QStringLiteral("name"), l.name},
                                {QStringLiteral("box"), box}});
    }
    QJsonObject root;
    root.insert(QStringLiteral("format"),
                QStringLiteral("Each place name of the park map as drawn: 'box' is the quadrilateral, in map pixels, "
                               "that its letters and halo cover (corners in order). Written by tools/mapgen."));
    root.insert(QStringLiteral("labels"), list);
    return QJsonDocument(root).toJson();
}

// Names under an overlay's painted pixels are hidden when the tour is shown: say which.
void reportLabelsUnderOverlays(const QVector<PlaceLabel> &labels, const QVector<OverlayInfo> &infos,
                               const QVector<QImage> &images)
{
    // Tests the same pixels as OverlayMask::covers() but counts them all. drawNames() avoids such
    // spots, so a message means that a name had no spot free of clashes and was put at its first
    // choice. It is a warning on stderr and does not change the result of generate().
    for (int i = 0; i < infos.size(); ++i) {
        const QImage &img = images[i];
        for (const PlaceLabel &l : labels) {
            QPolygonF box = l.box.translated(-QPointF(infos[i].rect.topLeft()));
            for (QPointF &c : box)
                c *= PIXEL_RATIO;
            const QRect r = box.boundingRect().toAlignedRect().intersected(img.rect());
            // Counted in pixels of the shipped overlay, four of which make one map pixel.
            int hits = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (qAlpha(img.pixel(x, y)) > 0 && box.containsPoint(QPointF(x + 0.5, y + 0.5), Qt::OddEvenFill))
                        ++hits;
            if (hits > 0)
                std::fprintf(stderr, "mapgen: the name %s lies under overlay %s (%d pixels)\n", qPrintable(l.name),
                             qPrintable(infos[i].name), hits);
        }
    }
}

} // namespace

namespace ParkMap {

// The one entry point: it makes the pictures and writes them through Output, with paths relative
// to its root. previewDir may be empty, in which case the relief, the crops and the site report
// are left out. The result is false if at least one of the output files could not be written; the
// preview files are not part of it.
bool generate(const Park &park, const QString &previewDir)
{
    const int W = park.mapSize.width(), H = park.mapSize.height();
    // The overlays first: the names keep clear of them.
    QVector<OverlayInfo> infos;
    // infos, images and shipped are filled together, one entry a tour, and are read by the same
    // index from here on.
    QVector<QImage> images;
    QJsonObject json;
    QVector<QImage> shipped;
    for (const Tour &t : park.tours) {
        // At one pixel a map pixel for the names to keep clear of, at the picture's ratio to ship.
        QImage img, big;
        // Both calls cover the same rectangle, so the first one's description serves for both. The
        // small picture goes to preview(), and the large one is what gets shipped, masks the names
        // and is checked at the end.
        const OverlayInfo info = drawOverlay(park, t, 1, &img);
        drawOverlay(park, t, PIXEL_RATIO, &big);
        infos << info;
        images << img;
        shipped << big;
        QJsonObject o;
        o.insert(QStringLiteral("tourId"), info.tourId);
        o.insert(QStringLiteral("file"), info.file);
        // The two position keys carry the overlay's name in front, while width and height are
        // plain. All four are in map pixels, not in the doubled pixels of the file.
        o.insert(info.name + QStringLiteral("_x"), info.rect.x());
        o.insert(info.name + QStringLiteral("_y"), info.rect.y());
        o.insert(QStringLiteral("width"), info.rect.width());
        o.insert(QStringLiteral("height"), info.rect.height());
        json.insert(info.name, o);
    }
    OverlayMask mask;
    for (int i = 0; i < infos.size(); ++i) {
        // The mask gets the doubled pictures, because covers() multiplies the box by PIXEL_RATIO
        // before it looks at their pixels.
        mask.images << shipped[i];
        mask.offsets << infos[i].rect.topLeft();
    }
    QImage map(W * PIXEL_RATIO, H * PIXEL_RATIO, QImage::Format_RGB32);
    map.fill(SPRUCE);
    QVector<PlaceLabel> labels;
    {
        // The painter ends with this block, before the map is encoded and scaled below.
        QPainter p(&map);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Everything below is drawn in map pixels.
        p.scale(PIXEL_RATIO, PIXEL_RATIO);
        // The base spruce forest: a sparse, even scatter of small crowns.
        {
            QPainterPath all;
            all.addRect(QRectF(0, 0, W, H));
            scatter(p, all, 8, 99, [&p](QPointF at, Rng &r) {
                // A bit less than half of the grid's spots stay empty, which breaks up the regular
                // rows.
                if (r.next() < 0.45)
                    return;
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(0xa6, 0xc7, 0x8e));
                p.drawEllipse(at, 1.3, 1.3);
            });
        }
        // From here on the order is the stacking order. Open land, mires and rock are laid over
        // the forest, so their outlines need not be cut out of it.
        drawForest(p, park);
        drawOpenLand(p, park);
        drawWetlands(p, park, false);
        drawRock(p, park);
        // The relief lies over the ground colours and under the contours, lakes and roads, so that
        // lines and water keep their plain colours.
        const QImage relief = hillshade(park);
        if (!previewDir.isEmpty())
            relief.save(previewDir + QStringLiteral("/relief.png"));
        // The relief image has PIXEL_RATIO pixels for each map pixel. Drawn into the map's size
        // under the painter's scale, it lands pixel on pixel.
        p.drawImage(QRectF(0, 0, W, H), relief);
        drawContours(p, park);
        drawLakes(p, park);
        // Reed beds grow out into the water.
        drawWetlands(p, park, true);
        drawStreams(p, park);
        drawCliffs(p, park);
        // The boundary comes before the roads and paths, so its pale veil over the surroundings
        // does not fade the ways that lead to the park.
        drawBoundary(p, park);
        drawRoads(p, park);
        drawPaths(p, park);
        drawTourMarks(p, park);
        drawParking(p, park);
        // Fills labels, which labelsJson() and the check for covered names use after the painting
        // is done.
        drawNames(p, park, mask, &labels);
        // The sites' own features over the names: what a visitor walks to must not hide.
        for (const Feature &b : park.buildings)
            drawBuilding(p, b);
        // The panels come last and cover whatever of the map runs beneath them.
        margins(p, park);
    }
    bool ok = Output::writePng(QStringLiteral("assets/map/park_map@2x.png"), map);
    // The call stands on the left of the && so that each file is still written after an earlier
    // one has failed.
    for (int i = 0; i < infos.size(); ++i)
        ok = Output::writePng(infos[i].file, shipped[i]) && ok;

    QJsonObject root;
    root.insert(QStringLiteral("map"), QJsonObject{{QStringLiteral("file"), QStringLiteral("assets/map/park_map@2x.png")},
                                                   {QStringLiteral("width"), W},
                                                   {QStringLiteral("height"), H}});
    root.insert(QStringLiteral("overlays"), json);
    ok = Output::write(QStringLiteral("assets/map/overlays.json"), QJsonDocument(root).toJson()) && ok;
    ok = Output::write(QStringLiteral("assets/map/labels.json"), labelsJson(labels)) && ok;
    // Runs after the files are written and works on the same boxes and pictures that went into
    // them.
    reportLabelsUnderOverlays(labels, infos, shipped);
    if (!previewDir.isEmpty()) {
        // The preview works in map pixels, so the map is first brought down to one pixel each, to
        // match the small overlays passed along with it.
        preview(map.scaled(W, H, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), previewDir, park, infos, images);
        siteReport(park, previewDir + QStringLiteral("/sites_on_map.txt"));
    }
    return ok;
}

} // namespace ParkMap
