/*
 * Draws the app's icons, logos, flags, backgrounds and splash screen as SVG text and writes them
 * under assets/. The public entry point at the end empties a shared file list, calls one drawing
 * function after another and returns the list. A drawing function builds a body string, adds
 * gradients to a second string where it needs them, wraps both in an SVG document and hands the
 * result to save(), which writes it and notes its path. Smaller helpers return fragments that
 * callers scale and place. SVG paints in text order, so the order in which fragments are appended
 * decides what covers what.
 */
#include "Symbols.h"

#include "Output.h"
#include "Svg.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QtMath>

using Svg::num;

namespace {

// Park palette.
const QString GEO = QStringLiteral("#7a6552");      // geology: weathered granite brown
const QString VATTEN = QStringLiteral("#1f74b8");   // water
const QString KULTUR = QStringLiteral("#a8322b");   // culture: Falu red
const QString BIO = QStringLiteral("#4b8f2a");      // biology: leaf green
const QString CHECK = QStringLiteral("#1d7a3a");    // completion
// Used for the emblem's rim and spruces, the logo lettering, the home tiles and the information
// button. splash() repeats the value as a literal for its title, so a change here does not reach
// that lettering.
const QString FOREST = QStringLiteral("#2f4a2b");
// The toolbar is dark forest green: pale lines normally, white with a light green fill on
// the current screen's button.
const QString INK = QStringLiteral("#c3cfbc");
// Line colour of the "_selected" toolbar files; the tint below fills the shapes behind those
// lines.
const QString SELECTED = QStringLiteral("#ffffff");
const QString SELECTED_TINT = QStringLiteral("#7fc47a");
// Read by ring() for its dots. The left ribbon tail in award() has the same value as a literal and
// has to be changed separately.
const QString RING = QStringLiteral("#1f6b3a");     // the animated ring
// The middle stop of the award's radial gradient, between a paler and a darker gold given as
// literals there.
const QString GOLD = QStringLiteral("#d9a72b");
// The three sign colours stand for trail grades in infoSymbols() and also colour the tiles in
// tourIcons(), so that a grade looks the same on the information page and in the tour icons.
const QString SIGN_BLUE = QStringLiteral("#1565a8");
const QString SIGN_GREEN = QStringLiteral("#2e6b34");
const QString SIGN_RED = QStringLiteral("#b3261e");

// Paths written through save() since generate() last cleared the list, in drawing order. It is
// shared by the whole namespace without a lock, so two runs of generate() must not overlap.
QStringList g_files;

// The common way out for the SVG files here. A picture written by calling Output directly does not
// appear in the list that generate() returns, as happens with the splash bitmap.
void save(const QString &relative, const QString &svg)
{
    Output::write(relative, svg.toUtf8());
    g_files << relative;
}

// Wraps a fragment in a transformed group. The three values go into one arg() call, which replaces
// the markers in a single pass; chained calls would take a percent sign followed by a digit inside
// the content for another marker. The space before attrs is added only when there are any.
QString g(const QString &transform, const QString &content, const QString &attrs = {})
{
    return QStringLiteral("<g transform=\"%1\"%2>\n%3</g>\n")
        .arg(transform, attrs.isEmpty() ? QString() : QStringLiteral(" ") + attrs, content);
}

// SVG applies the rightmost transform first, so content is scaled about its own origin and then
// moved; x and y are therefore in the units of the surrounding drawing. With place(10, 10, 0.2)
// the corner (100, 100) of a pictogram lands on (30, 30).
QString place(double x, double y, double scale)
{
    return QStringLiteral("translate(%1 %2) scale(%3)").arg(num(x), num(y), num(scale));
}

// --- Theme pictograms, drawn in a 100 x 100 box, white on the theme colour -----------------

QString pictogram(const QString &theme, const QString &colour)
{
    // Details inside the white shapes are stroked or filled in the colour passed in, which makes
    // them look cut out although no mask is used. This works only while the caller passes the
    // colour of the disc behind the pictogram.
    if (theme == QLatin1String("geo")) {
        // An angular rock outcrop with its cracks, on the ground line.
        return Svg::path(QStringLiteral("M8 80 L17 54 L32 42 L43 20 L61 29 L73 24 L89 54 L93 80 Z"),
                         QStringLiteral("fill=\"#ffffff\""))
            + Svg::path(QStringLiteral("M43 21 L50 47 L37 63 M50 47 L69 54 L80 42"),
                        QStringLiteral("fill=\"none\" stroke=\"%1\" stroke-width=\"4.5\" stroke-linejoin=\"round\" "
                                       "stroke-linecap=\"round\"").arg(colour))
            + Svg::path(QStringLiteral("M4 86 H96"), QStringLiteral("stroke=\"#ffffff\" stroke-width=\"6\" "
                                                                   "stroke-linecap=\"round\" fill=\"none\""));
    }
    // The short arc inside the drop is a highlight in the disc's colour. The wave is an open
    // stroke 7 units wide, so its visible extent is 3.5 units larger than its path on each side.
    if (theme == QLatin1String("vatten")) {
        // A drop above a wave.
        return Svg::path(QStringLiteral("M50 8 C60 24 71 36 71 51 C71 63 62 72 50 72 C38 72 29 63 29 51 "
                                        "C29 36 40 24 50 8 Z"),
                         QStringLiteral("fill=\"#ffffff\""))
            + Svg::path(QStringLiteral("M40 48 C40 56 44 61 50 62"),
                        QStringLiteral("fill=\"none\" stroke=\"%1\" stroke-width=\"4\" stroke-linecap=\"round\"").arg(colour))
            + Svg::path(QStringLiteral("M8 86 C17 78 25 78 33 86 C41 94 49 94 58 86 C67 78 75 78 84 86 C88 90 90 91 92 91"),
                        QStringLiteral("fill=\"none\" stroke=\"#ffffff\" stroke-width=\"7\" stroke-linecap=\"round\""));
    }
    // The chimney's slanted foot runs from y 30 to y 39, about two units below the roof line there
    // (28 at x 64, 36.6 at x 74), so that chimney and roof overlap and no gap shows. Door and
    // window openings are three closed subpaths of one path.
    if (theme == QLatin1String("kultur")) {
        // The timbered farmhouse: gable roof, chimney, door and window.
        return Svg::path(QStringLiteral("M64 30 V14 H74 V39 Z"), QStringLiteral("fill=\"#ffffff\""))
            + Svg::path(QStringLiteral("M8 52 L50 16 L92 52 L84 52 L84 86 L16 86 L16 52 Z"),
                        QStringLiteral("fill=\"#ffffff\""))
            + Svg::path(QStringLiteral("M42 86 V64 H58 V86 Z M24 58 H36 V70 H24 Z M64 58 H76 V70 H64 Z"),
                        QStringLiteral("fill=\"%1\"").arg(colour));
    }
    // The midrib and veins are in the disc's colour and start outside the leaf, where they would
    // not be seen. The white stalk is drawn last, over that lower end, and carries the line on
    // beyond the leaf.
    if (theme == QLatin1String("bio")) {
        // A leaf with its midrib and stalk.
        return Svg::path(QStringLiteral("M20 80 C16 46 40 18 86 14 C88 58 62 84 20 80 Z"),
                         QStringLiteral("fill=\"#ffffff\""))
            + Svg::path(QStringLiteral("M12 90 L26 74 C42 58 56 44 74 28 M44 56 L44 40 M56 46 L66 46 M34 64 L48 68"),
                        QStringLiteral("fill=\"none\" stroke=\"%1\" stroke-width=\"4.5\" stroke-linecap=\"round\"").arg(colour))
            + Svg::path(QStringLiteral("M10 92 L24 76"),
                        QStringLiteral("fill=\"none\" stroke=\"#ffffff\" stroke-width=\"6\" stroke-linecap=\"round\""));
    }
    // An unknown theme gives an empty pictogram, while themeColour() falls back to the biology
    // green: a misspelt theme name yields a plain green disc and no error.
    return {};
}

// The theme strings must match those in pictogram(); both functions are called with the same name
// and their results are combined in one badge.
QString themeColour(const QString &theme)
{
    if (theme == QLatin1String("geo"))
        return GEO;
    if (theme == QLatin1String("vatten"))
        return VATTEN;
    if (theme == QLatin1String("kultur"))
        return KULTUR;
    // Covers "bio" and any name not matched above.
    return BIO;
}

// A round badge: white-ringed disc in the colour with the pictogram; on the map with a soft
// shadow and a dark hairline so it stands out on every ground colour.
QString badge(double size, const QString &colour, const QString &content, bool onMap)
{
    // The radii are fractions of the size. Off the map the white rim reaches 0.44 + 0.06 = 0.50 of
    // it, exactly the edge of the picture. On the map the disc is smaller, so that the dark
    // hairline at 0.40 + 0.085 = 0.485 still fits and the offset shadow has room.
    const double c = size / 2;
    const double r = size * (onMap ? 0.40 : 0.44);
    QString body;
    if (onMap) {
        // The shadow has the white rim's radius but is moved right and down, so it shows as a
        // crescent at the lower right. For a 40 pixel badge it is centred on (21.2, 22) with
        // radius 18.4.
        body += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"#000000\" fill-opacity=\"0.28\"/>\n")
                    .arg(num(c + size * 0.03), num(c + size * 0.05), num(r + size * 0.06));
        body += QStringLiteral("<circle cx=\"%1\" cy=\"%1\" r=\"%2\" fill=\"#1b1b1b\" fill-opacity=\"0.55\"/>\n")
                    .arg(num(c), num(r + size * 0.085));
    }
    // White is painted as a full disc and the coloured disc over it; what stays visible of the
    // white is a rim 0.06 of the size wide.
    body += QStringLiteral("<circle cx=\"%1\" cy=\"%1\" r=\"%2\" fill=\"#ffffff\"/>\n").arg(num(c), num(r + size * 0.06));
    body += QStringLiteral("<circle cx=\"%1\" cy=\"%1\" r=\"%2\" fill=\"%3\"/>\n").arg(num(c), num(r), colour);
    // The pictogram's square box has a side of 1.25 r. Its half diagonal is about 0.88 r, so even
    // the corners of the 100 unit box lie inside the coloured disc. For a 40 pixel map badge r is
    // 16, the box 20, its corner (10, 10) and the scale 0.2.
    const double box = r * 1.25;
    body += g(place(c - box / 2, c - box / 2, box / 100.0), content);
    return body;
}

