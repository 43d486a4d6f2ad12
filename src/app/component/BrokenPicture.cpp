/*
 * Draws a picture frame torn in two, either as a bare glyph or on an opaque square tile. The glyph
 * is one whole picture built from paths and painted twice, each time clipped to one side of the
 * tear and tilted away from it. Its measures follow from the shorter side of the area.
 */
#include "BrokenPicture.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

void BrokenPicture::paintGlyph(QPainter &painter, const QRectF &area)
{
    // An area 100 pixels square gives a frame 50 wide and 37.5 high with a stroke of 3.125. Below
    // 8 pixels nothing is drawn, so tile(7) is plain ground.
    const double side = std::min(area.width(), area.height()) * 0.5;
    if (side < 4)
        return;
    const QPointF c = area.center();
    // A landscape frame, 4:3, in two halves moved apart along a jagged tear.
    const double w = side, h = side * 0.75;
    const QRectF frame(c.x() - w / 2, c.y() - h / 2, w, h);
    const double stroke = std::max(1.5, side / 16);

    QPainterPath tear;
    tear.moveTo(frame.left() + w * 0.55, frame.top() - stroke);
    tear.lineTo(frame.left() + w * 0.45, frame.top() + h * 0.35);
    tear.lineTo(frame.left() + w * 0.58, frame.top() + h * 0.6);
    tear.lineTo(frame.left() + w * 0.47, frame.bottom() + stroke);

    // Reaches two strokes outside the frame, because the pen lies half outside its path and would
    // otherwise be cut.
    QPainterPath left;
    left.moveTo(frame.left() - stroke * 2, frame.top() - stroke * 2);
    left.lineTo(tear.elementAt(0).x, frame.top() - stroke * 2);
    for (int i = 0; i < tear.elementCount(); ++i)
        left.lineTo(tear.elementAt(i).x, tear.elementAt(i).y);
    left.lineTo(tear.elementAt(tear.elementCount() - 1).x, frame.bottom() + stroke * 2);
    left.lineTo(frame.left() - stroke * 2, frame.bottom() + stroke * 2);
    left.closeSubpath();
    // The right side is whatever the left leaves of a larger rectangle, so both share the very
    // same tear.
    QPainterPath all;
    all.addRect(frame.adjusted(-stroke * 3, -stroke * 3, stroke * 3, stroke * 3));
    const QPainterPath right = all.subtracted(left);

    QPainterPath picture;
    picture.addRoundedRect(frame, stroke, stroke);
    // The sun and a hill inside the frame.
    QPainterPath sun;
    sun.addEllipse(QPointF(frame.left() + w * 0.72, frame.top() + h * 0.3), h * 0.11, h * 0.11);
    QPainterPath hill;
    hill.moveTo(frame.left() + w * 0.08, frame.bottom() - h * 0.12);
    hill.lineTo(frame.left() + w * 0.35, frame.top() + h * 0.4);
    hill.lineTo(frame.left() + w * 0.55, frame.bottom() - h * 0.3);
    hill.lineTo(frame.left() + w * 0.68, frame.top() + h * 0.55);
    hill.lineTo(frame.right() - w * 0.08, frame.bottom() - h * 0.12);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(LINE, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // The halves pulled apart and tilted away from the tear, as a torn print lies.
    const double gap = stroke * 1.6;
    struct Half { QPainterPath shape; QPointF shift; double tilt; QPointF pivot; };
    const Half halves[] = {{left, QPointF(-gap, gap * 0.5), -9, QPointF(frame.left(), frame.bottom())},
                           {right, QPointF(gap, -gap * 0.3), 7, QPointF(frame.right(), frame.bottom())}};
    for (const Half &h : halves) {
        const QPainterPath &half = h.shape;
        painter.save();
        // Turns the half around its outer bottom corner. The clip is set after the transform and
        // so moves with the half; set before it, the clip would stay upright.
        painter.translate(h.shift + h.pivot);
        painter.rotate(h.tilt);
        painter.translate(-h.pivot);
        painter.setClipPath(half);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(picture);
        painter.drawPath(hill);
        painter.setBrush(LINE);
        painter.drawPath(sun);
        painter.restore();
    }
    painter.restore();
}

QImage BrokenPicture::tile(int side)
{
    if (side <= 0)
        return {};
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(GROUND);
    QPainter painter(&image);
    paintGlyph(painter, QRectF(0, 0, side, side));
    return image;
}
