/*
 * Paints a picture in code for each image listed under the park's sites and writes it as a PNG,
 * plus a smaller JPEG where the site also lists a thumbnail. generate() looks up the image's base
 * name in the table built by scenes(), whose entries are functions that paint through a Scene.
 * Scene wraps the QPainter and offers trees, rocks, water, buildings and figures in canvas pixels,
 * with y growing downwards. Pictures are painted from back to front, so the order of calls decides
 * what hides what, and pen and brush carry over from one call to the next. The irregular shapes
 * come from small seeded generators, so adding or removing a draw changes whatever follows from
 * the same generator.
 */
#include "SitePictures.h"

#include "Output.h"

#include <QFileInfo>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// The canvas size in pixels. The scenes below place most things with absolute numbers made for 800
// by 600, so changing W or H moves the edges and the fills but does not rescale the drawings.
constexpr int W = 800;
constexpr int H = 600;
// Thumbnails keep the 4:3 shape of the canvas (800:600 = 640:480). generate() scales without
// preserving the aspect ratio, so a different proportion here would stretch the pictures.
constexpr int THUMB_WIDTH = 640;
constexpr int THUMB_HEIGHT = 480;

// A 32-bit xorshift generator. Equal seeds give equal sequences, which lets a shape be drawn again
// with the same outline simply by passing the same seed.
struct Rng
{
    // The whole state. It also serves as a ready-made seed: several loops pass r.s on to boulder()
    // so that each stone gets an outline of its own.
    quint32 s;
    // The multiplication spreads neighbouring seeds such as 91 and 92 far apart, so their
    // sequences do not resemble each other. The + 1 makes seed 0 start from state 1; from state 0
    // the shifts and xors could never get away, and next() would return 0 for good.
    explicit Rng(quint32 seed) : s(seed * 2654435761u + 1) {}
    double next()
    {
        // The three steps rely on this order and on unsigned 32-bit wraparound. The low 24 bits
        // divided by 2^24 then give a value from 0 up to, but not including, 1: low bits of
        // 0x800000 give 0.5.
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return (s & 0xffffff) / double(0x1000000);
    }
    // Scales next() to the span from a up to b. Because next() stays below 1, int(r.range(0, 3))
    // can give 0, 1 or 2 but not 3, which brokenBlock() uses to choose its number of corners.
    double range(double a, double b) { return a + (b - a) * next(); }
};

// Blends two colours channel by channel, alpha included: t = 0 gives a, t = 1 gives b. t is not
// clamped here, so callers have to keep it within 0 to 1; brokenBlock() clamps its value first and
// the others pass a fraction of next().
QColor mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// --- Scene primitives -----------------------------------------------------------------------

struct Scene
{
    QPainter &p;
    Rng rng;

    // The gradient ends at the horizon, but the rectangle covers the whole canvas. Below the
    // horizon the bottom colour simply continues, so the sky has to be the first thing painted in
    // a picture and nothing stays white behind later shapes.
    void sky(const QColor &top, const QColor &bottom, double horizon = H)
    {
        QLinearGradient g(0, 0, 0, horizon);
        g.setColorAt(0, top);
        g.setColorAt(1, bottom);
        p.fillRect(QRectF(0, 0, W, H), g);
    }

    // The glow is painted first, at three times the radius and fading from alpha 160 to fully
    // clear, and the solid disc goes on top. With r = 28 the glow reaches 84 pixels from the
    // centre, so a ridge painted afterwards can cut off its lower part.
    void sun(QPointF c, double r, const QColor &colour)
    {
        QRadialGradient g(c, r * 3);
        g.setColorAt(0, QColor(colour.red(), colour.green(), colour.blue(), 160));
        g.setColorAt(1, QColor(colour.red(), colour.green(), colour.blue(), 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(c, r * 3, r * 3);
        p.setBrush(colour);
        p.drawEllipse(c, r, r);
    }

    void cloud(QPointF c, double w, const QColor &colour = QColor(255, 255, 255, 190))
    {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        for (int i = 0; i < 5; ++i) {
            // Five puffs stand a quarter of the width apart, and their radii vary with the sine of
            // the cloud's x position, between 0.06 and 0.26 of w. For w = 160 that is a step of 40
            // pixels and radii from 9.6 to 41.6. Moving a cloud sideways therefore also changes
            // its shape.
            const double x = c.x() - w / 2 + w * i / 4.0;
            const double r = w * (0.16 + 0.1 * std::sin(i * 2.1 + c.x()));
            p.drawEllipse(QPointF(x, c.y() - r * 0.3), r, r * 0.7);
        }
        // A flat bar, a tenth of the width longer at either end, ties the puffs together along the
        // bottom. The default colour is translucent, so the parts where puffs and bar overlap come
        // out denser.
        p.drawRoundedRect(QRectF(c.x() - w / 2 - w * 0.1, c.y() - w * 0.08, w * 1.2, w * 0.16), w * 0.08, w * 0.08);
    }

    // A hill line y(x) = base + sum of sines; the area below is filled.
    QPainterPath ridge(double base, double amp, quint32 seed, double bottom = H)
    {
        // The phases and frequencies are drawn in a fixed order from the seed, so the same seed
        // keeps the same hill line even when base or amp changes.
        Rng r(seed);
        const double a1 = r.range(0, 6), a2 = r.range(0, 6), a3 = r.range(0, 6);
        const double f1 = r.range(0.6, 1.4), f2 = r.range(1.8, 3.2), f3 = r.range(5, 9);
        QPainterPath path;
        path.moveTo(0, bottom);
        for (int x = 0; x <= W; x += 8) {
            const double t = x / double(W) * 2 * M_PI;
            // The weights 0.6, 0.3 and 0.1 add up to 1, so the line stays within amp of base:
            // ridge(430, 8, 92) runs between y = 422 and 438. The step of 8 divides W evenly,
            // which puts the last point exactly on the right edge before the path drops to the
            // bottom.
            path.lineTo(x, base - amp * (0.6 * std::sin(f1 * t + a1) + 0.3 * std::sin(f2 * t + a2) + 0.1 * std::sin(f3 * t + a3)));
        }
        path.lineTo(W, bottom);
        path.closeSubpath();
        return path;
    }

    // An irregular, roughly elliptic outline.
    QPainterPath blob(QPointF c, double rx, double ry, quint32 seed, double wobble = 0.18)
    {
        Rng r(seed);
        const double a1 = r.range(0, 6), a2 = r.range(0, 6), a3 = r.range(0, 6);
        QPainterPath path;
        for (int i = 0; i <= 72; ++i) {
            const double t = 2 * M_PI * i / 72;
            // The weights add up to 1, so the radius varies by at most wobble: with rx = 46 and
            // wobble = 0.22 it stays between about 36 and 56. The frequencies 2, 3 and 7 are whole
            // numbers, so the point at i = 72 falls on the first one and the outline closes
            // without a step.
            const double k = 1 + wobble * (0.5 * std::sin(2 * t + a1) + 0.3 * std::sin(3 * t + a2) + 0.2 * std::sin(7 * t + a3));
            const QPointF pt(c.x() + std::cos(t) * rx * k, c.y() + std::sin(t) * ry * k);
            i == 0 ? path.moveTo(pt) : path.lineTo(pt);
        }
        path.closeSubpath();
        return path;
    }

    // Fills a path without an outline. The pen stays off and the brush stays set afterwards, and
    // several scenes depend on that: they call fill() and then only change the brush before
    // drawing the next ellipse or rectangle.
    void fill(const QPainterPath &path, const QBrush &brush)
    {
        p.setPen(Qt::NoPen);
        p.setBrush(brush);
        p.drawPath(path);
    }

    QPainterPath spruceShape(double x, double base, double h, double widthRatio = 0.36)
    {
        QPainterPath s;
        // One tier for every 14 pixels of height, but at least four, so a small tree still has a
        // jagged edge: h = 280 gives 20 tiers, h = 40 gives 4.
        const int tiers = std::max(4, int(h / 14));
        const double w = h * widthRatio;
        s.moveTo(x, base - h);
        for (int i = 1; i <= tiers; ++i) {
            // Tiers are spread over the upper 92 per cent of the height, which leaves the last 8
            // per cent for the bare trunk. Half the width grows from just over 0.18 of its full
            // value at the top to all of it at the lowest tier.
            const double y = base - h + (h * 0.92) * i / tiers;
            const double half = w / 2 * (0.18 + 0.82 * i / tiers);
            s.lineTo(x + half, y);
            s.lineTo(x + half * 0.42, y - h * 0.035);
        }
        // The left side is the mirror image, walked from the bottom up. Here the notch has to come
        // before the tip, because the right side was walked downwards with the tip first; swapping
        // them would make the two sides differ.
        for (int i = tiers; i >= 1; --i) {
            const double y = base - h + (h * 0.92) * i / tiers;
            const double half = w / 2 * (0.18 + 0.82 * i / tiers);
            s.lineTo(x - half * 0.42, y - h * 0.035);
            s.lineTo(x - half, y);
        }
        s.closeSubpath();
        return s;
    }

    void spruce(double x, double base, double h, const QColor &colour, double widthRatio = 0.36)
    {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x4a, 0x35, 0x25));
        // The trunk runs from 0.1 of the height above the base line to 0.02 below it. It is
        // painted first, so the lowest tier covers its upper end and it appears to grow out of the
        // branches.
        p.drawRect(QRectF(x - h * 0.018, base - h * 0.1, h * 0.036, h * 0.12));
        fill(spruceShape(x, base, h, widthRatio), colour);
        // The lit side, a shade lighter.
        p.save();
        // The same shape is filled again inside a clip that ends at the trunk's middle, so just
        // the left half is lightened. The clip replaces any clip already set, and without the
        // restore() below everything painted later would be cut to this rectangle as well.
        p.setClipRect(QRectF(x - h, base - h, h, h));
        fill(spruceShape(x, base, h, widthRatio), colour.lighter(118));
        p.restore();
    }

    // A row of spruces along a base line, the area below filled in the same colour.
    void treeLine(double base, double hMin, double hMax, const QColor &colour, double spacing, quint32 seed)
    {
        Rng r(seed);
        // Each shape filled on its own: a union path would cancel where shapes overlap.
        for (double x = -20; x < W + 20; x += spacing * r.range(0.6, 1.2)) {
            const double h = r.range(hMin, hMax);
            fill(spruceShape(x, base + r.range(-2, 2), h, 0.3), colour);
        }
        // The band reaches from just above the base line to the bottom of the canvas. Anything
        // meant to be seen below the tree line, such as water or a meadow, must therefore be
        // painted after this call, or it disappears under the forest colour.
        p.fillRect(QRectF(-20, base - hMin * 0.1, W + 40, H - base + hMin * 0.1), colour);
    }