QString checkMark(double x, double y, double s, const QString &colour, double width)
{
    // A check in a 100 box.
    return g(place(x, y, s / 100.0),
             Svg::path(QStringLiteral("M22 52 L42 72 L80 30"),
                       QStringLiteral("fill=\"none\" stroke=\"%1\" stroke-width=\"%2\" stroke-linecap=\"round\" "
                                      "stroke-linejoin=\"round\"").arg(colour, num(width))));
}

// --- The park emblem: spruces, hills and the lake in a circle, in a 200 x 200 box -----------

QString emblem(const QString &idPrefix, QString &defs)
{
    // The gradients are appended to the caller's defs while the returned body refers to them by
    // id. The caller must pass that same defs string to Svg::document(), or the sky and the lake
    // lose their fill. The prefix keeps the ids apart from others in the same document.
    defs += Svg::linearGradient(idPrefix + QStringLiteral("Sky"), 0, 0, 0, 1,
                                {Svg::stop(0, QStringLiteral("#f7e3b5")), Svg::stop(1, QStringLiteral("#e9f0e3"))});
    defs += Svg::linearGradient(idPrefix + QStringLiteral("Lake"), 0, 0, 0, 1,
                                {Svg::stop(0, QStringLiteral("#4f8fb0")), Svg::stop(1, QStringLiteral("#245a7a"))});
    QString b;
    // The forest disc of radius 96 shows only as a rim, because the sky disc of radius 86 is
    // painted on top of it.
    b += QStringLiteral("<circle cx=\"100\" cy=\"100\" r=\"96\" fill=\"%1\"/>\n").arg(FOREST);
    b += QStringLiteral("<circle cx=\"100\" cy=\"100\" r=\"86\" fill=\"url(#%1Sky)\"/>\n").arg(idPrefix);
    b += QStringLiteral("<circle cx=\"132\" cy=\"70\" r=\"16\" fill=\"#f2b544\"/>\n");
    b += Svg::path(QStringLiteral("M16 122 C40 96 62 92 86 106 C110 84 142 80 184 114 L186 130 L14 130 Z"),
                   QStringLiteral("fill=\"#7c9a5a\""));
    b += Svg::path(QStringLiteral("M22 126 C50 112 74 112 100 120 C126 110 156 110 180 124 L182 134 L18 134 Z"),
                   QStringLiteral("fill=\"#4f7040\""));
    // Two spruces.
    auto spruce = [](double x, double base, double h) {
        // The outline starts at the tip, goes down the right side tier by tier and comes back up
        // the left. Each tier is a wide point followed by a notch nearer the trunk and slightly
        // higher. For h = 96 the width is 40.32; the first tier reaches 9.7 to either side, the
        // fifth 20.16.
        const double w = h * 0.42;
        QString d = QStringLiteral("M%1 %2").arg(num(x), num(base - h));
        const int tiers = 5;
        for (int i = 1; i <= tiers; ++i) {
            // The multiplication by i comes before the division, so the arithmetic is in doubles.
            // Written as (i / tiers) it would be an integer division, zero for every tier but the
            // last.
            const double y = base - h + h * 0.9 * i / tiers;
            const double half = w * (0.35 + 0.65 * i / tiers) / 2;
            d += QStringLiteral(" L%1 %2 L%3 %4").arg(num(x + half), num(y), num(x + half * 0.45), num(y - h * 0.05));
        }
        // The left side visits the tiers from the lowest up and gives the notch before the wide
        // point, the reverse of the right side. Only in that order is the closed outline a mirror
        // image without crossing lines.
        for (int i = tiers; i >= 1; --i) {
            const double y = base - h + h * 0.9 * i / tiers;
            const double half = w * (0.35 + 0.65 * i / tiers) / 2;
            d += QStringLiteral(" L%1 %2 L%3 %4").arg(num(x - half * 0.45), num(y - h * 0.05), num(x - half), num(y));
        }
        // The trunk begins at 0.1 h above the base, the height at which the lowest tier ends, so
        // the two meet without a gap, and it runs 0.02 h below the base.
        d += QStringLiteral(" Z");
        return Svg::path(d, QStringLiteral("fill=\"%1\"").arg(FOREST))
            + QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"#4a3525\"/>\n")
                  .arg(num(x - h * 0.03), num(base - h * 0.1), num(h * 0.06), num(h * 0.12));
    };
    // The spruces come before the lake on purpose: their bases lie at y 138 and 140, and the lake,
    // whose upper edge is at y 136, covers the feet so that they seem to stand on the far shore.
    b += spruce(66, 140, 96);
    b += spruce(98, 138, 66);
    b += spruce(150, 140, 52);
    // The lake, within the circle's lower part.
    b += Svg::path(QStringLiteral("M17 136 L183 136 C176 158 160 174 138 182 C112 190 88 190 62 182 "
                                  "C40 174 24 158 17 136 Z"),
                   QStringLiteral("fill=\"url(#%1Lake)\"").arg(idPrefix));
    b += Svg::path(QStringLiteral("M50 152 C62 148 74 148 86 152 M110 160 C122 156 134 156 146 160 M76 172 C86 169 96 169 106 172"),
                   QStringLiteral("fill=\"none\" stroke=\"#d7e8f0\" stroke-width=\"3\" stroke-linecap=\"round\""));
    // Painted last so that the white line lies over the hills and the lake where they meet the
    // rim.
    b += QStringLiteral("<circle cx=\"100\" cy=\"100\" r=\"86\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"3\"/>\n");
    return b;
}

// --- Map symbols ------------------------------------------------------------------------

