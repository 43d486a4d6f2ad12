#pragma once

#include <QColor>
#include <QStringList>

class QFont;
class QImage;
class QQuickWindow;
class QRect;

// Looks over what a window shows now, as a visitor reads it: every text on screen must stand
// out from what it is drawn on (a contrast of 4.5:1, 3:1 for large letters) and be shown whole,
// neither elided, cut off after its last line, wider than its box, running past the window or
// an item that clips it, nor with letters under another control (a back button over a title's
// first letters: they are hidden, and a finger there presses the button). The answer lists each text that falls short, one line each; empty
// when all hold.
class ReadabilityCheck
{
public:
    // unit: the window's logical pixels per pixel at 160 DPI, so that "large" means the same
    // letters on every density.
    static QStringList problems(QQuickWindow *window, double unit);

    // The contrast of two opaque colours by their relative luminance, 1 to 21.
    static double contrastRatio(const QColor &a, const QColor &b);
    static double relativeLuminance(const QColor &colour);

    // The colour most of the area shows, leaving out pixels close to the text's own colour (its
    // letters and their edges). When nearly everything there is that close, the text sits on
    // its own colour and that is the answer.
    static QColor backgroundOf(const QImage &image, const QRect &area, const QColor &text);

    // Large text may stand out less: at least 18.66 px bold or 24 px at 160 DPI.
    static bool isLargeText(const QFont &font, double unit);
};