    void pine(double x, double base, double h, const QColor &crown = QColor(0x3f, 0x5e, 0x32), double lean = 0)
    {
        QLinearGradient bark(x - h * 0.03, 0, x + h * 0.03, 0);
        bark.setColorAt(0, QColor(0xc0, 0x6a, 0x3a));
        bark.setColorAt(1, QColor(0x7a, 0x3e, 0x22));
        QPainterPath trunk;
        // The trunk ends at 0.82 of h, and the crown clusters spread above and below that point.
        // lean shifts the top sideways by that many pixels and the curve's control points by half
        // as much, so the foot stays at x while the trunk bends.
        const double top = base - h * 0.82;
        trunk.moveTo(x - h * 0.03, base);
        trunk.quadTo(x - h * 0.02 + lean * 0.5, (base + top) / 2, x - h * 0.012 + lean, top);
        trunk.lineTo(x + h * 0.012 + lean, top);
        trunk.quadTo(x + h * 0.02 + lean * 0.5, (base + top) / 2, x + h * 0.03, base);
        trunk.closeSubpath();
        fill(trunk, bark);
        // Position and height act as the seed, so the caller needs to pass none. Two pines differ
        // as long as x * 7 + h differs, and moving a pine by a few pixels gives it a different
        // crown.
        Rng r(quint32(x * 7 + h));
        // Branches and crown clusters near the top.
        p.setPen(QPen(QColor(0x5a, 0x35, 0x20), h * 0.012, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 5; ++i) {
            const double y = top + h * 0.05 * i;
            const double dir = i % 2 ? 1 : -1;
            p.drawLine(QPointF(x + lean, y), QPointF(x + lean + dir * h * r.range(0.1, 0.18), y - h * 0.04));
        }
        p.setPen(Qt::NoPen);
        // Nine flat clusters are strewn about the top of the trunk and hide the inner ends of the
        // branches, which were drawn first. Numbers 0, 3 and 6 are lighter, and later clusters may
        // partly cover them.
        for (int i = 0; i < 9; ++i) {
            const double cx = x + lean + r.range(-h * 0.18, h * 0.18);
            const double cy = top + r.range(-h * 0.14, h * 0.2);
            p.setBrush(i % 3 == 0 ? crown.lighter(125) : crown);
            p.drawEllipse(QPointF(cx, cy), h * r.range(0.07, 0.11), h * r.range(0.04, 0.06));
        }
    }

    // h is the full height: the crown's centre lies at 0.68 h, clusters stray up to 0.176 h above
    // it and add 0.14 h of their own, which makes 0.996 h. A trunkWidth of 0 gives an empty
    // rectangle, so nothing but the crown is painted, as the far wood behind the kettle hole does.
    void broadleaf(double x, double base, double h, const QColor &crown, double trunkWidth = 0.05)
    {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x5a, 0x48, 0x38));
        p.drawRect(QRectF(x - h * trunkWidth / 2, base - h * 0.5, h * trunkWidth, h * 0.5));
        Rng r(quint32(x * 13 + h));
        for (int i = 0; i < 14; ++i) {
            const double a = r.range(0, 2 * M_PI), d = r.range(0, h * 0.22);
            // The test for 4 comes first, so of the 14 clusters numbers 0, 4, 8 and 12 are dark,
            // 3, 6 and 9 are light and the other seven keep the crown colour.
            p.setBrush(i % 4 == 0 ? crown.darker(115) : i % 3 == 0 ? crown.lighter(120) : crown);
            p.drawEllipse(QPointF(x + std::cos(a) * d, base - h * 0.68 + std::sin(a) * d * 0.8), h * 0.16, h * 0.14);
        }
    }

    // A birch: white bark with dark marks, thinning upwards into a light, open crown.
    void birch(double x, double base, double h, double lean = 0)
    {
        Rng r(quint32(x * 7 + h * 3));
        const double w = h * 0.055;
        const QPointF foot(x, base), top(x + lean, base - h * 0.8);
        // Gives the point on the trunk's centre line at a share t of its length, 0 at the foot and
        // 1 at the top. Branches, bark marks and leaves use it, so they all follow the lean.
        auto along = [&](double t) { return foot + (top - foot) * t; };
        // Branches first, so the trunk covers their roots.
        p.setPen(QPen(QColor(0x4a, 0x40, 0x38), std::max(1.0, h * 0.012), Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 5; ++i) {
            const double t = r.range(0.5, 0.95);
            const double side = i % 2 ? 1 : -1;
            p.drawLine(along(t), along(t) + QPointF(side * h * r.range(0.1, 0.2), -h * r.range(0.08, 0.18)));
        }
        QPainterPath trunk;
        // The trunk narrows from w at the foot to 0.3 w at the top. The bark marks below repeat
        // that taper in their own formula, so the two have to be changed together.
        trunk.moveTo(x - w / 2, base);
        trunk.lineTo(top.x() - w * 0.15, top.y());
        trunk.lineTo(top.x() + w * 0.15, top.y());
        trunk.lineTo(x + w / 2, base);
        trunk.closeSubpath();
        QLinearGradient bark(x - w / 2, 0, x + w / 2, 0);
        bark.setColorAt(0, QColor(0xf6, 0xf4, 0xec));
        bark.setColorAt(0.6, QColor(0xe4, 0xe0, 0xd4));
        bark.setColorAt(1, QColor(0xa8, 0xa4, 0x98));
        p.setPen(QPen(QColor(0x6a, 0x66, 0x5e), 1));
        p.setBrush(bark);
        p.drawPath(trunk);
        // The dark lenticels and the black, cracked bark at the foot.
        p.setPen(QPen(QColor(0x2a, 0x28, 0x26), std::max(1.2, h * 0.009), Qt::SolidLine, Qt::FlatCap));
        for (int i = 0; i < 12; ++i) {
            const double t = r.range(0.04, 0.92);
            // Half the trunk's width at this height: at t = 0 it is w / 2, at t = 1 it is 0.15 w,
            // the same as the trunk's top. The marks start at most one half-width to the left and
            // end at most 0.7 of it to the right, so they stay on the bark.
            const double half = w / 2 * (1 - t * 0.7);
            const QPointF c = along(t);
            p.drawLine(c + QPointF(-half * r.range(0.3, 1.0), 0), c + QPointF(half * r.range(-0.2, 0.7), 0));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x3a, 0x36, 0x32));
        QPolygonF foot2;
        foot2 << QPointF(x - w / 2, base) << QPointF(x - w * 0.42, base - h * 0.07) << QPointF(x, base - h * 0.1)
              << QPointF(x + w * 0.4, base - h * 0.06) << QPointF(x + w / 2, base);
        p.drawPolygon(foot2);
        // Small leaf clusters round the upper trunk and branches, sky showing between them.
        const QColor leaf(0x86, 0xb0, 0x4a);
        for (int i = 0; i < 22; ++i) {
            const double t = r.range(0.55, 1.05);
            // t can run a little past 1 and is then cut back to the tip, which gathers some extra
            // leaf clusters there. The vertical offset is zero or upwards, so a cluster does not
            // hang below its point on the trunk.
            const QPointF c = along(std::min(t, 1.0)) + QPointF(r.range(-h * 0.2, h * 0.2), -h * r.range(0.0, 0.12));
            p.setBrush(i % 3 == 0 ? leaf.darker(118) : i % 4 == 0 ? leaf.lighter(118) : leaf);
            p.drawEllipse(c, h * r.range(0.05, 0.08), h * r.range(0.04, 0.065));
        }
    }

    // A block broken off a rock face: flat faces meeting in sharp edges, lit from the upper
    // left, never rounded by water or ice.
    void brokenBlock(QPointF c, double w, double h, const QColor &stone, quint32 seed)
    {
        Rng r(seed);
        // Gives five, six or seven corners, since range() stays below 3.
        const int n = 5 + int(r.range(0, 3));
        QPolygonF outline;
        for (int i = 0; i < n; ++i) {
            // The corner angles are shifted by at most 0.28 of a step either way. Two neighbours
            // therefore stay at least 0.44 of a step apart and keep their order, so the outline
            // does not cross itself. The - M_PI / 2 puts the first corner near the top.
            const double a = 2 * M_PI * (i + r.range(-0.28, 0.28)) / n - M_PI / 2;
            const double k = r.range(0.72, 1.0);
            // The lower corners are cut off at 0.3 h below the centre, which gives the block a
            // flat underside to lie on; its shadow is placed at the same height. Note that c is
            // the middle of the block here, whereas boulder() takes a point on the ground line.
            outline << QPointF(c.x() + std::cos(a) * w / 2 * k, c.y() + std::min(std::sin(a) * h / 2 * k, h * 0.3));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawEllipse(QPointF(c.x() + w * 0.1, c.y() + h * 0.3), w * 0.55, h * 0.12);
        // The faces: a fan from a ridge point, each shaded by which way it looks.
        const QPointF ridge = c + QPointF(r.range(-w * 0.15, w * 0.1), r.range(-h * 0.22, -h * 0.02));
        // Points up and to the left, as y grows downwards. Its length is 1 (0.36 + 0.64), so its
        // product with a face's unit direction lies between -1 and 1.
        const QPointF light(-0.6, -0.8);
        for (int i = 0; i < n; ++i) {
            const QPointF a = outline[i], b = outline[(i + 1) % n];
            QPointF out = (a + b) / 2 - ridge;
            const double len = std::hypot(out.x(), out.y());
            // A face whose outer edge has its middle exactly on the ridge point has no direction.
            // Skipping the division leaves out at zero, and the face then gets the middle shade of
            // 0.5.
            if (len > 0)
                out /= len;
            // A face turned straight to the light gives 0.5 + 0.6 = 1.1, cut to 1 for the lightest
            // stone; one turned away gives -0.1, cut to 0 for the darkest; one side-on gets 0.5.
            // The clamp is needed because mix() does not limit t.
            const double lit = std::clamp(0.5 + 0.6 * (out.x() * light.x() + out.y() * light.y()), 0.0, 1.0);
            p.setPen(QPen(stone.darker(180), std::max(0.8, w * 0.008), Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
            p.setBrush(mix(stone.darker(165), stone.lighter(140), lit));
            p.drawPolygon(QPolygonF{ridge, a, b});
        }
        // A few lichen spots on the lit faces.
        p.setPen(Qt::NoPen);
        for (int i = 0; i < int(w / 12); ++i) {
            const QPointF at = ridge + QPointF(r.range(-w * 0.3, 0.05 * w), r.range(-h * 0.05, h * 0.2));
            // The spots are thrown over a rectangle round the ridge point, so some miss the
            // many-cornered outline. Those are dropped, otherwise lichen would float beside the
            // block.
            if (!outline.containsPoint(at, Qt::OddEvenFill))
                continue;
            p.setBrush(i % 2 ? QColor(0xb8, 0xc4, 0x8a, 150) : QColor(0xe0, 0xd8, 0xa0, 130));
            p.drawEllipse(at, w * 0.025, w * 0.018);
        }
    }

    // Fills the surface from top to bottom, then strews short strokes of light over it. bottom has
    // to be greater than top, since their difference is a divisor below. The shore height is also
    // the seed, so two pictures with the same shore line get the same strokes.
    void water(double top, const QColor &far, const QColor &near, double bottom = H)
    {
        QLinearGradient g(0, top, 0, bottom);
        g.setColorAt(0, far);
        g.setColorAt(1, near);
        p.fillRect(QRectF(0, top, W, bottom - top), g);
        Rng r{quint32(top)};
        for (int i = 0; i < 60; ++i) {
            // The power of 1.6 pushes the strokes towards the far shore: a draw of 0.5 becomes
            // 0.33, so half of them lie in the upper third. Together with the length and pen
            // width, which grow with y, this makes the surface seem to recede.
            const double y = top + std::pow(r.next(), 1.6) * (bottom - top);
            const double len = 10 + (y - top) / (bottom - top) * 60 * r.range(0.4, 1.2);
            const double x = r.range(0, W);
            p.setPen(QPen(QColor(255, 255, 255, int(40 + 50 * r.next())), 1 + (y - top) / (bottom - top) * 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(x, y), QPointF(x + len, y));
        }
    }

    void grass(double top, double bottom, const QColor &colour, int count, quint32 seed)
    {
        Rng r(seed);
        for (int i = 0; i < count; ++i) {
            const double y = r.range(top, bottom);
            const double x = r.range(0, W);
            // Blades grow from 6 pixels at the top of the area to 24 at the bottom, so the nearer
            // grass looks larger. The max() avoids a division by zero when top and bottom are
            // equal.
            const double h = 6 + (y - top) / std::max(1.0, bottom - top) * 18;
            p.setPen(QPen(i % 3 ? colour : colour.lighter(130), 1.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(x, y), QPointF(x + r.range(-4, 4), y - h));
        }
    }

    void flowers(double top, double bottom, const QList<QColor> &colours, int count, quint32 seed)
    {
        Rng r(seed);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < count; ++i) {
            const double y = r.range(top, bottom);
            const double s = 1.5 + (y - top) / std::max(1.0, bottom - top) * 3.5;
            // The colours are dealt out in turn, so they come in nearly equal numbers. The list
            // must not be empty, because its size is the divisor.
            p.setBrush(colours[i % colours.size()]);
            p.drawEllipse(QPointF(r.range(0, W), y), s, s);
        }
    }

    // A rounded granite boulder with a lit top, a shadowed flank and lichen spots.
    void boulder(QPointF c, double w, double h, const QColor &stone, quint32 seed)
    {
        Rng r(seed);
        QPainterPath s;
        const int n = 14;
        for (int i = 0; i <= n; ++i) {
            // The angle runs from pi to 2 pi, which with y growing downwards is the upper half of
            // an ellipse. c therefore lies on the ground line, w is the full width and h the full
            // height above c, apart from the 8 per cent of roughness in k.
            const double a = M_PI + M_PI * i / n;
            const double k = 1 + r.range(-0.08, 0.08);
            const QPointF pt(c.x() + std::cos(a) * w / 2 * k, c.y() + std::sin(a) * h * k);
            i == 0 ? s.moveTo(pt) : s.lineTo(pt);
        }
        // The underside is flat and lies slightly below c, so the boulder looks sunk into the
        // ground where the shadow falls.
        s.lineTo(c.x() + w / 2, c.y() + h * 0.08);
        s.lineTo(c.x() - w / 2, c.y() + h * 0.08);
        s.closeSubpath();
        // Shadow on the ground.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawEllipse(QPointF(c.x() + w * 0.08, c.y() + h * 0.06), w * 0.58, h * 0.12);
        QLinearGradient g(c.x() - w / 2, c.y() - h, c.x() + w / 2, c.y());
        g.setColorAt(0, stone.lighter(135));
        g.setColorAt(0.55, stone);
        g.setColorAt(1, stone.darker(160));
        fill(s, g);
        // Cracks and lichen.
        p.setPen(QPen(stone.darker(190), std::max(1.0, w * 0.006)));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 3; ++i) {
            const double x0 = c.x() + r.range(-w * 0.3, w * 0.3);
            QPainterPath crack;
            crack.moveTo(x0, c.y() - h * r.range(0.6, 0.9));
            crack.lineTo(x0 + r.range(-w * 0.08, w * 0.08), c.y() - h * r.range(0.3, 0.5));
            crack.lineTo(x0 + r.range(-w * 0.1, w * 0.1), c.y());
            p.drawPath(crack);
        }
        p.setPen(Qt::NoPen);
        // One try for every 6 pixels of width: a boulder 420 wide gets 70, one 30 wide gets 5.
        // Tries that land outside the outline are skipped. The pen is left switched off on return,
        // and scenes that go on with a plain setBrush() make use of that.
        for (int i = 0; i < int(w / 6); ++i) {
            const QPointF at(c.x() + r.range(-w * 0.4, w * 0.4), c.y() - r.range(0.1, 0.85) * h);
            if (!s.contains(at))
                continue;
            p.setBrush(i % 2 ? QColor(0xb8, 0xc4, 0x8a, 170) : QColor(0xe0, 0xd8, 0xa0, 150));
            const double rr = r.range(w * 0.01, w * 0.03);
            p.drawEllipse(at, rr, rr * 0.7);
        }
    }

    // x is the middle of the body and base the soles of the feet. The parts are fixed shares of h,
    // so the figure works as a scale at different distances: 80 pixels beside the big boulder, 50
    // at the foot of the tower.
    void hiker(double x, double base, double h, const QColor &jacket = QColor(0xc0, 0x39, 0x2b))
    {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2c, 0x2c, 0x34));
        p.drawRect(QRectF(x - h * 0.09, base - h * 0.48, h * 0.08, h * 0.48));
        p.drawRect(QRectF(x + h * 0.01, base - h * 0.48, h * 0.08, h * 0.48));
        p.setBrush(jacket);
        p.drawRoundedRect(QRectF(x - h * 0.12, base - h * 0.84, h * 0.24, h * 0.4), h * 0.05, h * 0.05);
        p.setBrush(QColor(0x3a, 0x4a, 0x30));
        p.drawRoundedRect(QRectF(x + h * 0.06, base - h * 0.82, h * 0.12, h * 0.3), h * 0.03, h * 0.03);
        p.setBrush(QColor(0xe8, 0xc0, 0x9a));
        p.drawEllipse(QPointF(x, base - h * 0.92), h * 0.08, h * 0.08);
        p.setBrush(QColor(0x2a, 0x4a, 0x7a));
        // QPainter measures angles in sixteenths of a degree, anticlockwise from three o'clock.
        // From 0 over 180 * 16 is thus the upper half of the ellipse, which makes the cap.
        p.drawChord(QRectF(x - h * 0.085, base - h * 1.01, h * 0.17, h * 0.16), 0, 180 * 16);
    }

    // A log or timber building seen from the front-side: wall, gable roof, windows, door.
    // With logWalls the walls are laid of horizontal logs whose ends cross out at the corners,
    // as a timbered hut is built; otherwise they are clad in upright boards.
    void house(double x, double base, double w, double h, const QColor &wall, const QColor &roof, bool whiteTrim,
               int windows, bool chimney = true, double roofH = -1, bool logWalls = false)
    {
        // A negative roof height stands for the default of 0.55 of the wall height: 71.5 pixels
        // for a wall of 130.
        if (roofH < 0)
            roofH = h * 0.55;
        p.setPen(Qt::NoPen);
        // The gable end on the right.
        const double gable = w * 0.35;
        QPolygonF end;
        end << QPointF(x + w, base) << QPointF(x + w + gable, base - h * 0.08) << QPointF(x + w + gable, base - h - h * 0.08)
            << QPointF(x + w + gable / 2, base - h - roofH * 0.9) << QPointF(x + w, base - h);
        p.setBrush(wall.darker(125));
        p.drawPolygon(end);
        p.setBrush(wall);
        p.drawRect(QRectF(x, base - h, w, h));
        if (logWalls) {
            // Courses of round logs on the long wall and the gable end, each lit on its upper
            // side, and the notched ends standing out past both corners.
            const double course = 7.5;
            // The courses are counted from the top of the wall down, so a height that is not a
            // multiple of 7.5 leaves the remainder at the ground: h = 70 gives nine courses and
            // 2.5 pixels over. The 0.1 lets the last course through when it ends on the base line,
            // as with h = 60.
            for (double by = base - h + course; by <= base + 0.1; by += course) {
                p.setPen(QPen(wall.darker(150), 1.4));
                p.drawLine(QPointF(x, by), QPointF(x + w, by));
                // On the gable end the line rises by h * 0.08, the same slant as that wall's lower
                // and upper edges. Change one and the logs no longer run parallel to the wall.
                p.drawLine(QPointF(x + w, by), QPointF(x + w + gable, by - h * 0.08));
                p.setPen(QPen(wall.lighter(118), 1));
                p.drawLine(QPointF(x + 1, by - course + 2), QPointF(x + w - 1, by - course + 2));
                p.setPen(QPen(wall.darker(160), 1));
                p.setBrush(wall.lighter(112));
                p.drawEllipse(QPointF(x - 2.5, by - course / 2), 4, course / 2 - 0.4);
                p.drawEllipse(QPointF(x + w + 0.5, by - course / 2), 3.2, course / 2 - 0.4);
            }
            p.setBrush(Qt::NoBrush);
        } else {
            // Board lines.
            p.setPen(QPen(wall.darker(118), 1));
            for (double bx = x + 6; bx < x + w; bx += 7)
                p.drawLine(QPointF(bx, base - h), QPointF(bx, base));
        }
        QPolygonF roofShape;
        roofShape << QPointF(x - 6, base - h + 2) << QPointF(x + gable / 2 - 4, base - h - roofH)
                  << QPointF(x + w + gable / 2 + 2, base - h - roofH * 0.9 - 0) << QPointF(x + w + 4, base - h + 2);
        p.setPen(Qt::NoPen);
        p.setBrush(roof);
        p.drawPolygon(roofShape);
        p.setPen(QPen(roof.darker(130), 1.2));
        for (int i = 1; i < 6; ++i) {
            const double t = i / 6.0;
            // Each batten joins the points at the same share t of the way from eaves to ridge on
            // the left and right edges. The offsets repeat the corners of roofShape, so t = 0 and
            // t = 1 would fall exactly on its lower and upper edges; a change to the roof's
            // corners has to be made here too.
            p.drawLine(QPointF(x - 6 + (gable / 2 - 4 + 6) * t, base - h + 2 - (roofH + 2) * t),
                       QPointF(x + w + 4 + (gable / 2 - 2) * t, base - h + 2 - (roofH * 0.9 + 2) * t));
        }
        if (chimney) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xe8, 0xe2, 0xd6));
            p.drawRect(QRectF(x + w * 0.55, base - h - roofH * 0.95, w * 0.06, roofH * 0.55));
            p.setBrush(QColor(0x55, 0x50, 0x4a));
            p.drawRect(QRectF(x + w * 0.545, base - h - roofH * 0.98, w * 0.07, 4));
        }
        if (whiteTrim) {
            p.setBrush(QColor(0xf4, 0xf1, 0xe8));
            p.drawRect(QRectF(x - 2, base - h, 5, h));
            p.drawRect(QRectF(x + w - 3, base - h, 5, h));
        }
        // Windows and door.
        const double ww = std::min(22.0, w / (windows * 2.2)), wh = ww * 1.35;
        const int doorAt = windows / 2;
        for (int i = 0; i < windows; ++i) {
            const double cx = x + w * (i + 0.5) / windows;
            // The middle bay becomes the door, but just when there is more than one: with windows
            // = 5 it is number 2, with windows = 1 the single bay stays a window and the house
            // shows no door.
            if (i == doorAt && windows > 1) {
                p.setBrush(whiteTrim ? QColor(0xf4, 0xf1, 0xe8) : wall.darker(140));
                p.drawRect(QRectF(cx - ww * 0.6, base - wh * 1.7, ww * 1.2, wh * 1.7));
                p.setBrush(QColor(0x3a, 0x5a, 0x4a));
                p.drawRect(QRectF(cx - ww * 0.45, base - wh * 1.6, ww * 0.9, wh * 1.6));
                continue;
            }
            // Walls higher than 90 pixels get a second row of windows. The farmhouse is 130 high
            // in its own picture and 94 behind the lime trees, so it keeps its two storeys in
            // both; at 90 or less it would lose one.
            for (int storey = 0; storey < (h > 90 ? 2 : 1); ++storey) {
                const double cy = base - h * (storey == 0 ? 0.42 : 0.82);
                p.setBrush(whiteTrim ? QColor(0xf4, 0xf1, 0xe8) : wall.darker(150));
                p.drawRect(QRectF(cx - ww / 2 - 2.5, cy - wh / 2 - 2.5, ww + 5, wh + 5));
                p.setBrush(QColor(0x40, 0x55, 0x66));
                p.drawRect(QRectF(cx - ww / 2, cy - wh / 2, ww, wh));
                p.setPen(QPen(whiteTrim ? QColor(0xf4, 0xf1, 0xe8) : wall.darker(150), 1.6));
                p.drawLine(QPointF(cx, cy - wh / 2), QPointF(cx, cy + wh / 2));
                p.drawLine(QPointF(cx - ww / 2, cy), QPointF(cx + ww / 2, cy));
                p.setPen(Qt::NoPen);
            }
        }
    }

    // A course of squared, dressed stones: a wall seen from the side.
    void wall(double x, double base, int courses, int perCourse, double stoneW, double stoneH, quint32 seed)
    {
        Rng r(seed);
        for (int row = 0; row < courses; ++row)
            for (int i = 0; i < perCourse; ++i) {
                // Every other course is shifted by half a stone so that the joints do not line up.
                // base is the lower edge and the courses are built upwards from it.
                const double sx = x + i * stoneW + (row % 2) * stoneW / 2 + r.range(-2, 2);
                const double sy = base - (row + 1) * stoneH;
                // A shifted course leaves out its last stone, which would otherwise stick out half
                // a stone beyond the end of the wall. With 7 stones to a course the rows hold 7,
                // 6, 7 and 6.
                if (row % 2 && i == perCourse - 1)
                    continue;
                QLinearGradient g(sx, sy, sx + stoneW, sy + stoneH);
                const QColor c = mix(GRANITE_LIGHT(), QColor(0x6a, 0x64, 0x5c), r.next() * 0.6);
                g.setColorAt(0, c.lighter(118));
                g.setColorAt(1, c.darker(130));
                p.setPen(QPen(QColor(0x4a, 0x44, 0x3e), 1.5));
                p.setBrush(g);
                // The 3 pixels taken off width and height show as the joints between the stones.
                p.drawRoundedRect(QRectF(sx, sy, stoneW - 3, stoneH - 3), 5, 5);
            }
    }
    // Scene stands before the palette in this file, so its methods cannot use the constants
    // declared further down; wall() takes its stone colour from here.
    static QColor GRANITE_LIGHT() { return QColor(0xa8, 0xa0, 0x96); }

    void stones(QRectF area, int count, const QColor &stone, double sMin, double sMax, quint32 seed)
    {
        Rng r(seed);
        for (int i = 0; i < count; ++i) {
            const double y = r.range(area.top(), area.bottom());
            const double t = (y - area.top()) / std::max(1.0, area.height());
            // Stones lower in the area count as nearer and are drawn larger, from 0.6 of the drawn
            // size at the top to 1.2 at the bottom. With sizes of 20 to 50 that gives anything
            // from 12 to 60 pixels before the width and height factors.
            const double s = r.range(sMin, sMax) * (0.6 + 0.6 * t);
            boulder(QPointF(r.range(area.left(), area.right()), y), s * 1.4, s * 0.8, mix(stone, QColor(0x6a, 0x64, 0x5c), r.next() * 0.5), r.s);
        }
    }

    // at is a point in the body, not on the ground: the feet reach 0.55 s below it and the head
    // about 0.67 s above. With s = 150 and at.y = 420 the bird stands at y = 502.5. dancing sets
    // the right leg further out and adds the raised wings.
    void crane(QPointF at, double s, bool dancing)
    {
        // Grey body, long neck and legs, the red crown.
        p.setPen(QPen(QColor(0x3a, 0x3a, 0x3a), s * 0.035, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at + QPointF(-s * 0.05, 0), at + QPointF(-s * 0.08, s * 0.55));
        p.drawLine(at + QPointF(s * 0.05, 0), at + QPointF(s * (dancing ? 0.16 : 0.06), s * 0.55));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x9a, 0xa0, 0xa4));
        p.drawEllipse(at + QPointF(0, -s * 0.1), s * 0.26, s * 0.15);
        // The bustle of tail feathers.
        p.setBrush(QColor(0x5a, 0x5e, 0x62));
        p.drawEllipse(at + QPointF(-s * 0.24, -s * 0.06), s * 0.12, s * 0.1);
        if (dancing) {
            // Wings raised in the spring dance, dark flight feathers at the tips.
            for (int side = -1; side <= 1; side += 2) {
                QPainterPath wing;
                const QPointF root = at + QPointF(side * s * 0.04, -s * 0.18);
                wing.moveTo(root);
                wing.cubicTo(root + QPointF(side * s * 0.15, -s * 0.25), root + QPointF(side * s * 0.35, -s * 0.4),
                             root + QPointF(side * s * 0.55, -s * 0.42));
                wing.lineTo(root + QPointF(side * s * 0.5, -s * 0.32));
                wing.lineTo(root + QPointF(side * s * 0.46, -s * 0.26));
                wing.lineTo(root + QPointF(side * s * 0.38, -s * 0.18));
                wing.cubicTo(root + QPointF(side * s * 0.25, -s * 0.1), root + QPointF(side * s * 0.1, -s * 0.02), root);
                p.setBrush(QColor(0x8a, 0x90, 0x94));
                p.drawPath(wing);
                p.setBrush(QColor(0x2a, 0x2a, 0x2e));
                p.drawPolygon(QPolygonF{root + QPointF(side * s * 0.55, -s * 0.42), root + QPointF(side * s * 0.5, -s * 0.32),
                                        root + QPointF(side * s * 0.46, -s * 0.26), root + QPointF(side * s * 0.44, -s * 0.36)});
            }
        }
        p.setPen(QPen(QColor(0x9a, 0xa0, 0xa4), s * 0.05, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at + QPointF(s * 0.18, -s * 0.16), at + QPointF(s * 0.3, -s * 0.58));
        p.setPen(QPen(QColor(0x22, 0x22, 0x22), s * 0.05, Qt::SolidLine, Qt::RoundCap));
        // The dark throat is a second, shorter line over the upper end of the grey neck, so it has
        // to come after it. The head, crown and pale stripe follow for the same reason.
        p.drawLine(at + QPointF(s * 0.27, -s * 0.48), at + QPointF(s * 0.3, -s * 0.6));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x22, 0x22, 0x22));
        p.drawEllipse(at + QPointF(s * 0.31, -s * 0.63), s * 0.045, s * 0.04);
        p.setBrush(QColor(0xc8, 0x1e, 0x1e));
        p.drawEllipse(at + QPointF(s * 0.31, -s * 0.67), s * 0.02, s * 0.02);
        p.setPen(QPen(QColor(0xf4, 0xf4, 0xf0), s * 0.014, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at + QPointF(s * 0.3, -s * 0.62), at + QPointF(s * 0.28, -s * 0.5));
        p.setPen(Qt::NoPen);
        p.setPen(QPen(QColor(0x4a, 0x40, 0x30), s * 0.02, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at + QPointF(s * 0.34, -s * 0.63), at + QPointF(s * 0.44, -s * 0.6));
    }

    void raven(QPointF at, double s)
    {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x15, 0x15, 0x18));
        QPainterPath b;
        // The silhouette starts and ends in at, the body, and runs out to a tip on either side at
        // a distance of s. The span is therefore 2 s: a raven of size 30 is 60 pixels wide.
        b.moveTo(at);
        b.cubicTo(at + QPointF(-s * 0.3, -s * 0.3), at + QPointF(-s * 0.6, -s * 0.1), at + QPointF(-s, -s * 0.15));
        b.cubicTo(at + QPointF(-s * 0.6, s * 0.05), at + QPointF(-s * 0.2, s * 0.05), at);
        b.cubicTo(at + QPointF(s * 0.2, s * 0.05), at + QPointF(s * 0.6, s * 0.05), at + QPointF(s, -s * 0.15));
        b.cubicTo(at + QPointF(s * 0.6, -s * 0.1), at + QPointF(s * 0.3, -s * 0.3), at);
        p.drawPath(b);
    }

    void snowfall(int count, quint32 seed)
    {
        Rng r(seed);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 200));
        for (int i = 0; i < count; ++i) {
            const double s = r.range(1, 3.2);
            p.drawEllipse(QPointF(r.range(0, W), r.range(0, H)), s, s);
        }
    }

    void planks(QPolygonF quad, int count, const QColor &wood)
    {
        // A deck in perspective: quad is near-left, near-right, far-right, far-left.
        p.setPen(Qt::NoPen);
        p.setBrush(wood);
        p.drawPolygon(quad);
        p.setPen(QPen(wood.darker(150), 1.2));
        for (int i = 1; i < count; ++i) {
            // With the exponent 1.0 this is the same as i / count, so the joints are evenly spaced
            // along the deck: 14 planks give 13 lines. A larger exponent would crowd them towards
            // the far end.
            const double t = 1 - std::pow(1 - i / double(count), 1.0);
            // The lines run across the deck between its left and right edges. This works just for
            // the corner order given above; with another order they would run lengthwise or cross.
            const QPointF a = quad[0] + (quad[3] - quad[0]) * t;
            const QPointF b = quad[1] + (quad[2] - quad[1]) * t;
            p.drawLine(a, b);
        }
    }
};