void mapSymbols()
{
    // Pairs a file name with the theme key that both themeColour() and pictogram() understand. The
    // file names are part of the output paths, so renaming one changes which asset is written.
    const struct { const char *file; const char *theme; } themes[] = {
        {"map_giologi_icon", "geo"}, {"water_icon", "vatten"}, {"map_kultur_icon", "kultur"}, {"map_biologi_icon", "bio"}};
    for (const auto &t : themes) {
        const QString theme = QString::fromLatin1(t.theme);
        const QString colour = themeColour(theme);
        save(QStringLiteral("assets/images/map/%1.svg").arg(QLatin1String(t.file)),
             Svg::document(40, 40, badge(40, colour, pictogram(theme, colour), true)));
    }
    // Completed site: the reverse of the theme badges (white disc, green ring and check), so
    // it tells apart from every theme at a glance.
    {
        // The first two circles repeat what badge() computes for a 40 pixel map badge, so the
        // symbol sits on the map with the same shadow and hairline as the themes. If the factors
        // in badge() change, these numbers have to follow.
        QString b;
        b += QStringLiteral("<circle cx=\"21.2\" cy=\"22\" r=\"18.4\" fill=\"#000000\" fill-opacity=\"0.28\"/>\n");
        b += QStringLiteral("<circle cx=\"20\" cy=\"20\" r=\"19.4\" fill=\"#1b1b1b\" fill-opacity=\"0.55\"/>\n");
        // The green disc of 18.4 under the white one of 14.6 leaves a ring 3.8 wide.
        b += QStringLiteral("<circle cx=\"20\" cy=\"20\" r=\"18.4\" fill=\"%1\"/>\n").arg(CHECK);
        b += QStringLiteral("<circle cx=\"20\" cy=\"20\" r=\"14.6\" fill=\"#ffffff\"/>\n");
        // A 28 pixel box at (6, 6) is centred on (20, 20), the middle of the picture.
        b += checkMark(6, 6, 28, CHECK, 15);
        save(QStringLiteral("assets/images/map/map_check_icon.svg"), Svg::document(40, 40, b));
    }
    // The visitor: a blue dot in a white ring with a soft halo, "you are here".
    {
        QString b;
        b += QStringLiteral("<circle cx=\"16\" cy=\"16\" r=\"15.5\" fill=\"#1e88e5\" fill-opacity=\"0.22\"/>\n");
        // The radius of 15.5 plus half the line width makes 16, so the halo's edge just touches
        // the picture's border and is not cut.
        b += QStringLiteral("<circle cx=\"16\" cy=\"16\" r=\"15.5\" fill=\"none\" stroke=\"#1e88e5\" stroke-opacity=\"0.5\" stroke-width=\"1\"/>\n");
        b += QStringLiteral("<circle cx=\"16.4\" cy=\"16.8\" r=\"8.6\" fill=\"#000000\" fill-opacity=\"0.3\"/>\n");
        b += QStringLiteral("<circle cx=\"16\" cy=\"16\" r=\"8.4\" fill=\"#ffffff\"/>\n");
        b += QStringLiteral("<circle cx=\"16\" cy=\"16\" r=\"5.8\" fill=\"#1e88e5\"/>\n");
        save(QStringLiteral("assets/images/map/avatar.svg"), Svg::document(32, 32, b));
    }
}

// --- Information page -------------------------------------------------------------------

void infoSymbols()
{
    const struct { const char *file; const char *theme; } themes[] = {
        {"geologi_icon_info", "geo"}, {"wateri_icon_info", "vatten"}, {"kultur_icon_info", "kultur"},
        {"biologi_icon_info", "bio"}};
    for (const auto &t : themes) {
        const QString theme = QString::fromLatin1(t.theme);
        const QString colour = themeColour(theme);
        // The badge is drawn in its off-map form: no shadow or hairline, and a white rim that
        // reaches the picture's edge at radius 32.
        save(QStringLiteral("assets/images/info/%1.svg").arg(QLatin1String(t.file)),
             Svg::document(64, 64, badge(64, colour, pictogram(theme, colour), false)));
    }
    // Coming near a site: a waypoint with signal waves, the phone buzzes and chimes.
    {
        QString body;
        body += QStringLiteral("<circle cx=\"32\" cy=\"32\" r=\"30\" fill=\"#e6eef4\"/>\n");
        body += Svg::path(QStringLiteral("M32 17 C24 17 19 23 19 30 C19 39 32 50 32 50 C32 50 45 39 45 30 C45 23 40 17 32 17 Z"),
                          QStringLiteral("fill=\"%1\"").arg(KULTUR));
        body += QStringLiteral("<circle cx=\"32\" cy=\"30\" r=\"5\" fill=\"#ffffff\"/>\n");
        // Kept as a string because both pairs of waves share it; the outer pair adds an opacity to
        // look fainter with distance.
        const QString wave = QStringLiteral("fill=\"none\" stroke=\"%1\" stroke-width=\"3\" stroke-linecap=\"round\"").arg(VATTEN);
        // The right arcs mirror the left ones about x = 32: matching x values add up to 64, as 13
        // and 51 or 9 and 55 do. Keep that sum when moving a wave.
        body += Svg::path(QStringLiteral("M13 22 C9 28 9 36 13 42 M51 22 C55 28 55 36 51 42"), wave);
        body += Svg::path(QStringLiteral("M7 16 C1 26 1 38 7 48 M57 16 C63 26 63 38 57 48"),
                          wave + QStringLiteral(" stroke-opacity=\"0.55\""));
        body += Svg::path(QStringLiteral("M22 55 C28 52 36 52 42 55"), QStringLiteral("fill=\"none\" stroke=\"#8a9384\" stroke-width=\"2.5\" stroke-linecap=\"round\""));
        save(QStringLiteral("assets/images/info/waves_icon.svg"), Svg::document(64, 64, body));
    }
    // Trail grades: three rising bars in the trail-mark colours, easy, medium, hard.
    {
        QString body;
        body += QStringLiteral("<circle cx=\"32\" cy=\"32\" r=\"30\" fill=\"#eef1ea\"/>\n");
        // The bars stand on a common line at y 50 (36 + 14, 26 + 24, 14 + 36) with gaps of 4, and
        // together span x 13 to 51, centred in the disc.
        body += QStringLiteral("<rect x=\"13\" y=\"36\" width=\"10\" height=\"14\" rx=\"2\" fill=\"%1\"/>\n").arg(SIGN_GREEN);
        body += QStringLiteral("<rect x=\"27\" y=\"26\" width=\"10\" height=\"24\" rx=\"2\" fill=\"%1\"/>\n").arg(SIGN_BLUE);
        body += QStringLiteral("<rect x=\"41\" y=\"14\" width=\"10\" height=\"36\" rx=\"2\" fill=\"%1\"/>\n").arg(SIGN_RED);
        save(QStringLiteral("assets/images/info/bars_icon.svg"), Svg::document(64, 64, body));
    }
}

// --- Toolbar ----------------------------------------------------------------------------

void toolbar()
{
    // Path data in a 48 box. The outline and the details are stroked, while fillShapes holds just
    // the closed areas that take the tint in the selected state; filling the outline itself would
    // also close its open lines. Where hasSelected is false, one file is written instead of two.
    struct Icon { const char *name; QString outline; QString fillShapes; QString details; bool hasSelected; };
    // Circles are written as one arc that ends 0.01 beside its start and is then closed. SVG
    // leaves out an arc whose end points coincide, so with equal points the camera's lens or the
    // picture's sun would vanish.
    const Icon icons[] = {
        {"home_icon_menu", QStringLiteral("M6 24 L24 8 L42 24 M12 20 V40 H36 V20 M20 40 V29 H28 V40"),
         QStringLiteral("M12 19 L24 9 L36 19 V40 H12 Z"), {}, true},
        {"map_icon_menu", QStringLiteral("M5 12 L17 8 L31 13 L43 9 V36 L31 40 L17 35 L5 39 Z M17 8 V35 M31 13 V40"),
         QStringLiteral("M5 12 L17 8 L31 13 L43 9 V36 L31 40 L17 35 L5 39 Z"),
         QStringLiteral("M9 28 L14 24 L20 26 L26 21 M36 18 L39 21"), true},
        {"camera_icon_menu", QStringLiteral("M5 16 H15 L18.5 10.5 H29.5 L33 16 H43 V39 H5 Z M24 20.5 A7.5 7.5 0 1 0 24.01 20.5 Z"),
         QStringLiteral("M5 16 H15 L18.5 10.5 H29.5 L33 16 H43 V39 H5 Z"), QStringLiteral("M37 21 H39"), false},
        {"tours_icon_menu", QStringLiteral("M24 5 V43 M10 10 H32 L37 15 L32 20 H10 Z M38 24 H16 L11 29 L16 34 H38 Z M17 43 H31"),
         QStringLiteral("M10 10 H32 L37 15 L32 20 H10 Z M38 24 H16 L11 29 L16 34 H38 Z"), {}, true},
        {"image_icon_menu", QStringLiteral("M6 10 H42 V38 H6 Z M9 35 L19 22 L26 30 L31 25 L39 35"),
         QStringLiteral("M6 10 H42 V38 H6 Z"), QStringLiteral("M32.5 15.5 A3.5 3.5 0 1 0 32.51 15.5 Z"), true},
    };
    for (const Icon &icon : icons) {
        // The first pass writes the normal icon and the second, if there is one, the selected icon
        // under the same name with "_selected" added.
        for (int selected = 0; selected <= (icon.hasSelected ? 1 : 0); ++selected) {
            const QString colour = selected ? SELECTED : INK;
            QString body;
            // The tint goes in first so that the lines drawn next lie on top of it.
            if (selected)
                body += Svg::path(icon.fillShapes, QStringLiteral("fill=\"%1\"").arg(SELECTED_TINT));
            const QString stroke = QStringLiteral("fill=\"none\" stroke=\"%1\" stroke-width=\"%2\" stroke-linejoin=\"round\" "
                                                  "stroke-linecap=\"round\"")
                                       .arg(colour, selected ? QStringLiteral("3.4") : QStringLiteral("3"));
            body += Svg::path(icon.outline, stroke);
            // Icons without details skip this, which avoids an empty path element.
            if (!icon.details.isEmpty())
                body += Svg::path(icon.details, stroke);
            const QString name = QString::fromLatin1(icon.name) + (selected ? QStringLiteral("_selected") : QString());
            save(QStringLiteral("assets/images/toolbar/%1.svg").arg(name), Svg::document(48, 48, body));
        }
    }
}

