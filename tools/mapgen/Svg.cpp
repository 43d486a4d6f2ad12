/*
 * Turns numbers, painter paths, lettering and gradients into SVG text, which callers join into a
 * body and a defs string and hand to document(). Lettering takes the longest way: text() makes an
 * outline, pathData() writes it as commands and path() wraps it in an element. No state is kept
 * between calls. Ids, colours and attributes go in as given, so they must already be valid markup.
 */
#include "Svg.h"

#include <QFont>
#include <QFontMetricsF>

#include <cmath>

namespace Svg {

// Keeps at most two decimals and drops trailing zeros: 12.50 gives 12.5 and 12.00 gives 12. Scales
// pass through here as well, so 0.352 is written as 0.35.
QString num(double v)
{
    double r = std::round(v * 100.0) / 100.0;
    if (r == 0)
        r = 0;   // no "-0"
    QString s = QString::number(r, 'f', 2);
    // Looking for the point first keeps whole numbers whole: 100.00 shrinks to 100 and stops
    // there.
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
        s.chop(1);
    return s;
}

QString document(double width, double height, const QString &body, const QString &defs,
                 const QString &viewBox)
{
    QString out = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\" "
                                 "width=\"%1\" height=\"%2\" viewBox=\"%3\">\n")
                      .arg(num(width), num(height),
                           viewBox.isEmpty() ? QStringLiteral("0 0 %1 %2").arg(num(width), num(height)) : viewBox);
    if (!defs.isEmpty())
        out += QStringLiteral("<defs>\n") + defs + QStringLiteral("</defs>\n");
    // Appended rather than filled in with arg(), so a percent sign in the body is not taken for a
    // placeholder.
    out += body;
    if (!body.endsWith(QLatin1Char('\n')))
        out += QLatin1Char('\n');
    out += QStringLiteral("</svg>\n");
    return out;
}

QString pathData(const QPainterPath &path)
{
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            d += QStringLiteral("M%1 %2").arg(num(e.x), num(e.y));
            break;
        case QPainterPath::LineToElement:
            d += QStringLiteral("L%1 %2").arg(num(e.x), num(e.y));
            break;
        case QPainterPath::CurveToElement: {
            // Qt stores a cubic as this element, holding the first control point, and two data
            // elements with the second control point and the end. All three become one C command,
            // and the index skips the two already used.
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element to = path.elementAt(i + 2);
            d += QStringLiteral("C%1 %2 %3 %4 %5 %6")
                     .arg(num(e.x), num(e.y), num(c2.x), num(c2.y), num(to.x), num(to.y));
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return d;
}

QPainterPath text(const QString &s, double pixelSize, bool bold, double x, double y, Anchor anchor,
                  double letterSpacing, bool condensed)
{
    QFont font(condensed ? QStringLiteral("DejaVu Sans Condensed") : QStringLiteral("Manrope"));
    font.setPixelSize(100);   // outlines at a large size, scaled down: steadier curves
    font.setWeight(bold ? QFont::Bold : (condensed ? QFont::Normal : QFont::Medium));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    if (letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing * 100.0 / pixelSize);
    QPainterPath p;
    p.addText(0, 0, font, s);
    const double k = pixelSize / 100.0;
    // The advance includes the spacing after the last letter, which is taken off so that the
    // visible text is what gets anchored. At 15 pixels a spacing of 2 is 13.33 at the font size of
    // 100.
    const double w = QFontMetricsF(font).horizontalAdvance(s) - (letterSpacing != 0 ? letterSpacing * 100.0 / pixelSize : 0);
    double x0 = x;
    if (anchor == Anchor::Middle)
        x0 = x - w * k / 2;
    else if (anchor == Anchor::End)
        x0 = x - w * k;
    // Points are scaled first and moved afterwards, so x0 and y stay in document units.
    QTransform t;
    t.translate(x0, y);
    t.scale(k, k);
    return t.map(p);
}

QString path(const QPainterPath &p, const QString &attrs)
{
    return path(pathData(p), attrs);
}

QString path(const QString &d, const QString &attrs)
{
    return QStringLiteral("<path d=\"%1\" %2/>\n").arg(d, attrs);
}

QString stop(double offset, const QString &colour, double opacity)
{
    if (opacity >= 1.0)
        return QStringLiteral("<stop offset=\"%1\" stop-color=\"%2\"/>").arg(num(offset), colour);
    return QStringLiteral("<stop offset=\"%1\" stop-color=\"%2\" stop-opacity=\"%3\"/>")
        .arg(num(offset), colour, num(opacity));
}

// Without userSpace the coordinates are fractions of the painted shape's box: 0,0 to 0,1 runs from
// its top to its bottom.
QString linearGradient(const QString &id, double x1, double y1, double x2, double y2,
                       const QStringList &stops, bool userSpace)
{
    return QStringLiteral("<linearGradient id=\"%1\" x1=\"%2\" y1=\"%3\" x2=\"%4\" y2=\"%5\"%6>%7</linearGradient>\n")
        .arg(id, num(x1), num(y1), num(x2), num(y2),
             userSpace ? QStringLiteral(" gradientUnits=\"userSpaceOnUse\"") : QString(), stops.join(QString()));
}

QString radialGradient(const QString &id, double cx, double cy, double r, const QStringList &stops,
                       bool userSpace)
{
    return QStringLiteral("<radialGradient id=\"%1\" cx=\"%2\" cy=\"%3\" r=\"%4\"%5>%6</radialGradient>\n")
        .arg(id, num(cx), num(cy), num(r),
             userSpace ? QStringLiteral(" gradientUnits=\"userSpaceOnUse\"") : QString(), stops.join(QString()));
}

} // namespace Svg