// --- The pictures ---------------------------------------------------------------------------

using Draw = std::function<void(Scene &)>;

// The palette shared by the pictures. The forest tones darken from far to near, and FOREST_FAR is
// used for the ridges behind, which is what makes the woods seem to recede.
const QColor FOREST_FAR(0x6f, 0x86, 0x6e);
const QColor FOREST_MID(0x3f, 0x5a, 0x3c);
const QColor FOREST_NEAR(0x2a, 0x40, 0x2a);
const QColor SPRUCE_C(0x2f, 0x4a, 0x2e);
const QColor FALU(0xa3, 0x2e, 0x24);
const QColor GRANITE(0x9c, 0x92, 0x88);
const QColor SKY_TOP(0x7f, 0xb2, 0xdc);
const QColor SKY_LOW(0xe4, 0xee, 0xf0);
const QColor LAKE_FAR(0x8a, 0xb4, 0xcc);
const QColor LAKE_NEAR(0x2c, 0x5e, 0x7c);
const QColor MEADOW_C(0x8a, 0xa8, 0x4e);

// Paints sky, clouds, far ridge, tree line and water, in that order. The water has to come last,
// because treeLine() fills down to the bottom of the canvas; from shore downwards the lake covers
// that, leaving a thin strip of forest as the far bank. The tree line uses seed + 1, so it does
// not repeat the ridge's sequence.
void lakeBackdrop(Scene &s, double shore, quint32 seed)
{
    s.sky(SKY_TOP, SKY_LOW, shore);
    s.cloud(QPointF(180, 90), 160);
    s.cloud(QPointF(560, 60), 120);
    s.fill(s.ridge(shore - 40, 20, seed), FOREST_FAR);
    s.treeLine(shore - 6, 14, 34, FOREST_MID, 9, seed + 1);
    s.water(shore, LAKE_FAR, LAKE_NEAR);
}