// --- Flags ------------------------------------------------------------------------------

void flags()
{
    // Sweden, 16:10 with the cross at 5:2:9 and 4:2:4.
    {
        // One unit of the proportions is 4 pixels: across 20, 8 and 36, down 16, 8 and 16.
        QString b;
        b += QStringLiteral("<rect x=\"0\" y=\"0\" width=\"64\" height=\"40\" rx=\"3\" fill=\"#006aa7\"/>\n");
        b += QStringLiteral("<rect x=\"20\" y=\"0\" width=\"8\" height=\"40\" fill=\"#fecc02\"/>\n");
        b += QStringLiteral("<rect x=\"0\" y=\"16\" width=\"64\" height=\"8\" fill=\"#fecc02\"/>\n");
        // The hairline is inset by half a pixel so that its whole width falls inside the picture;
        // it keeps the flag's edge visible on a pale ground.
        b += QStringLiteral("<rect x=\"0.5\" y=\"0.5\" width=\"63\" height=\"39\" rx=\"3\" fill=\"none\" stroke=\"#000000\" stroke-opacity=\"0.25\"/>\n");
        save(QStringLiteral("assets/images/flags/swedish_flag_icon.svg"), Svg::document(64, 40, b));
    }
    // The Union flag, drawn at 5:3 and stretched to the Swedish flag's 64 × 40 so that both
    // icons share size, corners and outline; the counterchanged red saltire as polygons.
    {
        const double W = 50, H = 30, cx = W / 2, cy = H / 2;
        // The two factors differ, 1.28 across and about 1.333 down, since 50 × 30 is not the shape
        // of 64 × 40. A corner that should be round afterwards therefore has unequal radii here,
        // about 2.34 and 2.25, and both become 3 pixels once scaled.
        const double sx = 64 / W, sy = 40 / H;
        // The corners of the Swedish flag, 3 pixels round, in the flag's own units.
        const double rx = 3 / sx, ry = 3 / sy;
        QString b;
        b += QStringLiteral("<rect x=\"0\" y=\"0\" width=\"50\" height=\"30\" rx=\"%1\" ry=\"%2\" fill=\"#012169\"/>\n")
                 .arg(num(rx), num(ry));
        // The rounded field that the diagonals are intersected with, so that no band sticks out at
        // the corners.
        QPainterPath field;
        field.addRoundedRect(QRectF(0, 0, W, H), rx, ry);
        // A band of the given half widths either side of the line from the centre through
        // a corner, cut to the field (the renderer has no clip paths).
        auto band = [&](double ex, double ey, double from, double to) {
            // (ux, uy) is the unit vector from the centre to the corner and (nx, ny) the same
            // vector turned by 90 degrees. The parameters from and to are signed distances along
            // that normal, so -3 and 3 give a band 6 wide about the diagonal and -2 and 0 a band
            // on one side of it.
            const double dx = ex - cx, dy = ey - cy, len = std::hypot(dx, dy);
            const double ux = dx / len, uy = dy / len, nx = -uy, ny = ux;
            // The band runs this far both ways from the centre, well past the field, so that its
            // square ends are cut away by the intersection. It therefore spans the whole diagonal,
            // which is why two calls are enough for the white saltire.
            const double far = 2 * len;
            QPainterPath p;
            p.moveTo(cx - ux * far + nx * from, cy - uy * far + ny * from);
            p.lineTo(cx + ux * far + nx * from, cy + uy * far + ny * from);
            p.lineTo(cx + ux * far + nx * to, cy + uy * far + ny * to);
            p.lineTo(cx - ux * far + nx * to, cy - uy * far + ny * to);
            p.closeSubpath();
            return p.intersected(field);
        };
        b += Svg::path(band(W, H, -3, 3), QStringLiteral("fill=\"#ffffff\""));
        b += Svg::path(band(W, 0, -3, 3), QStringLiteral("fill=\"#ffffff\""));
        // The red saltire, counterchanged: each arm lies towards the horizontal arm in the
        // upper hoist and lower fly quarters, towards the vertical arm in the other two.
        const struct { double x, y; } arms[] = {{0, 0}, {W, 0}, {W, H}, {0, H}};
        for (const auto &a : arms) {
            const double dx = a.x - cx, dy = a.y - cy, len = std::hypot(dx, dy);
            const double nx = -dy / len, ny = dx / len;
            // Picks the upper left and lower right quarters, given that the hoist is at x = 0 and
            // y grows downwards.
            const bool towardsHorizontal = (a.x == 0 && a.y == 0) || (a.x == W && a.y == H);
            // Finds out whether the normal leads from the diagonal towards the wanted arm; if not,
            // the band goes on its negative side. For the corner (0, 0) ny is about -0.86 and a.y
            // - cy is -15, so the product is positive, the test fails and the band lies from -2 to
            // 0, just below the diagonal.
            const bool positive = towardsHorizontal ? (ny * (a.y - cy) < 0) : (nx * (a.x - cx) < 0);
            QPainterPath arm = band(a.x, a.y, positive ? 0 : -2, positive ? 2 : 0);
            QPainterPath quarter;
            // band() also covers the opposite quarter, so the arm is cut to its own. normalized()
            // is needed because the corners at 0 lie left of or above the centre and would give a
            // rectangle of negative width or height.
            quarter.addRect(QRectF(QPointF(cx, cy), QPointF(a.x, a.y)).normalized());
            b += Svg::path(arm.intersected(quarter), QStringLiteral("fill=\"#c8102e\""));
        }
        // The upright cross is painted over the saltires and hides their meeting point. White 10
        // wide under red 6 wide leaves a white border of 2 on each side.
        b += Svg::path(QStringLiteral("M25 0 V30 M0 15 H50"), QStringLiteral("stroke=\"#ffffff\" stroke-width=\"10\""));
        b += Svg::path(QStringLiteral("M25 0 V30 M0 15 H50"), QStringLiteral("stroke=\"#c8102e\" stroke-width=\"6\""));
        // The flag is stretched as one group. The outline is added outside that group, otherwise
        // its line would be scaled unevenly and no longer match the Swedish flag's.
        QString body = g(QStringLiteral("scale(%1 %2)").arg(num(sx), num(sy)), b);
        body += QStringLiteral("<rect x=\"0.5\" y=\"0.5\" width=\"63\" height=\"39\" rx=\"3\" fill=\"none\" stroke=\"#000000\" stroke-opacity=\"0.25\"/>\n");
        save(QStringLiteral("assets/images/flags/english_flag_icon.svg"), Svg::document(64, 40, body));
    }
}

// --- Home menu --------------------------------------------------------------------------

