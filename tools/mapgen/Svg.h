#pragma once

#include <QPainterPath>
#include <QString>
#include <QStringList>

// Small helpers for writing SVG by hand. Only what the app's SVG renderer draws is used:
// paths, basic shapes, linear and radial gradients, opacity and transforms; no clip paths,
// masks or filters, and no text: lettering is turned into outlines.
namespace Svg {

QString num(double v);

// An SVG document of the given pixel size; viewBox is the same size unless given.
QString document(double width, double height, const QString &body, const QString &defs = {},
                 const QString &viewBox = {});

// Path data of a painter path (lines and cubic curves).
QString pathData(const QPainterPath &path);

enum class Anchor { Start, Middle, End };
// The outline of a line of text in the app's face (Manrope, medium or bold; DejaVu Sans
// Condensed when condensed), as a painter path with its baseline at y and anchored at x.
QPainterPath text(const QString &text, double pixelSize, bool bold, double x, double y,
                  Anchor anchor = Anchor::Middle, double letterSpacing = 0, bool condensed = false);

// <path d=... attrs/>
QString path(const QPainterPath &p, const QString &attrs);
QString path(const QString &d, const QString &attrs);

QString linearGradient(const QString &id, double x1, double y1, double x2, double y2,
                       const QStringList &stops, bool userSpace = false);
QString radialGradient(const QString &id, double cx, double cy, double r, const QStringList &stops,
                       bool userSpace = false);
// "offset:colour" or "offset:colour:opacity" to a <stop/>.
QString stop(double offset, const QString &colour, double opacity = 1.0);

} // namespace Svg