// Builds the table from picture name to drawing function. A key has to equal the base name of an
// image file listed by a site, otherwise generate() reports that there is no drawing for it. A
// second entry under the same key would replace the first without a message.
QHash<QString, Draw> scenes()
{
    QHash<QString, Draw> d;

    d["9_jattestenen_boulder"] = [](Scene &s) {
        // The erratic on the esker path: a house-sized block among pines, a walker for scale.
        s.sky(QColor(0x9c, 0xc4, 0xe0), QColor(0xee, 0xf0, 0xe6), 420);
        s.fill(s.ridge(330, 16, 9), FOREST_FAR);
        s.treeLine(360, 30, 70, FOREST_MID, 14, 91);
        for (int i = 0; i < 7; ++i)
            s.pine(60 + i * 120 + (i % 2) * 30, 440 + (i % 3) * 6, 300 + (i % 3) * 40);
        // The pines' feet lie at y = 440 to 452, while this ground starts between 422 and 438.
        // Painted after the trees, it hides the ends of their trunks and makes them stand behind
        // the crest.
        QPainterPath ground = s.ridge(430, 8, 92);
        s.fill(ground, QColor(0xc8, 0xb8, 0x84));
        // The path along the crest.
        QPainterPath path;
        path.moveTo(260, H);
        path.cubicTo(330, 520, 420, 470, 470, 440);
        path.lineTo(520, 440);
        path.cubicTo(500, 480, 520, 540, 640, H);
        path.closeSubpath();
        s.fill(path, QColor(0xe0, 0xd0, 0xa4));
        s.grass(440, H, QColor(0x7a, 0x8a, 0x44), 260, 93);
        // The boulder is about three walkers high (250 to 80). It goes in after the path and the
        // grass so that it covers them, and the hiker comes last, to the right of its edge at
        // roughly x = 550.
        s.boulder(QPointF(340, 470), 420, 250, GRANITE, 94);
        s.hiker(600, 500, 80);
    };

    d["11_kungstallen_old_pine"] = [](Scene &s) {
        // The 400-year-old pine on the rocky slope, with fire scars at its foot.
        s.sky(QColor(0x8a, 0xb8, 0xdc), QColor(0xf2, 0xee, 0xdc), 460);
        s.fill(s.ridge(380, 30, 11), FOREST_FAR);
        QPainterPath slope;
        slope.moveTo(0, 560);
        slope.cubicTo(200, 480, 420, 470, W, 380);
        slope.lineTo(W, H);
        slope.lineTo(0, H);
        slope.closeSubpath();
        s.fill(slope, QColor(0xa8, 0xa0, 0x90));
        s.stones(QRectF(0, 500, W, 90), 9, GRANITE, 20, 50, 111);
        // Thick, twisted trunk.
        QPainterPath trunk;
        trunk.moveTo(330, 520);
        trunk.cubicTo(350, 400, 380, 300, 370, 120);
        trunk.lineTo(410, 120);
        trunk.cubicTo(420, 300, 430, 420, 470, 515);
        trunk.closeSubpath();
        QLinearGradient bark(330, 0, 470, 0);
        bark.setColorAt(0, QColor(0xd0, 0x7a, 0x42));
        bark.setColorAt(0.6, QColor(0x9a, 0x4e, 0x2a));
        bark.setColorAt(1, QColor(0x5a, 0x30, 0x1a));
        s.fill(trunk, bark);
        // Bark plates.
        s.p.setPen(QPen(QColor(0x5a, 0x30, 0x1a), 2));
        Rng r(112);
        for (int i = 0; i < 40; ++i) {
            const double y = r.range(140, 500);
            // The marks lie in a band 40 pixels wide that moves right as it goes down, by 21.6
            // pixels at y = 500, to follow the trunk as it widens towards the foot. The same
            // generator goes on to place the crown below, so changing the number of marks also
            // changes the crown.
            const double x = 380 + r.range(-10, 30) + (y - 140) * 0.06;
            s.p.drawLine(QPointF(x, y), QPointF(x + r.range(-6, 6), y + r.range(10, 24)));
        }
        // The fire scar: a dark, resin-rimmed wound at the foot.
        QPainterPath scar;
        scar.moveTo(368, 514);
        scar.lineTo(372, 470);
        scar.lineTo(366, 452);
        scar.lineTo(378, 420);
        scar.lineTo(386, 404);
        scar.lineTo(392, 430);
        scar.lineTo(402, 446);
        scar.lineTo(400, 470);
        scar.lineTo(412, 492);
        scar.lineTo(416, 514);
        scar.closeSubpath();
        s.p.setPen(QPen(QColor(0xb8, 0x7a, 0x3a), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        s.p.setBrush(QColor(0x24, 0x1a, 0x14));
        s.p.drawPath(scar);
        // Charred, cracked wood inside the scar.
        s.p.setPen(QPen(QColor(0x4a, 0x3a, 0x30), 2));
        for (int i = 0; i < 7; ++i)
            s.p.drawLine(QPointF(374 + i * 5, 500 - i * 3), QPointF(376 + i * 5, 470 - i * 6));
        // A wide, flat crown with heavy limbs.
        s.p.setPen(QPen(QColor(0x6a, 0x38, 0x20), 12, Qt::SolidLine, Qt::RoundCap));
        s.p.drawLine(QPointF(385, 170), QPointF(250, 110));
        s.p.drawLine(QPointF(395, 150), QPointF(560, 90));
        s.p.drawLine(QPointF(390, 210), QPointF(520, 190));
        s.p.setPen(Qt::NoPen);
        // The clusters come after the three limbs, so they hide much of the wood, and before the
        // two smaller pines at the sides.
        for (int i = 0; i < 22; ++i) {
            s.p.setBrush(i % 3 == 0 ? QColor(0x58, 0x7a, 0x3c) : QColor(0x3c, 0x5c, 0x2e));
            s.p.drawEllipse(QPointF(r.range(190, 620), r.range(50, 170)), r.range(34, 60), r.range(16, 26));
        }
        s.pine(680, 430, 260);
        s.pine(110, 548, 220);
    };

    // Draws the same farm in summer or winter. The house, the spruce and the position of the
    // broadleaf are common to both; the flag chooses the backdrop, the ground, the colours and
    // what is added in front.
    auto farmhouse = [](Scene &s, bool winter) {
        if (winter) {
            s.sky(QColor(0x9a, 0xa8, 0xbc), QColor(0xe8, 0xe4, 0xe6), 380);
            s.fill(s.ridge(300, 14, 50), QColor(0x8a, 0x98, 0x9a));
            s.treeLine(330, 20, 50, QColor(0x4a, 0x5c, 0x52), 11, 501);
            s.fill(s.ridge(370, 4, 502), QColor(0xf4, 0xf6, 0xfa));
        } else {
            lakeBackdrop(s, 330, 50);
            s.fill(s.ridge(390, 6, 502), QColor(0x86, 0xa8, 0x4a));
        }
        // The two-storey red farmhouse with white corners and window frames.
        s.house(200, 470, 330, 130, FALU, winter ? QColor(0xf0, 0xf2, 0xf6) : QColor(0x4a, 0x44, 0x40), true, 5);
        // In winter the crown colour has an alpha of 120, so the sky shows through the overlapping
        // clusters and the tree looks thinner than in summer.
        s.broadleaf(80, 480, 260, winter ? QColor(0x6a, 0x60, 0x58, 120) : QColor(0x5a, 0x8a, 0x3a));
        s.spruce(700, 500, 280, SPRUCE_C);
        if (winter) {
            s.fill(s.ridge(480, 6, 503), QColor(0xfa, 0xfb, 0xfe));
            // Smoke from the chimney, snow on the sills.
            s.p.setPen(Qt::NoPen);
            // The puffs rise from above the chimney, which house() puts at x = 381.5 to 401.3 for
            // these measures, and grow as they drift right. They do not follow the house if it is
            // moved. The alpha falls from 150 to 50 over six puffs; a ninth would come out at -10.
            for (int i = 0; i < 6; ++i) {
                s.p.setBrush(QColor(0xe0, 0xe0, 0xe4, 150 - i * 20));
                s.p.drawEllipse(QPointF(390 + i * 14, 240 - i * 26), 12 + i * 4, 9 + i * 3);
            }
            s.snowfall(220, 504);
            s.p.setBrush(QColor(0x60, 0x6a, 0x7a, 60));
            s.p.drawEllipse(QPointF(360, 560), 220, 16);
        } else {
            s.fill(s.ridge(480, 5, 503), QColor(0x7a, 0x9c, 0x40));
            s.grass(480, H, QColor(0x5a, 0x7a, 0x30), 300, 505);
            s.flowers(490, H, {QColor(0xf4, 0xe0, 0x40), QColor(0xf8, 0xf8, 0xf0)}, 90, 506);
            // The gravel yard before the door.
            QPainterPath yard;
            // The upper edge, from 330 to 400, is centred on the door at x = 365. The lower edge
            // is wider, which lets the yard open towards the viewer.
            yard.moveTo(330, 470);
            yard.lineTo(400, 470);
            yard.lineTo(470, H);
            yard.lineTo(250, H);
            yard.closeSubpath();
            s.fill(yard, QColor(0xd8, 0xc8, 0x9c));
        }
    };
    // farmhouse is captured by value. The table is used after scenes() has returned, when a
    // reference to the local lambda would no longer be valid. The same holds for tower and mire
    // below.
    d["50_lindmoragarden_farmhouse"] = [farmhouse](Scene &s) { farmhouse(s, false); };
    d["50_lindmoragarden_in_winter"] = [farmhouse](Scene &s) { farmhouse(s, true); };

    d["51_pollarded_lime_trees"] = [](Scene &s) {
        // Thick, hollow old limes cut back to knobbed heads, the farm beyond.
        s.sky(QColor(0x98, 0xc0, 0xde), QColor(0xf0, 0xf0, 0xe2), 420);
        s.fill(s.ridge(360, 10, 51), FOREST_FAR);
        // The farmhouse of site 50 beyond, two storeys as it is seen there.
        s.house(530, 400, 170, 94, FALU, QColor(0x4a, 0x44, 0x40), true, 3);
        s.fill(s.ridge(410, 4, 511), QColor(0x86, 0xa8, 0x4a));
        s.grass(420, H, QColor(0x5a, 0x7a, 0x30), 260, 512);
        Rng r(513);
        const double xs[] = {120, 330, 520};
        const double hs[] = {330, 300, 250};
        for (int i = 0; i < 3; ++i) {
            // The trees step back from left to right: the foot rises by 40 pixels each time (560,
            // 520, 480) while the height falls from 330 to 250. Trunk height and width are shares
            // of that, 198 and 92.4 pixels for the first.
            const double x = xs[i], base = 560 - i * 40, th = hs[i] * 0.6, tw = hs[i] * 0.28;
            // The short, swollen trunk with its hollow.
            QPainterPath trunk;
            trunk.moveTo(x - tw / 2, base);
            trunk.cubicTo(x - tw * 0.6, base - th * 0.5, x - tw * 0.4, base - th * 0.9, x - tw * 0.55, base - th);
            trunk.cubicTo(x - tw * 0.3, base - th * 1.12, x + tw * 0.3, base - th * 1.12, x + tw * 0.55, base - th);
            trunk.cubicTo(x + tw * 0.4, base - th * 0.9, x + tw * 0.6, base - th * 0.5, x + tw / 2, base);
            trunk.closeSubpath();
            QLinearGradient bark(x - tw / 2, 0, x + tw / 2, 0);
            bark.setColorAt(0, QColor(0x8a, 0x80, 0x70));
            bark.setColorAt(1, QColor(0x4e, 0x46, 0x3a));
            s.fill(trunk, bark);
            s.p.setBrush(QColor(0x1e, 0x18, 0x12));
            s.p.drawEllipse(QPointF(x - tw * 0.08, base - th * 0.45), tw * 0.13, th * 0.16);
            // The knobbed head where the branches were cut, year after year.
            s.p.setBrush(QColor(0x6e, 0x64, 0x56));
            s.p.drawEllipse(QPointF(x - tw * 0.25, base - th * 1.0), tw * 0.3, tw * 0.18);
            s.p.drawEllipse(QPointF(x + tw * 0.22, base - th * 1.02), tw * 0.28, tw * 0.16);
            // Many thin shoots from the head, in summer leaf.
            s.p.setPen(QPen(QColor(0x5a, 0x4a, 0x3a), 2.2, Qt::SolidLine, Qt::RoundCap));
            for (int k = 0; k < 16; ++k) {
                // An angle of -pi / 2 points straight up, and the spread of 1.1 radians to either
                // side keeps the shoots in a fan above the head. The leaves further down use a
                // slightly wider fan of 1.2, so they reach past the outer shoots.
                const double a = -M_PI / 2 + r.range(-1.1, 1.1);
                const double len = r.range(hs[i] * 0.35, hs[i] * 0.6);
                s.p.drawLine(QPointF(x + r.range(-tw * 0.4, tw * 0.4), base - th),
                             QPointF(x + std::cos(a) * len, base - th + std::sin(a) * len));
            }
            s.p.setPen(Qt::NoPen);
            for (int k = 0; k < 48; ++k) {
                const double a = -M_PI / 2 + r.range(-1.2, 1.2);
                const double len = r.range(hs[i] * 0.25, hs[i] * 0.62);
                s.p.setBrush(k % 3 ? QColor(0x6a, 0x9a, 0x3c, 220) : QColor(0x8a, 0xb4, 0x50, 220));
                s.p.drawEllipse(QPointF(x + std::cos(a) * len, base - th + std::sin(a) * len), hs[i] * 0.07, hs[i] * 0.055);
            }
        }
    };

    d["52_lake_from_the_jetty"] = [](Scene &s) {
        // From the accessible viewing jetty: the long lake, its islands, forest on every shore.
        lakeBackdrop(s, 300, 52);
        // Getholmen with its pines.
        QPainterPath island;
        island.addEllipse(QPointF(520, 300), 90, 10);
        s.fill(island, QColor(0x5a, 0x6a, 0x4a));
        for (int i = 0; i < 6; ++i)
            s.spruce(450 + i * 28, 300, 40 + (i % 3) * 12, FOREST_MID);
        // The deck with its railing.
        QPolygonF deck;
        deck << QPointF(120, H) << QPointF(680, H) << QPointF(470, 430) << QPointF(330, 430);
        s.planks(deck, 14, QColor(0xb0, 0x88, 0x5a));
        s.p.setPen(QPen(QColor(0x6a, 0x4a, 0x2a), 7, Qt::SolidLine, Qt::RoundCap));
        s.p.drawLine(QPointF(110, 470), QPointF(322, 380));
        s.p.drawLine(QPointF(690, 470), QPointF(478, 380));
        s.p.setPen(QPen(QColor(0x6a, 0x4a, 0x2a), 6));
        // The posts join two straight lines at the same share t: the upper ends run along the
        // handrail from (110, 470) to (322, 380), the feet along the deck's edge from (120, 600)
        // to (330, 430). The right side mirrors this about x = 400, so deck, rail and posts have
        // to be changed together.
        for (int i = 0; i <= 4; ++i) {
            const double t = i / 4.0;
            s.p.drawLine(QPointF(110 + 212 * t, 470 - 90 * t), QPointF(120 + 210 * t, H - 170 * t));
            s.p.drawLine(QPointF(690 - 212 * t, 470 - 90 * t), QPointF(680 - 210 * t, H - 170 * t));
        }
        // A perch rising: rings on the water.
        s.p.setPen(QPen(QColor(255, 255, 255, 120), 1.5));
        s.p.setBrush(Qt::NoBrush);
        for (int i = 1; i <= 3; ++i)
            s.p.drawEllipse(QPointF(640, 360), 12.0 * i, 3.0 * i);
    };

    d["54_net_shed_notudden"] = [](Scene &s) {
        // The village's net shed on the point, nets drying on their racks.
        lakeBackdrop(s, 330, 54);
        QPainterPath point;
        point.moveTo(0, 420);
        point.cubicTo(200, 400, 420, 390, 640, 440);
        point.cubicTo(700, 460, 760, 480, W, 500);
        point.lineTo(W, H);
        point.lineTo(0, H);
        point.closeSubpath();
        s.fill(point, QColor(0x8a, 0xa0, 0x58));
        s.stones(QRectF(420, 440, 360, 40), 8, GRANITE, 10, 24, 541);
        s.house(120, 440, 200, 80, QColor(0x8a, 0x80, 0x76), QColor(0x5a, 0x4a, 0x3e), false, 1, false, 40);
        // Net racks: poles and rails with hanging nets.
        s.p.setPen(QPen(QColor(0x5a, 0x44, 0x30), 5, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 4; ++i)
            s.p.drawLine(QPointF(400 + i * 80, 470), QPointF(400 + i * 80, 360));
        s.p.drawLine(QPointF(390, 365), QPointF(650, 365));
        QPainterPath net;
        for (int i = 0; i < 3; ++i) {
            const double x0 = 400 + i * 80;
            net.moveTo(x0, 366);
            // The curve's control points lie 54 pixels below its ends, which makes the net sag by
            // three quarters of that, about 40 pixels, in the middle. The vertical threads below
            // use a sine with the same depth of 40, so they end near the net's lower edge.
            net.cubicTo(x0 + 20, 420, x0 + 60, 420, x0 + 80, 366);
        }
        s.p.setPen(QPen(QColor(0x40, 0x40, 0x3a, 200), 1));
        s.p.setBrush(QColor(0x6a, 0x68, 0x5a, 90));
        s.p.drawPath(net);
        for (int i = 0; i < 3; ++i)
            for (int k = 1; k < 8; ++k) {
                const double x = 400 + i * 80 + k * 10;
                s.p.drawLine(QPointF(x, 366), QPointF(x, 366 + 40 * std::sin(M_PI * k / 8)));
            }
        s.grass(470, H, QColor(0x5a, 0x7a, 0x30), 200, 542);
        // A boat pulled up on the shore, its gunwale and thwart.
        QPainterPath boat;
        boat.moveTo(560, 500);
        boat.cubicTo(600, 535, 700, 535, 750, 500);
        boat.lineTo(740, 488);
        boat.lineTo(570, 488);
        boat.closeSubpath();
        s.fill(boat, QColor(0x8a, 0x62, 0x3a));
        s.p.setPen(QPen(QColor(0x4a, 0x32, 0x1e), 4, Qt::SolidLine, Qt::RoundCap));
        s.p.drawLine(QPointF(566, 490), QPointF(744, 490));
        s.p.setPen(QPen(QColor(0x5a, 0x40, 0x28), 2));
        s.p.drawLine(QPointF(580, 505), QPointF(735, 505));
    };

    d["55_kettle_hole"] = [](Scene &s) {
        // The round hollow left by a buried block of dead ice, in the farm's broadleaf wood:
        // lime, oak, birch and hazel all round.
        s.sky(QColor(0xa4, 0xc6, 0xe0), QColor(0xee, 0xf0, 0xe6), 260);
        {
            // The far side of the wood: a canopy of rounded crowns.
            Rng c(55);
            // This band closes the gaps between the crowns painted over it. Its lower part, from y
            // = 300, is covered afterwards by the ground.
            s.p.fillRect(QRectF(0, 215, W, 95), QColor(0x4e, 0x6e, 0x36));
            for (double x = -30; x < W + 30; x += c.range(40, 70))
                s.broadleaf(x, 330 + c.range(-8, 8), c.range(170, 230), mix(QColor(0x4e, 0x74, 0x36), QColor(0x6a, 0x8e, 0x40), c.next()), 0.0);
        }
        QPainterPath rim;
        rim.addRect(QRectF(0, 300, W, 300));
        s.fill(rim, QColor(0x7a, 0x96, 0x4a));
        // The hollow: a bowl with a shaded far slope and a moss floor.
        QRadialGradient bowl(QPointF(400, 430), 300);
        bowl.setColorAt(0, QColor(0x4a, 0x6a, 0x34));
        bowl.setColorAt(0.6, QColor(0x5e, 0x7e, 0x3a));
        bowl.setColorAt(1, QColor(0x7a, 0x96, 0x4a));
        QPainterPath hollow;
        hollow.addEllipse(QPointF(400, 420), 330, 110);
        s.fill(hollow, bowl);
        QPainterPath shade;
        shade.addEllipse(QPointF(400, 380), 320, 70);
        // The shade is cut to the hollow because its ellipse is the wider one near the top edge:
        // at y = 320 it reaches about 165 pixels to either side of the middle, the hollow 137.
        // Without the intersection a dark rim would lie on the flat ground.
        s.fill(shade.intersected(hollow), QColor(0x2e, 0x44, 0x28, 110));
        QPainterPath floor;
        floor.addEllipse(QPointF(400, 450), 150, 34);
        s.fill(floor, QColor(0x8a, 0xa8, 0x5a));
        // The trees along the rim: broadleaves with a birch or two among them.
        const QColor crowns[] = {QColor(0x5e, 0x8a, 0x3a), QColor(0x6e, 0x96, 0x40), QColor(0x4e, 0x7a, 0x34)};
        // Seven trees at 120 pixels apart, with the birches as numbers 2 and 5, at x = 280 and
        // 640, leaning in opposite directions. They are painted after the hollow, so their trunks
        // stand in front of its far edge.
        for (int i = 0; i < 7; ++i) {
            const double x = 40 + i * 120, base = 322 + (i % 2) * 8;
            if (i == 2 || i == 5)
                s.birch(x, base, 200 + (i % 3) * 20, i == 2 ? 6 : -5);
            else
                s.broadleaf(x, base, 230 + (i % 3) * 30, crowns[i % 3], 0.06);
        }
        s.grass(520, H, QColor(0x4a, 0x6a, 0x2a), 180, 551);
        s.flowers(520, H, {QColor(0xf4, 0xf2, 0xea)}, 40, 552);   // wood anemones
    };

    d["2_root_cellar"] = [](Scene &s) {
        // The stone-vaulted cellar dug into the slope, its wooden door in a granite arch.
        s.sky(QColor(0x9a, 0xc2, 0xde), QColor(0xf0, 0xf0, 0xe0), 300);
        s.treeLine(260, 40, 90, FOREST_MID, 13, 21);
        QPainterPath mound;
        mound.moveTo(0, 470);
        mound.cubicTo(120, 250, 680, 230, W, 420);
        mound.lineTo(W, H);
        mound.lineTo(0, H);
        mound.closeSubpath();
        s.fill(mound, QColor(0x6e, 0x92, 0x42));
        s.grass(260, 470, QColor(0x4e, 0x72, 0x2e), 300, 22);
        // Stone facade.
        Rng r(23);
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 7; ++col) {
                const double x = 230 + col * 50 + (row % 2) * 25, y = 330 + row * 34;
                // boulder() takes the ground point, hence the y + 30. The stones are 52 wide at a
                // pitch of 50 and the rows overlap a little, so the facade has no gaps, and each
                // lower row covers the foot of the one above. The arch is painted over the
                // finished wall.
                s.boulder(QPointF(x, y + 30), 52, 32, mix(GRANITE, QColor(0x70, 0x6a, 0x62), r.next() * 0.6), r.s);
            }
        // The arch and the door.
        QPainterPath arch;
        arch.moveTo(330, 540);
        arch.lineTo(330, 420);
        // Starts at 180 degrees, the left end of the ellipse, and turns clockwise over the top to
        // the right end. The rectangle's left middle is (330, 360 + 60), where the line before it
        // stopped, so the side runs straight into the arch. The door repeats this 12 pixels
        // further in, which leaves a dark frame.
        arch.arcTo(QRectF(330, 360, 140, 120), 180, -180);
        arch.lineTo(470, 540);
        arch.closeSubpath();
        s.fill(arch, QColor(0x3a, 0x34, 0x2e));
        QPainterPath door;
        door.moveTo(342, 540);
        door.lineTo(342, 422);
        door.arcTo(QRectF(342, 372, 116, 100), 180, -180);
        door.lineTo(458, 540);
        door.closeSubpath();
        s.fill(door, QColor(0x8a, 0x5a, 0x32));
        s.p.setPen(QPen(QColor(0x5a, 0x3a, 0x20), 2));
        for (double x = 356; x < 458; x += 16)
            s.p.drawLine(QPointF(x, 380), QPointF(x, 540));
        s.p.setPen(QPen(QColor(0x3a, 0x3a, 0x3a), 5));
        s.p.drawLine(QPointF(348, 440), QPointF(452, 440));
        s.p.drawLine(QPointF(348, 510), QPointF(452, 510));
        s.p.setBrush(QColor(0x2a, 0x2a, 0x2a));
        s.p.drawEllipse(QPointF(440, 475), 5, 5);
        s.fill(s.ridge(560, 6, 24), QColor(0xc8, 0xb8, 0x8a));
    };

    d["3_farm_jetty"] = [](Scene &s) {
        // The farm's wooden jetty with a rowing boat: when the lake was the road.
        lakeBackdrop(s, 280, 3);
        QPolygonF deck;
        deck << QPointF(250, H) << QPointF(420, H) << QPointF(430, 330) << QPointF(400, 330);
        s.planks(deck, 22, QColor(0xa8, 0x84, 0x5a));
        s.p.setPen(QPen(QColor(0x5a, 0x40, 0x2a), 6));
        for (int i = 0; i < 6; ++i) {
            const double t = i / 5.0;
            // The posts follow the edges of the deck: at t = 0 they stand at its near corners, x =
            // 250 and 420 at y = 600, and at t = 1 at the far ones, x = 400 and 430 at y = 330.
            // The visible length shrinks from 48 to 8 pixels with the distance.
            const double y = H - (H - 330) * t, xl = 250 + 150 * t, xr = 420 + 10 * t;
            s.p.drawLine(QPointF(xl, y), QPointF(xl, y + 40 * (1 - t) + 8));
            s.p.drawLine(QPointF(xr, y), QPointF(xr, y + 40 * (1 - t) + 8));
        }
        // The rowing boat tied alongside.
        QPainterPath boat;
        boat.moveTo(450, 470);
        boat.cubicTo(500, 520, 640, 520, 700, 470);
        boat.lineTo(690, 450);
        boat.lineTo(460, 450);
        boat.closeSubpath();
        s.fill(boat, QColor(0xf2, 0xee, 0xe4));
        s.p.setPen(QPen(QColor(0x2a, 0x5a, 0x7a), 5));
        s.p.drawLine(QPointF(462, 458), QPointF(692, 458));
        s.p.setPen(QPen(QColor(0x6a, 0x5a, 0x4a), 2));
        s.p.drawLine(QPointF(460, 452), QPointF(426, 420));
        // Reeds at the near shore.
        s.p.setPen(QPen(QColor(0x6a, 0x7a, 0x3a), 2, Qt::SolidLine, Qt::RoundCap));
        Rng r(31);
        for (int i = 0; i < 70; ++i) {
            const double x = r.range(0, 200), y = r.range(480, H);
            s.p.drawLine(QPointF(x, y), QPointF(x + r.range(-6, 6), y - r.range(40, 90)));
        }
    };

    // x is the middle of the tower, base the ground and h very nearly the whole height: the legs
    // take up 0.78 h and cabin and roof another 0.2 h. For h = 440 on a base of 500 the legs end
    // at y = 156.8 and the roof peak lies at 68.8.
    auto tower = [](Scene &s, double x, double base, double h) {
        // A timber lookout tower: four legs with cross bracing and a roofed cabin.
        const QColor wood(0x7a, 0x58, 0x3a);
        s.p.setPen(QPen(wood, h * 0.018, Qt::SolidLine, Qt::FlatCap));
        const double bw = h * 0.32, tw = h * 0.14, top = base - h * 0.78;
        s.p.drawLine(QPointF(x - bw, base), QPointF(x - tw, top));
        s.p.drawLine(QPointF(x + bw, base), QPointF(x + tw, top));
        s.p.drawLine(QPointF(x - bw * 0.35, base), QPointF(x - tw * 0.35, top));
        s.p.drawLine(QPointF(x + bw * 0.35, base), QPointF(x + tw * 0.35, top));
        s.p.setPen(QPen(wood.lighter(115), h * 0.008));
        for (int i = 0; i < 5; ++i) {
            const double t0 = i / 5.0, t1 = (i + 1) / 5.0;
            const double y0 = base - (base - top) * t0, y1 = base - (base - top) * t1;
            // Half the distance between the outer legs at the lower and upper end of this stage,
            // found on the same straight line from bw to tw that the legs follow. The braces
            // therefore meet the legs exactly at each stage.
            const double w0 = bw + (tw - bw) * t0, w1 = bw + (tw - bw) * t1;
            s.p.drawLine(QPointF(x - w0, y0), QPointF(x + w1, y1));
            s.p.drawLine(QPointF(x + w0, y0), QPointF(x - w1, y1));
            s.p.drawLine(QPointF(x - w1, y1), QPointF(x + w1, y1));
        }
        // The stairs inside the frame: flights zigzagging up between landings to a hatch in
        // the cabin floor.
        {
            const QColor stair(0xc8, 0x98, 0x60);
            const int flights = 5;
            for (int i = 0; i < flights; ++i) {
                const double t0 = i / double(flights), t1 = (i + 1) / double(flights);
                const double y0 = base - (base - top) * t0, y1 = base - (base - top) * t1;
                // The stairs keep to 0.6 of the frame's half width, so they stay inside the legs,
                // and each flight climbs as high as one stage of the bracing.
                const double h0 = (bw + (tw - bw) * t0) * 0.6, h1 = (bw + (tw - bw) * t1) * 0.6;
                const double dir = i % 2 ? -1 : 1;
                // dir changes sign from flight to flight, and h1 of one equals h0 of the next, so
                // each flight begins exactly where the one below ended. For i = 0 it runs from
                // left to right, for i = 1 from that right-hand end back to the left.
                const QPointF from(x - dir * h0, y0), to(x + dir * h1, y1);
                // The string with its treads.
                s.p.setPen(QPen(stair.darker(140), h * 0.017, Qt::SolidLine, Qt::FlatCap));
                s.p.drawLine(from, to);
                s.p.setPen(QPen(stair, h * 0.009, Qt::SolidLine, Qt::FlatCap));
                const int treads = 9;
                for (int k = 1; k < treads; ++k) {
                    const QPointF at = from + (to - from) * (k / double(treads));
                    s.p.drawLine(at + QPointF(-dir * h * 0.012, -h * 0.004), at + QPointF(dir * h * 0.03, -h * 0.004));
                }
                // The handrail on its posts.
                const QPointF rise(0, -h * 0.045);
                s.p.setPen(QPen(stair.darker(115), h * 0.007, Qt::SolidLine, Qt::RoundCap));
                s.p.drawLine(from + rise, to + rise);
                for (int k = 0; k <= 3; ++k) {
                    const QPointF at = from + (to - from) * (k / 3.0);
                    s.p.drawLine(at, at + rise);
                }
                // The landing at the top of the flight.
                s.p.setPen(QPen(stair.darker(140), h * 0.016, Qt::SolidLine, Qt::FlatCap));
                s.p.drawLine(to + QPointF(dir * h * 0.02, 0), to + QPointF(-dir * h * 0.07, 0));
            }
        }
        s.p.setPen(Qt::NoPen);
        s.p.setBrush(QColor(0x8a, 0x62, 0x40));
        s.p.drawRect(QRectF(x - tw * 1.5, top - h * 0.1, tw * 3, h * 0.1));
        s.p.setBrush(QColor(0x3a, 0x4a, 0x5a));
        s.p.drawRect(QRectF(x - tw * 1.3, top - h * 0.085, tw * 2.6, h * 0.04));
        QPolygonF roof;
        roof << QPointF(x - tw * 1.8, top - h * 0.1) << QPointF(x, top - h * 0.2) << QPointF(x + tw * 1.8, top - h * 0.1);
        s.p.setBrush(QColor(0x4a, 0x3a, 0x30));
        s.p.drawPolygon(roof);
    };

    d["62_fire_lookout_tower"] = [tower](Scene &s) {
        s.sky(QColor(0x70, 0xa8, 0xd8), QColor(0xe8, 0xee, 0xea), 500);
        s.cloud(QPointF(620, 110), 150);
        QPainterPath rock;
        rock.moveTo(0, 520);
        rock.cubicTo(200, 470, 520, 450, W, 500);
        rock.lineTo(W, H);
        rock.lineTo(0, H);
        rock.closeSubpath();
        s.fill(rock, QColor(0xa8, 0xa2, 0x96));
        s.pine(90, 540, 300);
        s.pine(700, 530, 270);
        // The tower is painted after the rock and the pines but before the stones, which may lie
        // in front of its feet. The hiker to the right, 50 pixels high against 440, gives the
        // scale.
        tower(s, 400, 500, 440);
        s.stones(QRectF(0, 520, W, 60), 10, GRANITE, 14, 30, 621);
        s.hiker(520, 520, 50, QColor(0x2a, 0x6a, 0xb0));
    };

    d["62_view_from_the_tower"] = [](Scene &s) {
        // From the tower cabin, looking west: Lindmorasjön below, Lindmoraberget beyond it,
        // forest to the horizon, and on the right the edge of Tranmyren with its barn.
        s.sky(QColor(0x72, 0xa6, 0xd6), QColor(0xf0, 0xee, 0xe2), 250);
        s.cloud(QPointF(200, 80), 180);
        s.cloud(QPointF(640, 120), 140);
        s.fill(s.ridge(240, 10, 621), QColor(0x9a, 0xa8, 0xa8));
        // Lindmoraberget, the park's highest hill, across the lake.
        {
            QPainterPath hill;
            hill.moveTo(60, 280);
            hill.cubicTo(150, 250, 230, 196, 300, 194);
            hill.cubicTo(370, 194, 440, 246, 540, 282);
            hill.lineTo(540, 320);
            hill.lineTo(60, 320);
            hill.closeSubpath();
            s.fill(hill, QColor(0x6a, 0x80, 0x66));
            s.fill(s.blob(QPointF(300, 200), 22, 5, 631), QColor(0xa8, 0xa4, 0x9a));   // the bare summit
        }
        // This nearer ridge runs between y = 263 and 287 and is filled down to the bottom, so it
        // covers the straight lower edge of the hill, which would otherwise show at y = 320.
        s.fill(s.ridge(275, 12, 622), FOREST_FAR);
        // The lake, long and pale, with its two islands.
        s.fill(s.blob(QPointF(330, 330), 260, 26, 632, 0.12), QColor(0x9c, 0xc4, 0xdc));
        s.fill(s.blob(QPointF(380, 330), 24, 5, 633), QColor(0x4e, 0x68, 0x46));
        s.fill(s.blob(QPointF(250, 334), 11, 3, 634), QColor(0x4e, 0x68, 0x46));
        s.fill(s.ridge(352, 6, 623), QColor(0x5a, 0x74, 0x52));
        // The edge of the open mire on the right, with a pool, the boardwalk and the barn.
        const QPainterPath mire = s.blob(QPointF(680, 410), 170, 44, 626, 0.22);
        s.fill(mire, QColor(0xb8, 0xa8, 0x6a));
        {
            Rng r(627);
            s.p.save();
            // The tufts are spread over a plain rectangle from x = 520 to 800, and the clip cuts
            // them off at the mire's edge. The save() and restore() around it keep the clip from
            // acting on the pool, the barn and the forest that follow.
            s.p.setClipPath(mire);
            s.p.setPen(Qt::NoPen);
            for (int i = 0; i < 50; ++i) {
                s.p.setBrush(i % 3 ? QColor(0xa0, 0x92, 0x52, 120) : QColor(0x8a, 0x9a, 0x4a, 120));
                s.p.drawEllipse(QPointF(r.range(520, 800), r.range(370, 450)), r.range(10, 26), r.range(2, 5));
            }
            s.p.restore();
        }
        s.fill(s.blob(QPointF(700, 404), 30, 6, 628), QColor(0x7a, 0xa0, 0xbc));
        s.p.setPen(QPen(QColor(0x8a, 0x6a, 0x44), 2.2));
        s.p.drawLine(QPointF(540, 430), QPointF(640, 398));
        s.p.drawLine(QPointF(640, 398), QPointF(780, 420));
        s.p.setPen(Qt::NoPen);
        s.p.setBrush(QColor(0x7a, 0x6a, 0x5a));
        s.p.drawRect(QRectF(632, 388, 14, 9));
        s.p.setBrush(QColor(0x5a, 0x4a, 0x40));
        s.p.drawPolygon(QPolygonF{QPointF(630, 389), QPointF(639, 382), QPointF(648, 389)});
        // The two tree lines go from far to near: the second starts lower and has taller, darker
        // trees. Both fill down to the bottom of the canvas, so the lake and the mire have to be
        // finished by now, and the window frame comes after them.
        s.treeLine(470, 16, 34, FOREST_MID, 8, 624);
        s.treeLine(530, 30, 60, FOREST_NEAR, 11, 625);
        // The cabin's rail and window frame in the foreground.
        s.p.fillRect(QRectF(0, 540, W, 60), QColor(0x6a, 0x4a, 0x30));
        s.p.fillRect(QRectF(0, 532, W, 10), QColor(0x8a, 0x62, 0x40));
        s.p.fillRect(QRectF(0, 0, 26, H), QColor(0x6a, 0x4a, 0x30));
        s.p.fillRect(QRectF(W - 26, 0, 26, H), QColor(0x6a, 0x4a, 0x30));
    };

    d["70_summit_view"] = [](Scene &s) {
        // From the bare summit rock: the lake, the esker and the hills.
        s.sky(QColor(0x6e, 0xa4, 0xd6), QColor(0xf2, 0xec, 0xdc), 330);
        s.fill(s.ridge(290, 12, 70), QColor(0x9a, 0xaa, 0xb0));
        s.fill(s.ridge(310, 16, 701), FOREST_FAR);
        s.fill(s.blob(QPointF(470, 350), 270, 24, 704, 0.25), QColor(0x9a, 0xc0, 0xd8));
        s.fill(s.blob(QPointF(520, 352), 22, 4, 705), QColor(0x5a, 0x6e, 0x4a));
        s.fill(s.blob(QPointF(410, 348), 10, 3, 706), QColor(0x5a, 0x6e, 0x4a));
        // The esker's pine ridge running off to the south.
        s.fill(s.blob(QPointF(240, 372), 120, 7, 707, 0.1), QColor(0x7a, 0x88, 0x5a));
        // The tree line colours everything below it, and the ridge in the same green then gives
        // the forest a rolling upper edge. The rock that follows covers the lower part of both.
        s.treeLine(392, 6, 14, QColor(0x48, 0x62, 0x42), 5, 708);
        s.fill(s.ridge(392, 10, 702), QColor(0x48, 0x62, 0x42));
        // The bare rock in front, with ice scratches and cracks.
        QPainterPath rock;
        rock.moveTo(0, 430);
        rock.cubicTo(220, 400, 520, 420, W, 470);
        rock.lineTo(W, H);
        rock.lineTo(0, H);
        rock.closeSubpath();
        QLinearGradient g(0, 420, 0, H);
        g.setColorAt(0, QColor(0xb4, 0xac, 0xa0));
        g.setColorAt(1, QColor(0x86, 0x7e, 0x74));
        s.fill(rock, g);
        s.p.setPen(QPen(QColor(0x6a, 0x62, 0x5a), 1.5));
        Rng r(703);
        for (int i = 0; i < 22; ++i) {
            const double x = r.range(0, W), y = r.range(450, H);
            s.p.drawLine(QPointF(x, y), QPointF(x + 60, y - 20));
        }
        s.p.setPen(Qt::NoPen);
        for (int i = 0; i < 30; ++i) {
            s.p.setBrush(QColor(0xd8, 0xd0, 0x90, 150));
            s.p.drawEllipse(QPointF(r.range(0, W), r.range(450, H)), r.range(6, 16), r.range(4, 8));
        }
        // The negative lean bends the top 10 pixels to the left, back over the picture.
        s.pine(720, 470, 230, QColor(0x3f, 0x5e, 0x32), -10);
        s.hiker(180, 500, 90);
    };

    d["71_beacon_cairn"] = [](Scene &s) {
        // The cairn on the summit where the beacon fire was kept ready.
        s.sky(QColor(0x7a, 0x96, 0xc0), QColor(0xf4, 0xd6, 0xaa), 420);
        s.sun(QPointF(640, 330), 28, QColor(0xfa, 0xe0, 0x9a));
        // The sun's glow reaches down to y = 414, and this ridge, which starts between 386 and
        // 414, is painted over it. Drawn the other way round, the glow would lie in front of the
        // hills.
        s.fill(s.ridge(400, 14, 71), QColor(0x6a, 0x78, 0x86));
        QPainterPath rock;
        rock.moveTo(0, 470);
        rock.cubicTo(260, 440, 560, 450, W, 490);
        rock.lineTo(W, H);
        rock.lineTo(0, H);
        rock.closeSubpath();
        s.fill(rock, QColor(0x9a, 0x92, 0x86));
        // Stones piled into a cone.
        Rng r(711);
        for (int row = 0; row < 7; ++row) {
            const int count = 7 - row;
            for (int i = 0; i < count; ++i) {
                // Each row has one stone fewer and is centred on x = 330. The lowest holds seven,
                // from x = 186 to 474, and the seventh a single one at y = 284. A pitch of 48 by
                // 36 against stones of 56 by 40 makes them overlap, and as the rows are built
                // upwards the upper stones rest on the lower ones.
                const double x = 330 + (i - (count - 1) / 2.0) * 48 + r.range(-6, 6);
                s.boulder(QPointF(x, 500 - row * 36), 56, 40, mix(GRANITE, QColor(0x6a, 0x64, 0x5c), r.next() * 0.6), r.s);
            }
        }
        // The beacon's stack of dry wood beside it.
        s.p.setPen(QPen(QColor(0x7a, 0x5a, 0x3a), 6, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 7; ++i) {
            s.p.drawLine(QPointF(560 + i * 8, 500), QPointF(600, 400));
            s.p.drawLine(QPointF(640 - i * 8, 500), QPointF(600, 400));
        }
    };

    d["73_korpstupet_cliff"] = [](Scene &s) {
        // The 25 m cliff with its scree of fallen blocks and the ravens on the ledges.
        s.sky(QColor(0x88, 0xb4, 0xd8), QColor(0xe8, 0xee, 0xea), 200);
        // The rock face is gneiss: one massive, rounded wall under a ragged crest, banded light
        // and dark in wavy layers that dip across it, broken by a few joints at odd angles into
        // blocks and ledges (no columns: those would make it basalt).
        Rng r(731);
        s.treeLine(110, 30, 70, FOREST_MID, 14, 733);
        QPainterPath face;
        face.moveTo(-10, 460);
        for (double x = -10; x <= W + 10; x += 40)
            face.lineTo(x, 105 + 22 * std::sin(x / 97.0) + r.range(-10, 10));
        face.lineTo(W + 10, 450);
        face.closeSubpath();
        {
            QLinearGradient g(0, 100, W * 0.35, 460);
            g.setColorAt(0, QColor(0xa2, 0x98, 0x8c));
            g.setColorAt(1, QColor(0x74, 0x6b, 0x62));
            s.fill(face, g);
        }
        s.p.save();
        // The bands, joints and ledges run past the edges of the rock on purpose, and this clip
        // trims them to the face. It has to be lifted again before the overhang, the moss and the
        // scree are painted.
        s.p.setClipPath(face);
        // The foliation: light feldspar and dark mica bands, folded gently, dipping east.
        for (int band = 0; band < 26; ++band) {
            // The bands start 17 pixels apart, from y = 60 to 485, and x * 0.12 makes them drop by
            // 96 pixels across the picture, so the first ones begin above the crest and the last
            // ones leave the rock at the bottom. Numbers 1, 4, 7 and so on are the dark ones.
            const double y0 = 60 + band * 17 + r.range(-4, 4);
            const bool dark = band % 3 == 1;
            QPainterPath l;
            l.moveTo(-20, y0);
            for (double x = -20; x <= W + 20; x += 20)
                l.lineTo(x, y0 + x * 0.12 + 9 * std::sin(x / 63.0 + band * 0.7));
            s.p.setPen(QPen(dark ? QColor(0x4e, 0x46, 0x40, 150) : QColor(0xd4, 0xcc, 0xc0, 120),
                            dark ? r.range(2.5, 5) : r.range(1.5, 3.5), Qt::SolidLine, Qt::RoundCap));
            s.p.setBrush(Qt::NoBrush);
            s.p.drawPath(l);
        }
        // Joints: a few long cracks at irregular angles and spacing, each with its shadow, and
        // the ledges they leave, lit from above.
        for (int k = 0; k < 7; ++k) {
            const double x0 = 40 + k * 115 + r.range(-35, 35);
            QPainterPath crack;
            crack.moveTo(x0, 90);
            double x = x0;
            for (double y = 90; y < 470; y += 38) {
                // The crack wanders by -26 to 30 pixels at each of its steps, on average slightly
                // to the right, so no two run parallel. The brush was switched off for the bands,
                // which keeps this open path from being filled.
                x += r.range(-26, 30);
                crack.lineTo(x, y);
            }
            s.p.setPen(QPen(QColor(0x2e, 0x2a, 0x26), r.range(1.8, 3.2), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            s.p.drawPath(crack);
            s.p.setPen(QPen(QColor(0x3a, 0x34, 0x30, 90), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // The shadow is the same crack moved 5 pixels right and 2 down, wide and translucent,
            // so it darkens the rock along one side of the joint.
            s.p.drawPath(crack.translated(5, 2));
        }
        for (int k = 0; k < 6; ++k) {
            const double y = r.range(170, 400), x = r.range(0, W - 160), w = r.range(90, 220);
            // The ledge climbs to the right by 0.15 to 0.35 of its width, against the bands, which
            // drop to the right. This is what makes the joints stand out from the layering.
            const double rise = w * r.range(0.15, 0.35);
            // The ledge's lit top above, the crack's shadow beneath it.
            s.p.setPen(QPen(QColor(0xc4, 0xbc, 0xb0, 160), 4, Qt::SolidLine, Qt::RoundCap));
            s.p.drawLine(QPointF(x + 4, y - 3), QPointF(x + w - 4, y - 3 - rise));
            s.p.setPen(QPen(QColor(0x2e, 0x2a, 0x26), 2.2, Qt::SolidLine, Qt::RoundCap));
            s.p.drawLine(QPointF(x, y), QPointF(x + w, y - rise));
        }
        s.p.restore();
        // A dark overhang where a block has fallen out.
        s.fill(s.blob(QPointF(430, 250), 50, 24, 734), QColor(0x3a, 0x34, 0x30));
        // Ledges with moss and a small pine.
        s.p.setPen(Qt::NoPen);
        Q_UNUSED(r);
        for (int i = 0; i < 8; ++i) {
            s.p.setBrush(QColor(0x6a, 0x86, 0x44));
            s.p.drawEllipse(QPointF(r.range(40, 760), r.range(150, 380)), r.range(20, 40), 5);
        }
        s.pine(620, 170, 90);
        // The scree at the foot.
        QPainterPath scree;
        scree.moveTo(0, 430);
        scree.lineTo(W, 410);
        scree.lineTo(W, H);
        scree.lineTo(0, H);
        scree.closeSubpath();
        s.fill(scree, QColor(0x7a, 0x74, 0x6a));
        // The fallen blocks, sharp-edged because nothing has ever rolled them; the nearer the
        // larger, drawn from the back forwards.
        {
            Rng b(732);
            struct Block { QPointF c; double size; QColor stone; quint32 seed; };
            QVector<Block> blocks;
            for (int i = 0; i < 130; ++i) {
                const double y = b.range(420, 600);
                // Runs from 0 at the top of the scree to 1 at the bottom and scales the blocks
                // from 0.7 to 1.6, which gives sizes between 12.6 and just over 70 pixels.
                const double t = (y - 420) / 180;
                // Inside the braces the values are worked out from left to right, so b.s is read
                // after the other draws for this block. Each block thus takes its outline from a
                // different state of the generator.
                blocks.append({QPointF(b.range(-20, W + 20), y), b.range(18, 44) * (0.7 + 0.9 * t),
                               mix(GRANITE, QColor(0x6a, 0x64, 0x5c), b.next() * 0.6), b.s});
            }
            // The blocks are made in random order but have to be painted from the far ones to the
            // near ones, or small distant blocks would lie on top of large near ones. The stable
            // sort keeps blocks at equal height in the order they were made.
            std::stable_sort(blocks.begin(), blocks.end(), [](const Block &l, const Block &r) { return l.c.y() < r.c.y(); });
            for (const Block &k : blocks)
                s.brokenBlock(k.c, k.size * 1.5, k.size, k.stone, k.seed);
        }
        s.raven(QPointF(250, 170), 30);
        s.raven(QPointF(330, 210), 22);
    };

    d["76_norrvallen_huts"] = [](Scene &s) {
        // Grey log huts of the summer pasture in their meadow, forest round about.
        s.sky(QColor(0x8c, 0xbc, 0xe0), QColor(0xf2, 0xf0, 0xe0), 340);
        s.treeLine(330, 50, 110, FOREST_MID, 14, 76);
        s.fill(s.ridge(360, 6, 761), QColor(0x9a, 0xb0, 0x58));
        const QColor logs(0x8a, 0x80, 0x74);
        // The huts are 56 to 70 pixels high, below the limit for a second row of windows, and with
        // windows = 1 they have no door on this side. The last argument lays the walls of logs; on
        // this one that makes nine courses.
        s.house(120, 440, 170, 70, logs, QColor(0x6a, 0x5a, 0x4a), false, 1, false, 45, true);
        s.house(420, 420, 140, 60, logs.darker(108), QColor(0x6a, 0x5a, 0x4a), false, 1, true, 40, true);
        s.house(600, 470, 110, 56, logs, QColor(0x6a, 0x5a, 0x4a), false, 1, false, 36, true);
        s.grass(440, H, QColor(0x5a, 0x7a, 0x30), 320, 762);
        s.flowers(450, H, {QColor(0xf0, 0xe0, 0x40), QColor(0x9a, 0x5a, 0xc0), QColor(0xf8, 0xf8, 0xf0)}, 160, 763);
        // A log fence.
        s.p.setPen(QPen(QColor(0x7a, 0x6a, 0x58), 4, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 12; ++i)
            s.p.drawLine(QPointF(i * 70, 520), QPointF(i * 70 + 80, 500));
    };

    d["76_summer_pasture_meadow"] = [](Scene &s) {
        // The pasture in bloom, a cow grazing at the forest edge.
        s.sky(QColor(0x8c, 0xbc, 0xe0), QColor(0xf4, 0xf0, 0xdc), 300);
        s.cloud(QPointF(520, 90), 160);
        s.treeLine(300, 50, 120, FOREST_MID, 14, 764);
        s.fill(s.ridge(320, 6, 765), QColor(0x9a, 0xb4, 0x5a));
        s.grass(330, H, QColor(0x5a, 0x7a, 0x30), 700, 766);
        // The four colours take turns, so 420 flowers make 105 of each.
        s.flowers(330, H, {QColor(0xf4, 0xe0, 0x30), QColor(0xf8, 0xf8, 0xf2), QColor(0x9a, 0x5a, 0xc8), QColor(0xe0, 0x4a, 0x6a)}, 420, 767);
        // A red-and-white cow.
        QPainter &p = s.p;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xa0, 0x3a, 0x28));
        p.drawRoundedRect(QRectF(300, 360, 150, 70), 30, 30);
        p.setBrush(QColor(0xf4, 0xf0, 0xe8));
        p.drawEllipse(QPointF(360, 400), 30, 22);
        p.setBrush(QColor(0xa0, 0x3a, 0x28));
        p.drawEllipse(QPointF(470, 410), 26, 20);
        p.setBrush(QColor(0xf4, 0xf0, 0xe8));
        p.drawEllipse(QPointF(482, 418), 10, 8);
        p.setBrush(QColor(0x5a, 0x3a, 0x28));
        // The legs start at y = 420, inside the body, which ends at 430. The feet are therefore
        // all at y = 466, 36 pixels below the belly.
        for (double x : {312.0, 334.0, 410.0, 430.0})
            p.drawRect(QRectF(x, 420, 10, 46));
        p.setPen(QPen(QColor(0xe0, 0xd8, 0xc0), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(462, 392), QPointF(452, 380));
        p.drawLine(QPointF(478, 392), QPointF(488, 380));
    };

    d["77_mill_foundations"] = [](Scene &s) {
        // Stone foundations of the water mill where the lake runs out, the millstone in the grass.
        s.sky(QColor(0x9a, 0xc2, 0xde), QColor(0xf0, 0xf0, 0xe0), 250);
        s.treeLine(240, 60, 120, FOREST_MID, 14, 77);
        s.fill(s.ridge(300, 6, 771), QColor(0x6e, 0x8e, 0x40));
        // The stream in its channel through the dam.
        QPainterPath stream;
        stream.moveTo(470, 300);
        stream.cubicTo(480, 380, 560, 460, 620, H);
        stream.lineTo(780, H);
        stream.cubicTo(680, 460, 560, 380, 530, 300);
        stream.closeSubpath();
        QLinearGradient sg(0, 300, 0, H);
        sg.setColorAt(0, QColor(0x6a, 0x8a, 0x9a));
        sg.setColorAt(1, QColor(0x4a, 0x3a, 0x28));   // brown, humus-coloured water
        // Unlike the filled shapes elsewhere, the stream is drawn with a pen, whose wide green
        // line forms the banks along both sides.
        s.p.setPen(QPen(QColor(0x4a, 0x5a, 0x30), 6));
        s.p.setBrush(sg);
        s.p.drawPath(stream);
        s.p.setPen(QPen(QColor(255, 255, 255, 140), 2, Qt::SolidLine, Qt::RoundCap));
        Rng r(772);
        for (int i = 0; i < 30; ++i) {
            const double t = r.next();
            // The glints drift right as they come nearer, by 200 pixels over the length of the
            // stream, because the channel bends that way; the random part spreads them across its
            // width.
            const double x = 480 + t * 200 + r.range(-20, 40), y = 310 + t * 280;
            s.p.drawLine(QPointF(x, y), QPointF(x + 14, y + 8));
        }
        // The dam across the outflow, and the foundations of the mill house beside it.
        for (int i = 0; i < 4; ++i)
            s.boulder(QPointF(470 + i * 22, 312), 30, 16, GRANITE, 774 + i);
        // Four courses of 30 pixels on a base of 480 bring the top of this wall to y = 360, and
        // the second one ends at 420 - 3 * 28 = 336.
        s.wall(70, 480, 4, 7, 54, 30, 775);
        s.wall(300, 420, 3, 3, 50, 28, 776);
        // Young birches have grown up inside the walls.
        s.birch(200, 362, 170, 6);
        s.birch(352, 336, 110, -4);
        // The millstone with its square eye.
        s.p.setPen(QPen(QColor(0x5a, 0x54, 0x4c), 3));
        s.p.setBrush(QColor(0xa0, 0x98, 0x8c));
        s.p.drawEllipse(QPointF(250, 545), 90, 30);
        s.p.setBrush(QColor(0x3a, 0x34, 0x2e));
        s.p.drawRect(QRectF(238, 538, 24, 12));
        s.grass(500, H, QColor(0x4e, 0x6e, 0x2a), 200, 773);
    };

    d["5_sandviken_beach"] = [](Scene &s) {
        // The sandy bathing beach where the esker meets the lake.
        s.sky(QColor(0x5e, 0xa0, 0xda), QColor(0xe6, 0xf0, 0xf2), 280);
        s.cloud(QPointF(160, 80), 140);
        s.fill(s.ridge(270, 10, 5), FOREST_FAR);
        s.treeLine(285, 12, 30, FOREST_MID, 9, 51);
        // The water ends at 460 instead of the bottom of the canvas, since the beach covers what
        // lies below. The gradient reaches its near colour at the shore this way, not somewhere
        // under the sand.
        s.water(290, QColor(0x7a, 0xb4, 0xd4), QColor(0x6a, 0xc0, 0xc4), 460);
        // Shallow water over sand, then the beach.
        QPainterPath shallow;
        shallow.moveTo(0, 420);
        shallow.cubicTo(260, 400, 520, 390, W, 380);
        shallow.lineTo(W, 460);
        shallow.lineTo(0, 480);
        shallow.closeSubpath();
        s.fill(shallow, QColor(0x9a, 0xd4, 0xc8, 180));
        QPainterPath beach;
        beach.moveTo(0, 460);
        beach.cubicTo(260, 440, 520, 430, W, 420);
        beach.lineTo(W, H);
        beach.lineTo(0, H);
        beach.closeSubpath();
        QLinearGradient sand(0, 430, 0, H);
        sand.setColorAt(0, QColor(0xea, 0xd8, 0xa8));
        sand.setColorAt(1, QColor(0xd8, 0xc0, 0x8a));
        s.fill(beach, sand);
        s.p.setPen(QPen(QColor(255, 255, 255, 200), 2));
        s.p.drawLine(QPointF(0, 462), QPointF(W, 422));
        for (int i = 0; i < 4; ++i)
            s.pine(560 + i * 70, 470 - i * 8, 260 + (i % 2) * 40);
        // A bather and a towel.
        s.p.setPen(Qt::NoPen);
        s.p.setBrush(QColor(0xe0, 0x5a, 0x3a));
        s.p.drawRect(QRectF(160, 520, 110, 34));
        s.p.setBrush(QColor(0xf4, 0xf0, 0xe0));
        s.p.drawRect(QRectF(160, 530, 110, 8));
        s.p.setBrush(QColor(0xe8, 0xc0, 0x9a));
        s.p.drawEllipse(QPointF(330, 410), 8, 8);
        s.p.setPen(QPen(QColor(255, 255, 255, 180), 1.5));
        s.p.setBrush(Qt::NoBrush);
        s.p.drawEllipse(QPointF(330, 418), 22, 5);
    };

    d["5_esker_sand_layers"] = [](Scene &s) {
        // The esker opened in an old gravel pit: layers of sand and gravel sorted by meltwater.
        s.sky(QColor(0x8a, 0xbc, 0xe0), QColor(0xf0, 0xf0, 0xe4), 140);
        for (int i = 0; i < 6; ++i)
            s.pine(60 + i * 140, 150, 160 + (i % 2) * 30);
        QPainterPath top;
        top.addRect(QRectF(0, 140, W, 30));
        s.fill(top, QColor(0x6a, 0x7a, 0x3a));
        // Layers, gently cross-bedded.
        const QColor layers[] = {QColor(0xd8, 0xc0, 0x88), QColor(0xc0, 0xa0, 0x6a), QColor(0xe4, 0xd2, 0xa0), QColor(0xa8, 0x8c, 0x62),
                                 QColor(0xd0, 0xb4, 0x7a), QColor(0xb8, 0x98, 0x66), QColor(0xe0, 0xca, 0x92), QColor(0x9a, 0x80, 0x5a)};
        double y = 170;
        Rng r(55);
        for (int i = 0; i < 8; ++i) {
            // Each layer is 40 to 70 pixels thick and y moves on by that amount at the end of the
            // loop, so the layers follow one another downwards. At 40 or more there is also room
            // for the pebbles, which keep 8 pixels from the upper edge and 4 from the lower.
            const double th = r.range(40, 70);
            QPainterPath band;
            band.moveTo(0, y);
            for (int x = 0; x <= W; x += 20)
                band.lineTo(x, y + 6 * std::sin(x / 90.0 + i));
            // The lower edge is walked back from right to left, so that the path goes round the
            // band. Its wave is shifted by 0.7 against the upper edge, which makes the thickness
            // vary along the layer.
            for (int x = W; x >= 0; x -= 20)
                band.lineTo(x, y + th + 6 * std::sin(x / 90.0 + i + 0.7));
            band.closeSubpath();
            s.fill(band, layers[i]);
            // Pebbles in the gravel layers.
            if (i % 2 == 1) {
                s.p.setPen(Qt::NoPen);
                for (int k = 0; k < 80; ++k) {
                    s.p.setBrush(mix(QColor(0x7a, 0x70, 0x66), QColor(0xb0, 0xa8, 0x9a), r.next()));
                    s.p.drawEllipse(QPointF(r.range(0, W), y + r.range(8, th - 4)), r.range(2, 7), r.range(2, 5));
                }
            } else {
                s.p.setPen(QPen(layers[i].darker(115), 1));
                for (int k = 0; k < 6; ++k) {
                    const double x0 = r.range(0, W);
                    s.p.drawLine(QPointF(x0, y + 6), QPointF(x0 + 70, y + th - 6));
                }
            }
            y += th;
        }
        // Sand fallen to the pit floor, a hiker's hand lens for scale.
        s.fill(s.ridge(560, 8, 551), QColor(0xe0, 0xcc, 0x96));
    };

    d["15_sandtorpet_chimney_base"] = [](Scene &s) {
        // What is left of the croft: the chimney stack's stone base, lilacs and rhubarb.
        s.sky(QColor(0x94, 0xc0, 0xe0), QColor(0xf0, 0xf0, 0xe2), 320);
        s.treeLine(300, 50, 110, FOREST_MID, 14, 15);
        s.fill(s.ridge(340, 6, 151), QColor(0x8e, 0xa8, 0x52));
        s.grass(340, H, QColor(0x5a, 0x7a, 0x30), 500, 152);
        // The young birches that have grown up over the croft's field since it was left.
        s.birch(70, 430, 230, 3);
        s.birch(150, 372, 170, -4);
        s.birch(480, 362, 150, 5);
        s.birch(700, 336, 190, -3);
        // The lilac bush in flower.
        s.p.setPen(Qt::NoPen);
        // The leaves, the flowers and then the stones of the chimney base draw from this one
        // generator, so a different number of leaves also changes the colours and outlines of the
        // stones.
        Rng r(153);
        for (int i = 0; i < 30; ++i) {
            s.p.setBrush(i % 3 ? QColor(0x4e, 0x7a, 0x36) : QColor(0x3a, 0x62, 0x2a));
            s.p.drawEllipse(QPointF(r.range(540, 760), r.range(300, 460)), r.range(24, 40), r.range(20, 30));
        }
        for (int i = 0; i < 22; ++i) {
            s.p.setBrush(QColor(0xb0, 0x8a, 0xd0));
            s.p.drawEllipse(QPointF(r.range(550, 750), r.range(300, 440)), 8, 14);
        }
        // The stone base, roughly square, with a blackened hearth opening.
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 4; ++col)
                s.boulder(QPointF(240 + col * 48 + (row % 2) * 20, 510 - row * 30), 50, 32,
                          mix(GRANITE, QColor(0x6a, 0x64, 0x5c), r.next() * 0.6), r.s);
        // Just the brush is set here, because boulder() leaves the pen switched off. The hearth
        // opening has to come after the stones it is cut into.
        s.p.setBrush(QColor(0x22, 0x1e, 0x1a));
        s.p.drawRoundedRect(QRectF(284, 440, 70, 50), 8, 8);
        // Rhubarb in front: red stalks under big, crinkled leaves.
        for (int i = 0; i < 4; ++i) {
            const double x = 70 + i * 48, y = 520 - (i % 2) * 18;
            s.p.setPen(QPen(QColor(0xb0, 0x30, 0x30), 6, Qt::SolidLine, Qt::RoundCap));
            // The stalks all start from the same point (130, 590) and fan out to their leaves, so
            // the four belong to one plant. The leaf is painted afterwards and hides the end of
            // its stalk.
            s.p.drawLine(QPointF(130, 590), QPointF(x, y + 10));
            const QPainterPath leaf = s.blob(QPointF(x, y - 8), 46, 30, 154 + i, 0.22);
            s.p.setPen(QPen(QColor(0x2e, 0x5e, 0x22), 2));
            s.p.setBrush(i % 2 ? QColor(0x4a, 0x8a, 0x30) : QColor(0x5a, 0x9a, 0x38));
            s.p.drawPath(leaf);
            s.p.setPen(QPen(QColor(0xa0, 0x4a, 0x3a), 2));
            // The five ribs spread from the point where the stalk meets the leaf, up to 32 pixels
            // to either side. The outer ones end 16 pixels lower than the middle one, in keeping
            // with the rounded leaf.
            for (int k = -2; k <= 2; ++k)
                s.p.drawLine(QPointF(x, y + 10), QPointF(x + k * 16, y - 30 + std::abs(k) * 8));
        }
    };

    // Draws the same mire in two seasons. Up to the dwarf pines both versions draw the same
    // numbers from r, so the tufts and trees stand in the same places; after that the spring and
    // summer branches go their own ways.
    auto mire = [](Scene &s, bool cranes) {
        s.sky(cranes ? QColor(0x9a, 0xb4, 0xd4) : QColor(0x80, 0xb0, 0xdc), cranes ? QColor(0xf4, 0xe2, 0xc4) : QColor(0xf0, 0xf0, 0xe4), 300);
        s.fill(s.ridge(280, 8, 25), FOREST_FAR);
        s.treeLine(300, 14, 36, FOREST_MID, 10, 251);
        // The open mire: ochre sedge and moss, dwarf pines.
        QPainterPath mire;
        mire.addRect(QRectF(0, 300, W, 300));
        QLinearGradient g(0, 300, 0, H);
        g.setColorAt(0, QColor(0xb8, 0xa8, 0x6a));
        g.setColorAt(1, QColor(0x9a, 0x8a, 0x4a));
        s.fill(mire, g);
        Rng r(252);
        s.p.setPen(Qt::NoPen);
        for (int i = 0; i < 40; ++i) {
            const double y = r.range(310, H);
            s.p.setBrush(i % 2 ? QColor(0xa8, 0x5a, 0x3a, 120) : QColor(0x7a, 0x9a, 0x3a, 120));
            // The patches widen from about 22 pixels near the horizon to 80 in front, but grow far
            // less in height, so the ground looks flat and seen from a low angle.
            s.p.drawEllipse(QPointF(r.range(0, W), y), 20 + (y - 300) * 0.2, 4 + (y - 300) * 0.03);
        }
        // Pools reflecting the sky.
        s.fill(s.blob(QPointF(260, 380), 140, 18, 253, 0.25), QColor(0x8a, 0xb4, 0xd4));
        s.fill(s.blob(QPointF(600, 350), 90, 10, 254, 0.25), QColor(0x8a, 0xb4, 0xd4));
        if (!cranes)
            s.fill(s.blob(QPointF(420, 500), 300, 50, 255, 0.2), QColor(0x8a, 0xb4, 0xd4));
        for (int i = 0; i < 6; ++i)
            s.spruce(r.range(40, 760), r.range(320, 360), r.range(24, 44), QColor(0x4a, 0x5e, 0x34), 0.4);
        if (cranes) {
            // April, when the cranes dance: last year's sedge stands pale and flattened in
            // tussocks, and a rim of ice still lies round the pools.
            s.p.setPen(QPen(QColor(0xf4, 0xf6, 0xf8, 200), 3));
            s.p.setBrush(Qt::NoBrush);
            // The same arguments and seeds as for the filled pools above give the same outlines,
            // so the ice follows the water's edge exactly. If a pool is moved or reshaped, its rim
            // has to be changed to match.
            s.p.drawPath(s.blob(QPointF(260, 380), 140, 18, 253, 0.25));
            s.p.drawPath(s.blob(QPointF(600, 350), 90, 10, 254, 0.25));
            for (int i = 0; i < 70; ++i) {
                const double x = r.range(0, W), y = r.range(400, H);
                const double k = 0.6 + (y - 400) / 200 * 0.8;
                s.p.setPen(QPen(i % 2 ? QColor(0xd8, 0xc8, 0x92) : QColor(0xc4, 0xb0, 0x78), 1.3));
                // Seven blades spread from a narrow foot: the middle one is 14 k high and the
                // outermost 8 k. k grows from 0.6 at y = 400 to 1.4 at the bottom, so near
                // tussocks are more than twice as large as far ones.
                for (int blade = -3; blade <= 3; ++blade)
                    s.p.drawLine(QPointF(x + blade * 1.5 * k, y), QPointF(x + blade * 5 * k, y - (14 - std::abs(blade) * 2) * k));
            }
        } else {
            // Cotton grass, in June.
            for (int i = 0; i < 80; ++i) {
                const double x = r.range(0, W), y = r.range(420, H);
                s.p.setPen(QPen(QColor(0x6a, 0x6a, 0x3a), 1.2));
                s.p.drawLine(QPointF(x, y), QPointF(x, y - 22));
                s.p.setPen(Qt::NoPen);
                s.p.setBrush(QColor(0xfc, 0xfc, 0xf6));
                s.p.drawEllipse(QPointF(x, y - 24), 5, 5);
            }
        }
        if (cranes) {
            // The point given is in the body, so with a size of 150 the feet come 82.5 pixels
            // lower, at y = 502.5 for this bird and 492.5 for the dancing one.
            s.crane(QPointF(330, 420), 150, false);
            s.crane(QPointF(500, 410), 150, true);
        } else {
            // The boardwalk along the pool.
            QPolygonF walk;
            walk << QPointF(0, H) << QPointF(140, H) << QPointF(380, 440) << QPointF(350, 440);
            s.planks(walk, 18, QColor(0x9a, 0x7a, 0x52));
        }
    };
    d["25_cranes_on_the_mire"] = [mire](Scene &s) { mire(s, true); };
    d["25_mire_pool"] = [mire](Scene &s) { mire(s, false); };

    d["8_furnace_ruin"] = [](Scene &s) {
        // What is left of the blast furnace by the stream: a grassy mound of fallen stones, a
        // few courses of the stack still standing round the choked tapping arch, a birch
        // growing from the top, slag by the water.
        s.sky(QColor(0x9a, 0xc0, 0xdc), QColor(0xee, 0xee, 0xe2), 300);
        s.treeLine(280, 60, 130, FOREST_MID, 14, 8);
        s.fill(s.ridge(330, 6, 81), QColor(0x6e, 0x8e, 0x40));
        // The stream beyond the mound, brown with the lake's outflow.
        QPainterPath stream;
        stream.moveTo(560, 340);
        stream.cubicTo(600, 420, 620, 500, 600, H);
        stream.lineTo(760, H);
        stream.cubicTo(740, 500, 680, 420, 610, 340);
        stream.closeSubpath();
        // Water, not a road: the sky's light far off, brown humus water near, dark banks and
        // the glints of the current.
        QLinearGradient sg(0, 340, 0, H);
        sg.setColorAt(0, QColor(0x7a, 0x9c, 0xb0));
        sg.setColorAt(0.55, QColor(0x4e, 0x6a, 0x74));
        sg.setColorAt(1, QColor(0x4a, 0x3a, 0x28));
        s.p.setPen(QPen(QColor(0x3e, 0x4e, 0x28), 5));
        s.p.setBrush(sg);
        s.p.drawPath(stream);
        {
            Rng glint(85);
            s.p.setPen(QPen(QColor(255, 255, 255, 150), 2, Qt::SolidLine, Qt::RoundCap));
            for (int i = 0; i < 26; ++i) {
                const double t = glint.next();
                const double y = 350 + t * 240;
                // Between the banks at that height, as the curves run.
                const double left = 565 + t * 45, right = 610 + t * 140;
                // The left and right bounds are straight lines that stand in for the curved banks.
                // The 18 pixels kept free on the right are the greatest length of a glint (8 + 10
                // t), so it does not run over the bank: at t = 0 a glint starts between 571 and
                // 592.
                const double x = glint.range(left + 6, right - 18);
                s.p.drawLine(QPointF(x, y), QPointF(x + 8 + 10 * t, y + 2 + 3 * t));
            }
        }
        // The mound, overgrown.
        QPainterPath mound;
        mound.moveTo(60, 530);
        mound.cubicTo(110, 360, 250, 300, 330, 300);
        mound.cubicTo(420, 300, 540, 370, 590, 530);
        mound.closeSubpath();
        QLinearGradient turf(0, 300, 0, 530);
        turf.setColorAt(0, QColor(0x7e, 0x90, 0x52));
        turf.setColorAt(1, QColor(0x5a, 0x70, 0x38));
        s.fill(mound, turf);
        // The birch first: the fallen stones lie round its foot.
        s.birch(360, 318, 230, 10);
        Rng r(82);
        // Tumbled stones all over it, half sunk in the turf.
        for (int i = 0; i < 120; ++i) {
            const QPointF at(r.range(70, 580), r.range(310, 530));
            // Tests a point 8 pixels above the stone's foot. A stone right at the upper edge of
            // the mound would otherwise pass and stand out against the sky with hardly any turf
            // behind it.
            if (!mound.contains(at + QPointF(0, -8)))
                continue;
            // Stones grow down the slope from about 0.72 to 1.2 of their drawn size. They are
            // flattened to 1.3 by 0.6 so that they look half buried.
            const double sz = r.range(18, 40) * (0.7 + 0.5 * (at.y() - 300) / 230);
            s.boulder(at, sz * 1.3, sz * 0.6, mix(GRANITE, QColor(0x5a, 0x54, 0x4c), r.next() * 0.7), r.s);
        }
        // The stump of the stack: a few courses of laid stone round the tapping arch, which
        // rubble has half filled.
        s.wall(200, 530, 3, 5, 46, 28, 84);
        QPainterPath arch;
        arch.moveTo(296, 530);
        arch.lineTo(296, 498);
        arch.arcTo(QRectF(296, 470, 56, 56), 180, -180);
        arch.lineTo(352, 530);
        arch.closeSubpath();
        s.fill(arch, QColor(0x1e, 0x1a, 0x16));
        // The rubble comes after the dark arch and covers its foot, with every other stone 4
        // pixels higher to break the line.
        for (int i = 0; i < 6; ++i)
            s.boulder(QPointF(302 + i * 9, 532 - (i % 2) * 4), 22, 14, mix(GRANITE, QColor(0x5a, 0x54, 0x4c), r.next() * 0.5), r.s);
        // Slag by the water: glassy black and blue-green lumps.
        const QColor glass[] = {QColor(0x1a, 0x1a, 0x20), QColor(0x2a, 0x4a, 0x3a), QColor(0x2a, 0x3a, 0x5a)};
        s.p.setPen(Qt::NoPen);
        for (int i = 0; i < 40; ++i) {
            const QPointF at(r.range(520, 600), r.range(500, 590));
            const double sz = r.range(4, 10);
            s.p.setBrush(glass[i % 3]);
            s.p.drawEllipse(at, sz, sz * 0.7);
        }
        // Grass on the banks, none in the water.
        QPainterPath banks;
        banks.addRect(QRectF(0, 0, W, H));
        s.p.save();
        // The whole canvas minus the stream's outline, used as a clip: blades rooted in or leaning
        // over the water are cut off at the bank. The restore() lifts it again.
        s.p.setClipPath(banks.subtracted(stream));
        s.grass(500, H, QColor(0x4e, 0x6e, 0x2a), 200, 83);
        s.p.restore();
    };

    d["8_slag_heap"] = [](Scene &s) {
        // Slag left beside the stream: glassy, bubbly lumps in black, green and blue.
        s.sky(QColor(0x9a, 0xc0, 0xdc), QColor(0xee, 0xee, 0xe2), 220);
        s.treeLine(210, 50, 100, FOREST_MID, 13, 84);
        QPainterPath ground;
        ground.addRect(QRectF(0, 220, W, 380));
        s.fill(ground, QColor(0x6e, 0x8a, 0x44));
        QPainterPath heap;
        heap.moveTo(60, H);
        heap.cubicTo(160, 300, 620, 300, 740, H);
        heap.closeSubpath();
        s.fill(heap, QColor(0x3a, 0x3a, 0x3c));
        Rng r(85);
        s.p.setPen(Qt::NoPen);
        const QColor glass[] = {QColor(0x1a, 0x1a, 0x20), QColor(0x2a, 0x4a, 0x3a), QColor(0x2a, 0x3a, 0x5a), QColor(0x4a, 0x4a, 0x4e)};
        for (int i = 0; i < 260; ++i) {
            const double x = r.range(80, 720), y = r.range(330, H);
            // The lumps are thrown over a rectangle and kept where they fall inside the heap's
            // curve, so fewer than 260 are painted. A skipped one uses up just two draws, so a
            // change to the heap's shape also changes the lumps after it.
            if (!heap.contains(QPointF(x, y)))
                continue;
            const double sz = r.range(6, 22) * (0.6 + (y - 330) / 400.0);
            s.p.setBrush(glass[i % 4]);
            s.p.drawEllipse(QPointF(x, y), sz, sz * 0.7);
            s.p.setBrush(QColor(255, 255, 255, 90));
            // A small translucent spot up and to the left of the middle makes the lump look like
            // glass. It is drawn together with its lump, so that a later lump can cover it.
            s.p.drawEllipse(QPointF(x - sz * 0.3, y - sz * 0.25), sz * 0.25, sz * 0.15);
        }
        s.grass(300, H, QColor(0x4e, 0x6e, 0x2a), 120, 86);
    };

    return d;
}

} // namespace

namespace SitePictures {

// Paints the pictures in the order of the sites and returns false if a drawing is missing or a
// picture or thumbnail could not be written. It does not stop at a failure, so one run reports as
// many problems as there are and still produces the rest.
bool generate(const Park &park, const QString &previewDir)
{
    const QHash<QString, Draw> all = scenes();
    bool ok = true;
    QStringList names;
    QVector<QImage> thumbs;
    for (const Site &site : park.sites) {
        for (int i = 0; i < site.images.size(); ++i) {
            // The directory and the part after the last dot are dropped: a path ending in
            // 9_jattestenen_boulder.png gives 9_jattestenen_boulder. Other dots stay in the name
            // and would have to appear in the key as well.
            const QString name = QFileInfo(site.images[i]).completeBaseName();
            if (!all.contains(name)) {
                std::fprintf(stderr, "mapgen: no drawing for %s (site %s)\n", qPrintable(name), qPrintable(site.id));
                ok = false;
                continue;
            }
            QImage img(W, H, QImage::Format_RGB32);
            // A new QImage has undefined contents, so it is filled before a scene paints on it.
            img.fill(Qt::white);
            {
                QPainter p(&img);
                p.setRenderHint(QPainter::Antialiasing);
                Scene scene{p, Rng(quint32(qHash(name)))};
                // contains() above has made sure that the entry exists. For an unknown name
                // value() would give an empty function, and calling that throws.
                all.value(name)(scene);
            }
            // The call stands to the left of && on purpose. With ok first, one earlier failure
            // would keep the remaining files from being written at all.
            ok = Output::writePng(site.images[i], img) && ok;
            // Thumbnails are paired with images by position. A site may list fewer thumbnails than
            // images; the extra images are then written without one and do not appear on the
            // preview sheet.
            if (i < site.thumbs.size()) {
                const QImage thumb = img.scaled(THUMB_WIDTH, THUMB_HEIGHT, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                ok = Output::writeJpeg(site.thumbs[i], thumb, 85) && ok;
                // thumbs and names grow together, since the preview sheet uses one index for both.
                thumbs << thumb;
                names << name;
            }
        }
    }
    if (!previewDir.isEmpty()) {
        const int cols = 5;
        // Rounds the number of rows up: 23 thumbnails in 5 columns make (23 + 4) / 5 = 5 rows and
        // a sheet of 1000 by 830 pixels. Each cell holds a picture of 200 by 150, again 4:3, and
        // 16 pixels for its name.
        QImage sheet(cols * 200, ((thumbs.size() + cols - 1) / cols) * 166, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter p(&sheet);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int i = 0; i < thumbs.size(); ++i) {
            p.drawImage(QRectF((i % cols) * 200, (i / cols) * 166, 200, 150), thumbs[i]);
            p.drawText(QPointF((i % cols) * 200 + 2, (i / cols) * 166 + 162), names[i]);
        }
        // This painter is still in scope, unlike the one in the loop above, so it is ended by hand
        // to finish the painting before the sheet is saved.
        p.end();
        sheet.save(previewDir + QStringLiteral("/site_pictures.png"));
    }
    return ok;
}

} // namespace SitePictures