void homeMenu()
{
    // A template: arg() returns a new string and leaves this one with its marker, so it can serve
    // each of the three icons.
    const QString tile = QStringLiteral("<rect x=\"2\" y=\"2\" width=\"76\" height=\"76\" rx=\"16\" fill=\"%1\"/>\n");
    // The map: a folded park map with the lake, a red trail and a pin.
    {
        QString b = tile.arg(QStringLiteral("#dfe9d6"));
        b += Svg::path(QStringLiteral("M12 22 L30 16 L50 23 L68 17 V58 L50 64 L30 57 L12 63 Z"), QStringLiteral("fill=\"#f6f1df\" stroke=\"#8b8a74\" stroke-width=\"1.5\" stroke-linejoin=\"round\""));
        // The outer panels reuse the corner points of the sheet above, with folds at x 30 and x
        // 50. Moving a fold means changing the sheet, the panels and the fold lines further down
        // together.
        b += Svg::path(QStringLiteral("M30 16 V57 L12 63 V22 Z"), QStringLiteral("fill=\"#b9d3a4\""));
        b += Svg::path(QStringLiteral("M50 23 L68 17 V58 L50 64 Z"), QStringLiteral("fill=\"#cfe0bd\""));
        b += Svg::path(QStringLiteral("M34 34 C40 28 52 30 56 36 C60 42 52 48 44 46 C38 45 30 40 34 34 Z"), QStringLiteral("fill=\"#7fb6d8\""));
        b += Svg::path(QStringLiteral("M16 52 C24 46 28 50 32 44 C36 38 46 54 56 50 C60 48 62 44 64 42"),
                       QStringLiteral("fill=\"none\" stroke=\"#c0392b\" stroke-width=\"2.5\" stroke-dasharray=\"4 3\" stroke-linecap=\"round\""));
        // The folds are drawn after the lake and the trail, so they run across both as creases in
        // the paper would.
        b += Svg::path(QStringLiteral("M30 16 V57 M50 23 V64"), QStringLiteral("stroke=\"#8b8a74\" stroke-width=\"1.2\" stroke-opacity=\"0.6\""));
        b += Svg::path(QStringLiteral("M58 10 C52 10 48 14 48 20 C48 27 58 36 58 36 C58 36 68 27 68 20 C68 14 64 10 58 10 Z"),
                       QStringLiteral("fill=\"%1\" stroke=\"#ffffff\" stroke-width=\"2\"").arg(KULTUR));
        // The eye of the pin sits on the centre of its head at (58, 20), so the two have to move
        // together.
        b += QStringLiteral("<circle cx=\"58\" cy=\"20\" r=\"3.6\" fill=\"#ffffff\"/>\n");
        save(QStringLiteral("assets/images/home/map_icon.svg"), Svg::document(80, 80, b));
    }
    // The tours: a wooden trail signpost over a path into the forest.
    {
        QString b = tile.arg(QStringLiteral("#dfe9d6"));
        b += Svg::path(QStringLiteral("M18 76 C30 62 40 60 44 52 L50 52 C50 60 46 66 56 76 Z"), QStringLiteral("fill=\"#d8c79f\""));
        b += Svg::path(QStringLiteral("M8 48 L16 26 L24 48 Z M62 50 L70 22 L78 50 Z"), QStringLiteral("fill=\"%1\"").arg(FOREST));
        b += QStringLiteral("<rect x=\"37\" y=\"12\" width=\"6\" height=\"56\" fill=\"#7a5535\"/>\n");
        // The boards follow the post in the text and so appear nailed to its front. The first
        // points right and the second left, each with its tip at half the board's height, y 23 and
        // y 43.
        b += Svg::path(QStringLiteral("M18 16 H54 L62 23 L54 30 H18 Z"), QStringLiteral("fill=\"#b5803f\" stroke=\"#6b4724\" stroke-width=\"1.5\""));
        b += Svg::path(QStringLiteral("M62 36 H26 L18 43 L26 50 H62 Z"), QStringLiteral("fill=\"#b5803f\" stroke=\"#6b4724\" stroke-width=\"1.5\""));
        b += Svg::path(QStringLiteral("M24 23 H50 M32 43 H56"), QStringLiteral("stroke=\"#f3e3c3\" stroke-width=\"2.5\" stroke-linecap=\"round\""));
        b += QStringLiteral("<circle cx=\"56\" cy=\"23\" r=\"2.5\" fill=\"%1\"/>\n<circle cx=\"25\" cy=\"43\" r=\"2.5\" fill=\"%2\"/>\n").arg(SIGN_RED, SIGN_BLUE);
        save(QStringLiteral("assets/images/home/tours_icon.svg"), Svg::document(80, 80, b));
    }
    // The pictures: two prints of park photographs, one over the other.
    {
        QString b = tile.arg(QStringLiteral("#dfe9d6"));
        // The rear print, its picture included, is turned 10 degrees anticlockwise about the
        // middle of the tile. It comes before the straight print, which then covers part of it.
        b += g(QStringLiteral("rotate(-10 40 40)"),
               QStringLiteral("<rect x=\"12\" y=\"18\" width=\"46\" height=\"38\" fill=\"#ffffff\" stroke=\"#b7bdb0\" stroke-width=\"1\"/>\n"
                              "<rect x=\"16\" y=\"22\" width=\"38\" height=\"26\" fill=\"#9cc3db\"/>\n")
                   + Svg::path(QStringLiteral("M16 48 V40 L26 32 L34 38 L42 30 L54 42 V48 Z"), QStringLiteral("fill=\"#5d8a4a\"")));
        b += QStringLiteral("<rect x=\"24\" y=\"26\" width=\"46\" height=\"40\" fill=\"#ffffff\" stroke=\"#b7bdb0\" stroke-width=\"1\"/>\n");
        b += QStringLiteral("<rect x=\"28\" y=\"30\" width=\"38\" height=\"28\" fill=\"#f3d9a4\"/>\n");
        b += QStringLiteral("<circle cx=\"57\" cy=\"37\" r=\"4\" fill=\"#f2a93b\"/>\n");
        b += Svg::path(QStringLiteral("M28 58 V50 C36 44 44 46 50 50 C56 46 62 46 66 49 V58 Z"), QStringLiteral("fill=\"#4f8fb0\""));
        b += Svg::path(QStringLiteral("M34 52 L38 38 L42 52 Z M42 53 L45 43 L48 53 Z"), QStringLiteral("fill=\"%1\"").arg(FOREST));
        save(QStringLiteral("assets/images/home/bilder_icon.svg"), Svg::document(80, 80, b));
    }
}

// --- List rows --------------------------------------------------------------------------

void listFurniture()
{
    save(QStringLiteral("assets/images/list/list_arrow.svg"),
         Svg::document(16, 28, Svg::path(QStringLiteral("M4 4 L12 14 L4 24"),
                                         QStringLiteral("fill=\"none\" stroke=\"#8a9384\" stroke-width=\"3\" "
                                                        "stroke-linecap=\"round\" stroke-linejoin=\"round\""))));
    // A row background: stretches to any row size.
    QString defs = Svg::linearGradient(QStringLiteral("row"), 0, 0, 0, 1,
                                       {Svg::stop(0, QStringLiteral("#ffffff")), Svg::stop(0.55, QStringLiteral("#f7f8f3")),
                                        Svg::stop(1, QStringLiteral("#e8ece2"))});
    // The gradient fills the row, and two lines one unit high, light at the top and darker at the
    // bottom, separate it from its neighbours when rows are stacked.
    QString body = QStringLiteral("<rect x=\"0\" y=\"0\" width=\"320\" height=\"64\" fill=\"url(#row)\"/>\n"
                                  "<rect x=\"0\" y=\"0\" width=\"320\" height=\"1\" fill=\"#ffffff\"/>\n"
                                  "<rect x=\"0\" y=\"63\" width=\"320\" height=\"1\" fill=\"#d3d9cc\"/>\n");
    QString svg = Svg::document(320, 64, body, defs);
    // Without this attribute SVG keeps the picture's proportions and leaves margins when the row
    // has another shape. The replacement depends on Svg::document() ending its opening tag in
    // exactly this text; if the wording there changes, nothing matches and the file is written
    // unstretchable, without an error.
    svg.replace(QStringLiteral("viewBox=\"0 0 320 64\">"), QStringLiteral("viewBox=\"0 0 320 64\" preserveAspectRatio=\"none\">"));
    save(QStringLiteral("assets/images/list/list_gradient.svg"), svg);
    // Completed tour in the tours list.
    save(QStringLiteral("assets/images/list/green_check.svg"),
         Svg::document(32, 32, QStringLiteral("<circle cx=\"16\" cy=\"16\" r=\"15\" fill=\"%1\"/>\n").arg(CHECK)
                                   + checkMark(3, 3, 26, QStringLiteral("#ffffff"), 14)));
}

