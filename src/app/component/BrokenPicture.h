#pragma once

#include <QImage>
#include <QRectF>

class QPainter;

// What stands for a picture the app cannot show (its file is gone, is not a picture, or is no
// file the app may open): a dark tile with a picture frame torn in two, drawn on purpose so
// that it does not pass for a picture still loading.
class BrokenPicture
{
public:
    BrokenPicture() = delete;

    static inline const QColor GROUND = QColor(0x2f, 0x36, 0x30);
    static inline const QColor LINE = QColor(0xb4, 0xbf, 0xb2);

    // The glyph alone, centred in `area` and sized to it (a transparent ground).
    static void paintGlyph(QPainter &painter, const QRectF &area);
    // An opaque square tile of this side: the ground and the glyph.
    static QImage tile(int side);
};