// --- Tour character icons ---------------------------------------------------------------

void tourIcons()
{
    // Leaves a margin of one unit in the 32 box. The colour is filled in per icon in the loop
    // below.
    const QString tile = QStringLiteral("<rect x=\"1\" y=\"1\" width=\"30\" height=\"30\" rx=\"6\" fill=\"%1\"/>\n");
    const QString white = QStringLiteral("fill=\"#ffffff\"");
    // The common stroke for figures and lines. Strokes that need another width or opacity spell
    // out their attributes instead.
    const QString line = QStringLiteral("fill=\"none\" stroke=\"#ffffff\" stroke-width=\"2.6\" stroke-linecap=\"round\" stroke-linejoin=\"round\"");
    // A walking figure in a 32 box.
    const QString walker = QStringLiteral("<circle cx=\"17\" cy=\"7.5\" r=\"2.6\" fill=\"#ffffff\"/>\n")
        + Svg::path(QStringLiteral("M16 11.5 L14 19 L10 26 M14 19 L18 22 L19 27 M15.5 12.5 L11 16 L10 19 M16 12.5 L20 16 L23 17"), line)
        + Svg::path(QStringLiteral("M23 14 L24.5 27"), QStringLiteral("fill=\"none\" stroke=\"#ffffff\" stroke-width=\"1.6\" stroke-linecap=\"round\""));
    // The body is finished markup in the tile's 32 unit coordinates. It is built when the table is
    // initialised, so the strings above must be defined before it.
    struct T { const char *name; QString colour; QString body; };
    const T icons[] = {
        // Moderate: the blue trail grade, a walker on level ground.
        {"icon_small_medium", SIGN_BLUE, walker + Svg::path(QStringLiteral("M5 27.5 H27"), QStringLiteral("stroke=\"#ffffff\" stroke-width=\"1.4\" stroke-opacity=\"0.7\""))},
        // Hard: the red grade, a walker up a steep slope.
        {"icon_small_hard", SIGN_RED,
         Svg::path(QStringLiteral("M4 28 L28 10 V28 Z"), QStringLiteral("fill=\"#ffffff\" fill-opacity=\"0.35\""))
             + g(QStringLiteral("translate(-4 -2) rotate(-12 16 16)"), walker)},
        // Accessible: the wheelchair symbol.
        {"icon_small_handicap", SIGN_BLUE,
         QStringLiteral("<circle cx=\"14\" cy=\"6.5\" r=\"2.5\" fill=\"#ffffff\"/>\n")
             + Svg::path(QStringLiteral("M13.5 10 V18 H21 L24 25"), line)
             + Svg::path(QStringLiteral("M13.5 14 H19"), line)
             + Svg::path(QStringLiteral("M10.2 15.6 A6.5 6.5 0 1 0 20.2 22.8"), line)},
        // Parking.
        {"icon_small_parking", SIGN_BLUE,
         Svg::path(QStringLiteral("M11 26 V6 H18 C22.5 6 25 8.5 25 12.5 C25 16.5 22.5 19 18 19 H11"),
                   QStringLiteral("fill=\"none\" stroke=\"#ffffff\" stroke-width=\"4\" stroke-linejoin=\"round\""))},
        // A view: binoculars.
        {"icon_small_view", SIGN_GREEN,
         Svg::path(QStringLiteral("M5 20 L9 9 H14 V21 Z M27 20 L23 9 H18 V21 Z"), white)
             + QStringLiteral("<circle cx=\"10\" cy=\"21\" r=\"5.2\" fill=\"#ffffff\"/>\n<circle cx=\"22\" cy=\"21\" r=\"5.2\" fill=\"#ffffff\"/>\n")
             + QStringLiteral("<circle cx=\"10\" cy=\"21\" r=\"2.6\" fill=\"%1\"/>\n<circle cx=\"22\" cy=\"21\" r=\"2.6\" fill=\"%1\"/>\n").arg(SIGN_GREEN)
             + QStringLiteral("<rect x=\"13.5\" y=\"12\" width=\"5\" height=\"5\" fill=\"#ffffff\"/>\n")},
        // A park: picnic table under a tree.
        {"icon_small_park", SIGN_GREEN,
         Svg::path(QStringLiteral("M21 4 L26 12 H24 L28 18 H14 L18 12 H16 Z"), white)
             + Svg::path(QStringLiteral("M21 18 V22"), line)
             + Svg::path(QStringLiteral("M4 19 H17 M7 19 L5 27 M14 19 L16 27 M3 23 H18"), line)},
        // Bathing: a swimmer in the waves.
        {"icon_small_swim", SIGN_BLUE,
         QStringLiteral("<circle cx=\"22\" cy=\"9\" r=\"2.7\" fill=\"#ffffff\"/>\n")
             + Svg::path(QStringLiteral("M6 17 L14 12 L19 17 L14 19"), line)
             + Svg::path(QStringLiteral("M4 22 C6.5 20 8.5 20 11 22 C13.5 24 15.5 24 18 22 C20.5 20 22.5 20 25 22 C26 23 27 23.5 28 23.5"), line)
             + Svg::path(QStringLiteral("M4 27 C6.5 25 8.5 25 11 27 C13.5 29 15.5 29 18 27 C20.5 25 22.5 25 25 27"),
                         QStringLiteral("fill=\"none\" stroke=\"#ffffff\" stroke-width=\"1.8\" stroke-linecap=\"round\" stroke-opacity=\"0.75\""))},
    };
    // The tile's marker is filled before the body is appended, so nothing in the body can be taken
    // for a marker.
    for (const T &t : icons)
        save(QStringLiteral("assets/images/tours/%1.svg").arg(QLatin1String(t.name)),
             Svg::document(32, 32, tile.arg(t.colour) + t.body));
}

// --- Award, logos, background, splash, ring ---------------------------------------------

void award()
{
    QString defs;
    // The centre at (0.4, 0.35) lies above and left of the rosette's middle and puts the highlight
    // there, as if lit from that side.
    defs += Svg::radialGradient(QStringLiteral("gold"), 0.4, 0.35, 0.75,
                                {Svg::stop(0, QStringLiteral("#ffe7a0")), Svg::stop(0.6, GOLD), Svg::stop(1, QStringLiteral("#a8781a"))});
    // Called for its side effect too: it adds its sky and lake gradients to defs, which already
    // holds the gold one.
    QString emb = emblem(QStringLiteral("aw"), defs);
    QString b;
    // Ribbon tails.
    b += Svg::path(QStringLiteral("M92 150 L64 234 L86 222 L98 244 L122 168 Z"), QStringLiteral("fill=\"#1f6b3a\""));
    b += Svg::path(QStringLiteral("M148 150 L176 234 L154 222 L142 244 L118 168 Z"), QStringLiteral("fill=\"#2a7f48\""));
    b += Svg::path(QStringLiteral("M98 160 L80 216 M142 160 L160 216"), QStringLiteral("stroke=\"#f3e3a6\" stroke-width=\"4\" fill=\"none\""));
    // Scalloped rosette.
    QString d;
    // The number of tips. Twice as many steps alternate between radius 98 and 86, about 6.4
    // degrees apart, starting at the top, at (120, 12). The last step, i = 56, falls on the
    // starting point again.
    const int points = 28;
    for (int i = 0; i <= points * 2; ++i) {
        const double a = M_PI * i / points - M_PI / 2;
        const double r = (i % 2 == 0) ? 98 : 86;
        d += QStringLiteral("%1%2 %3 ").arg(i == 0 ? QStringLiteral("M") : QStringLiteral("L"), num(120 + r * std::cos(a)), num(110 + r * std::sin(a)));
    }
    d += QStringLiteral("Z");
    b += Svg::path(d, QStringLiteral("fill=\"url(#gold)\" stroke=\"#a8781a\" stroke-width=\"1.5\""));
    // At radius 80 the pale disc stays inside the notches at 86, so a band of gold remains all the
    // way round.
    b += QStringLiteral("<circle cx=\"120\" cy=\"110\" r=\"80\" fill=\"#f8e8b8\" stroke=\"#a8781a\" stroke-width=\"2\"/>\n");
    // The 200 unit emblem becomes 136 wide and is centred on (120, 106), four units above the
    // rosette's middle, which leaves more room below it for the name. The emblem's rim ends at
    // about y 171 and the lettering stands on y 180.
    b += g(QStringLiteral("translate(52 38) scale(0.68)"), emb);
    b += Svg::path(Svg::text(QStringLiteral("LINDMORA"), 15, true, 120, 180, Svg::Anchor::Middle, 2), QStringLiteral("fill=\"#6b4d12\""));
    save(QStringLiteral("assets/images/ui/award.svg"), Svg::document(240, 250, b, defs));
}

void logos()
{
    // The app's own logo for the start-up view.
    {
        QString defs;
        // Scaled to 180 units and moved by 30, the emblem is centred on x = 120, the same axis to
        // which both lines of lettering are anchored.
        QString b = g(QStringLiteral("translate(30 0) scale(0.9)"), emblem(QStringLiteral("vl"), defs));
        b += Svg::path(Svg::text(QStringLiteral("VILDRA"), 40, true, 120, 222, Svg::Anchor::Middle, 6), QStringLiteral("fill=\"%1\"").arg(FOREST));
        b += Svg::path(Svg::text(QStringLiteral("LINDMORA NATIONALPARK"), 14, false, 120, 248, Svg::Anchor::Middle, 2),
                       QStringLiteral("fill=\"#5b6b4c\""));
        save(QStringLiteral("assets/images/ui/velto_logo.svg"), Svg::document(240, 260, b, defs));
    }
    // The park's logo for the home screen: emblem and name side by side.
    {
        // Filled by emblem() in the next statement and needed later by Svg::document().
        QString defs;
        QString b = g(QStringLiteral("translate(4 4) scale(0.44)"), emblem(QStringLiteral("hl"), defs));
        // The outlines are kept in variables because their bounds are measured below as well as
        // drawn.
        const QPainterPath name = Svg::text(QStringLiteral("Lindmora"), 38, true, 104, 52, Svg::Anchor::Start);
        const QPainterPath park = Svg::text(QStringLiteral("NATIONALPARK"), 16, false, 106, 78, Svg::Anchor::Start, 3.2);
        b += Svg::path(name, QStringLiteral("fill=\"%1\"").arg(FOREST));
        b += Svg::path(park, QStringLiteral("fill=\"#5b6b4c\""));
        // As much room right of the lettering as left of the emblem, so that the picture's
        // middle is the logo's and centring it centres what one sees.
        const double right = std::ceil(std::max(name.boundingRect().right(), park.boundingRect().right())) + 4;
        // The width follows from the lettering and is not a fixed number: a right edge at 297.3,
        // for example, would give 298 + 4 = 302. A change to the text, its size or spacing changes
        // the picture's proportions.
        save(QStringLiteral("assets/images/ui/logo.svg"), Svg::document(right, 96, b, defs));
    }
}

void appIcon()
{
    // The icon a desktop or a phone's launcher shows: the park's emblem alone, filling the square
    // but for a thin margin, under the app's desktop id (the packages render it at each size).
    QString defs;
    // The 200 unit box becomes 240 and sits 8 from each side. The rim's radius is then 115.2, so
    // the emblem itself spans 12.8 to 243.2 of the 256.
    const QString b = g(QStringLiteral("translate(8 8) scale(1.2)"), emblem(QStringLiteral("ic"), defs));
    save(QStringLiteral("assets/icons/org.lindmora.Vildra.svg"), Svg::document(256, 256, b, defs));
}

void infoButton()
{
    // The information button: a forest-green disc with a pale rim and a drawn "i" (a dot over a
    // rounded stem), 30 × 30, the size the button shows at 160 DPI.
    QString b;
    // Radius 14 plus half the line width gives 14.75, just inside the 30 unit square.
    b += QStringLiteral("<circle cx=\"15\" cy=\"15\" r=\"14\" fill=\"%1\" stroke=\"#ffffff\" stroke-width=\"1.5\"/>\n").arg(FOREST);
    b += QStringLiteral("<circle cx=\"15\" cy=\"9\" r=\"2.2\" fill=\"#ffffff\"/>\n");
    // The stem is 4 wide and centred on x = 15 like the dot, and starts 1.4 below it.
    b += QStringLiteral("<rect x=\"13\" y=\"12.6\" width=\"4\" height=\"10.4\" rx=\"1.6\" fill=\"#ffffff\"/>\n");
    save(QStringLiteral("assets/images/ui/info_button.svg"), Svg::document(30, 30, b));
}

void bird()
{
    // A small songbird perched on a spruce twig, in muted greens, for the lower right corner of
    // a panel: faint enough that text over it stays readable. 120 x 100.
    QString b;
    // The twig with a few needles.
    b += Svg::path(QStringLiteral("M4 86 C34 80 70 82 116 74"),
                   QStringLiteral("fill=\"none\" stroke=\"#8a7a62\" stroke-width=\"3.5\" stroke-linecap=\"round\""));
    QString needles;
    // Nine pairs of needles from x 10 to x 106. Their y falls by 1.2 a step, from 85.5 to 75.9, to
    // follow the rise of the twig; if the twig's curve changes, this slope must change as well.
    for (int i = 0; i < 9; ++i) {
        const double x = 10 + i * 12;
        const double y = 85.5 - i * 1.2;
        // Each marker occurs twice and arg() replaces both, so the two needles start from one
        // point. The lower case l makes their ends relative to it.
        needles += QStringLiteral("M%1 %2 l-6 -7 M%1 %2 l-6 7 ").arg(num(x), num(y));
    }
    b += Svg::path(needles.trimmed(), QStringLiteral("fill=\"none\" stroke=\"#9fb58f\" stroke-width=\"1.6\" stroke-linecap=\"round\""));
    // Tail, body, head, wing, eye, beak and feet.
    b += Svg::path(QStringLiteral("M30 62 L6 50 L10 60 Z"), QStringLiteral("fill=\"#7d9170\""));
    // The body overlaps the root of the tail, and the head has the same colour as the body, so
    // that their overlap shows no seam.
    b += Svg::path(QStringLiteral("M28 60 C30 40 50 30 70 34 C86 37 92 50 86 62 C78 76 50 80 28 60 Z"),
                   QStringLiteral("fill=\"#b9c9a8\""));
    b += QStringLiteral("<circle cx=\"80\" cy=\"34\" r=\"14\" fill=\"#b9c9a8\"/>\n");
    b += Svg::path(QStringLiteral("M40 52 C50 42 66 44 72 54 C62 62 48 62 40 52 Z"), QStringLiteral("fill=\"#8fa57f\""));
    b += QStringLiteral("<circle cx=\"84\" cy=\"31\" r=\"2.4\" fill=\"#4d5c45\"/>\n");
    b += Svg::path(QStringLiteral("M93 32 L103 35 L93 38 Z"), QStringLiteral("fill=\"#c9a86a\""));
    b += Svg::path(QStringLiteral("M58 72 L56 82 M66 71 L66 81"),
                   QStringLiteral("fill=\"none\" stroke=\"#8a7a62\" stroke-width=\"2\" stroke-linecap=\"round\""));
    save(QStringLiteral("assets/images/ui/bird.svg"), Svg::document(120, 100, b));
}

void background()
{
    // A seamless tile: pale paper with faint contour lines, periodic in both directions.
    const double T = 256;
    QString b = QStringLiteral("<rect x=\"0\" y=\"0\" width=\"256\" height=\"256\" fill=\"#f2f1ea\"/>\n");
    for (int i = 0; i < 8; ++i) {
        // Eight lines, 32 apart. A line strays at most 9 + 4 = 13 from its base, so two neighbours
        // cannot meet.
        const double base = i * T / 8 + 10;
        // Each line is also drawn one tile higher and one lower. The first has its base at y 10
        // and may rise to -3; the part lost above the top edge then appears at the bottom from the
        // copy at 266, and the vertical seam closes.
        for (int shift = -1; shift <= 1; ++shift) {
            QString d;
            for (int s = 0; s <= 64; ++s) {
                const double x = T * s / 64;
                // The two waves have periods of one tile and half a tile, so y is the same at x =
                // 0 and x = 256 and lines join across the side edges. Any wave added here must fit
                // a whole number of times into T. The phases depend on i alone, which makes the
                // lines differ without disturbing this.
                const double y = base + shift * T + 9 * std::sin(2 * M_PI * x / T + i * 0.9)
                    + 4 * std::sin(4 * M_PI * x / T + i * 1.7);
                d += QStringLiteral("%1%2 %3 ").arg(s == 0 ? QStringLiteral("M") : QStringLiteral("L"), num(x), num(y));
            }
            b += Svg::path(d.trimmed(), QStringLiteral("fill=\"none\" stroke=\"#e1e0d2\" stroke-width=\"%1\"")
                                            .arg(i % 4 == 0 ? QStringLiteral("1.6") : QStringLiteral("1")));
        }
    }
    save(QStringLiteral("assets/images/ui/background.svg"), Svg::document(T, T, b));
}

void splash()
{
    QString defs;
    defs += Svg::linearGradient(QStringLiteral("dusk"), 0, 0, 0, 1,
                                {Svg::stop(0, QStringLiteral("#f3e2c0")), Svg::stop(0.45, QStringLiteral("#f6c98f")),
                                 Svg::stop(1, QStringLiteral("#e59a6c"))});
    defs += Svg::linearGradient(QStringLiteral("water"), 0, 0, 0, 1,
                                {Svg::stop(0, QStringLiteral("#d7a47e")), Svg::stop(1, QStringLiteral("#3b5f72"))});
    QString b;
    b += QStringLiteral("<rect x=\"0\" y=\"0\" width=\"720\" height=\"1280\" fill=\"url(#dusk)\"/>\n");
    b += QStringLiteral("<circle cx=\"470\" cy=\"700\" r=\"70\" fill=\"#fbe7b5\" fill-opacity=\"0.9\"/>\n");
    b += Svg::path(QStringLiteral("M0 760 C120 690 220 700 320 730 C420 680 560 660 720 720 V840 H0 Z"), QStringLiteral("fill=\"#9aa08a\" fill-opacity=\"0.8\""));
    b += Svg::path(QStringLiteral("M0 800 C160 760 260 780 380 800 C500 770 620 770 720 790 V860 H0 Z"), QStringLiteral("fill=\"#56654f\""));
    // Spruce silhouettes on the far shore.
    QString ridge = QStringLiteral("M0 850");
    // Treetops 20 apart with the tip midway. The sines stand in for randomness: heights vary
    // between 30 and 72, yet each run gives the same file. The last tree ends at x = 740, past the
    // picture's edge, so the ridge leaves no gap at the right.
    for (int i = 0; i <= 36; ++i) {
        const double x = i * 20;
        const double h = 30 + 28 * std::abs(std::sin(i * 1.7)) + 14 * std::abs(std::sin(i * 0.6));
        ridge += QStringLiteral(" L%1 %2 L%3 %4").arg(num(x + 10), num(850 - h), num(x + 20), num(850));
    }
    ridge += QStringLiteral(" V870 H0 Z");
    b += Svg::path(ridge, QStringLiteral("fill=\"#2f3f2c\""));
    // Starts at y 866, four above the ridge's lower edge, so no strip of sky shows between shore
    // and water.
    b += QStringLiteral("<rect x=\"0\" y=\"866\" width=\"720\" height=\"414\" fill=\"url(#water)\"/>\n");
    // The sun's reflection: three bars centred on x = 470 like the sun, narrower and fainter
    // towards the viewer. They have to move with the sun.
    b += QStringLiteral("<rect x=\"400\" y=\"880\" width=\"140\" height=\"5\" fill=\"#fbe7b5\" fill-opacity=\"0.7\"/>\n"
                        "<rect x=\"420\" y=\"910\" width=\"100\" height=\"4\" fill=\"#fbe7b5\" fill-opacity=\"0.5\"/>\n"
                        "<rect x=\"440\" y=\"945\" width=\"60\" height=\"3\" fill=\"#fbe7b5\" fill-opacity=\"0.35\"/>\n");
    // Large spruces in the foreground, left.
    auto spruce = [](double x, double base, double h) {
        // Built like the emblem's spruce, but with nine tiers, other proportions and no trunk. For
        // the tallest tree, h = 560 on base 1100, the tip is at y 540 and the lowest tier reaches
        // 112 to each side at y 1072, so it runs off the left edge.
        QString d = QStringLiteral("M%1 %2").arg(num(x), num(base - h));
        const int tiers = 9;
        for (int i = 1; i <= tiers; ++i) {
            const double y = base - h + h * 0.95 * i / tiers;
            const double half = h * 0.2 * (0.25 + 0.75 * i / tiers);
            d += QStringLiteral(" L%1 %2 L%3 %4").arg(num(x + half), num(y), num(x + half * 0.35), num(y - h * 0.03));
        }
        // Bottom to top with the notch first, to mirror the right side.
        for (int i = tiers; i >= 1; --i) {
            const double y = base - h + h * 0.95 * i / tiers;
            const double half = h * 0.2 * (0.25 + 0.75 * i / tiers);
            d += QStringLiteral(" L%1 %2 L%3 %4").arg(num(x - half * 0.35), num(y - h * 0.03), num(x - half), num(y));
        }
        return Svg::path(d + QStringLiteral(" Z"), QStringLiteral("fill=\"#1d2a1c\""));
    };
    // The near shores: the left one runs down into the water under its spruces, the right one
    // holds the lone spruce's foot.
    b += Svg::path(QStringLiteral("M0 1040 C120 1010 210 1030 300 1080 C350 1110 380 1170 352 1280 H0 Z"),
                   QStringLiteral("fill=\"#1d2a1c\""));
    b += Svg::path(QStringLiteral("M720 1096 C690 1098 650 1110 612 1134 C640 1146 690 1150 720 1150 Z"),
                   QStringLiteral("fill=\"#1d2a1c\""));
    b += spruce(60, 1100, 560);
    b += spruce(170, 1080, 420);
    b += spruce(250, 1090, 300);
    b += spruce(680, 1120, 380);
    // The name.
    b += Svg::path(Svg::text(QStringLiteral("VILDRA"), 96, true, 360, 300, Svg::Anchor::Middle, 14), QStringLiteral("fill=\"#2f4a2b\""));
    b += Svg::path(Svg::text(QStringLiteral("LINDMORA NATIONALPARK"), 30, false, 360, 356, Svg::Anchor::Middle, 5),
                   QStringLiteral("fill=\"#5b4a32\""));
    save(QStringLiteral("assets/images/ui/splash.svg"), Svg::document(720, 1280, b, defs));
    // A bitmap of the same for platforms whose launch screen takes no SVG.
    QSvgRenderer renderer(Svg::document(720, 1280, b, defs).toUtf8());
    QImage png(720, 1280, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before anything is drawn. The format
    // has no transparency.
    png.fill(Qt::white);
    QPainter painter(&png);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    // The painter has to finish with the image before it is written out.
    painter.end();
    // Goes directly to Output, so this path is not in the list that generate() returns.
    Output::writePng(QStringLiteral("assets/images/ui/splash.png"), png);
}

void ring()
{
    // Twelve dots fading round the ring, the whole turning once a second.
    QString dots;
    // The dots start at the top and go clockwise, growing from radius 5 to 8 and from opacity 0.15
    // to 1. Dividing by 11 and not 12 gives the last dot the full values. As the rotation is
    // clockwise too, the strongest dot leads and the others trail behind it.
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * M_PI * i / 12 - M_PI / 2;
        dots += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\" fill-opacity=\"%5\"/>\n")
                    .arg(num(60 + 44 * std::cos(a)), num(60 + 44 * std::sin(a)), num(5 + 3.0 * i / 11), RING,
                         num(0.15 + 0.85 * i / 11));
    }
    // The animation element sits inside the group because it acts on its parent. Both angles name
    // (60, 60), the centre of the dots; without it the ring would swing about the picture's
    // corner.
    const QString body = QStringLiteral("<g>\n%1<animateTransform attributeName=\"transform\" type=\"rotate\" "
                                        "from=\"0 60 60\" to=\"360 60 60\" dur=\"1s\" repeatCount=\"indefinite\"/>\n</g>\n")
                             .arg(dots);
    save(QStringLiteral("assets/images/ui/ring_animation.svg"), Svg::document(120, 120, body));
}

} // namespace

namespace Symbols {

QStringList generate()
{
    // Clearing first makes a second call return just its own files. The drawing functions do not
    // depend on one another, so their order affects the order of the list and nothing else.
    g_files.clear();
    mapSymbols();
    infoSymbols();
    toolbar();
    flags();
    homeMenu();
    listFurniture();
    tourIcons();
    award();
    logos();
    appIcon();
    infoButton();
    bird();
    background();
    splash();
    ring();
    return g_files;
}

} // namespace Symbols
