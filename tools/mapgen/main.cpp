// mapgen: draws every picture of the park from the content data and the park's geography.
//
//   mapgen --root REPO [--check] [--preview DIR] [symbols] [map] [pictures]
//
// Without a set named, all three are drawn. Files are written under REPO/assets only when
// their bytes change; with --check nothing is written and the run fails when any would be. --preview writes contact sheets of the symbols and the map crops that
// one looks at before committing.

#include "Output.h"
#include "Park.h"
#include "ParkMap.h"
#include "SitePictures.h"
#include "Symbols.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

// Reads the written symbols back from disk and lays them out six to a row, with the file's base
// name under each. The whole grid is drawn twice, on a light and on a dark ground, and each ground
// gets its own PNG in dir.
static void previewSymbols(const QStringList &files, const QString &dir)
{
    const int cell = 150, cols = 6;
    // Rounds up, so a partly filled last row gets its space: 13 files give (13 + 5) / 6 = 3 rows,
    // 12 give 2.
    const int rows = (files.size() + cols - 1) / cols;
    for (const QColor &ground : {QColor(0xf2, 0xf1, 0xea), QColor(0x2c, 0x33, 0x2a)}) {
        QImage sheet(cols * cell, rows * cell, QImage::Format_ARGB32);
        sheet.fill(ground);
        QPainter p(&sheet);
        p.setRenderHint(QPainter::Antialiasing);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(10);
        p.setFont(f);
        for (int i = 0; i < files.size(); ++i) {
            QSvgRenderer r(Output::path(files[i]));
            const QRect c((i % cols) * cell, (i / cols) * cell, cell, cell);
            QSizeF s = r.defaultSize();
            // Fits the symbol into a box of 120 by 110 without changing its proportions, and at
            // most doubles it. A 24 by 24 symbol is capped at 2 and drawn at 48 by 48; one of 240
            // by 110 gets 0.5 and is drawn at 120 by 55.
            const double k = std::min(2.0, std::min(120.0 / s.width(), 110.0 / s.height()));
            s *= k;
            r.render(&p, QRectF(c.center().x() - s.width() / 2, c.top() + 8 + (110 - s.height()) / 2, s.width(), s.height()));
            p.setPen(ground.lightness() > 128 ? Qt::black : Qt::white);
            p.drawText(c.adjusted(2, 0, -2, -4), Qt::AlignHCenter | Qt::AlignBottom, QFileInfo(files[i]).baseName());
        }
        // The painter is still in scope here, so it is ended by hand to finish the drawing before
        // the image is saved.
        p.end();
        sheet.save(dir + (ground.lightness() > 128 ? "/symbols_light.png" : "/symbols_dark.png"));
    }
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("root"), QStringLiteral("Repository root."), QStringLiteral("dir")});
    parser.addOption({QStringLiteral("check"), QStringLiteral("Write nothing; fail when a drawn file differs from the one in the tree.")});
    parser.addOption({QStringLiteral("preview"), QStringLiteral("Write preview sheets to dir."), QStringLiteral("dir")});
    parser.addPositionalArgument(QStringLiteral("sets"), QStringLiteral("symbols, map, pictures (default: all)"));
    parser.process(app);
    if (!parser.isSet(QStringLiteral("root"))) {
        std::fprintf(stderr, "mapgen: --root is required\n");
        return 2;
    }
    Output::setRoot(parser.value(QStringLiteral("root")));
    Output::setCheckOnly(parser.isSet(QStringLiteral("check")));
    // The lettering of logos and pictures is the app's own face, embedded from the same files.
    for (const char *face : {"Manrope-Medium.ttf", "Manrope-Bold.ttf"})
        if (QFontDatabase::addApplicationFont(parser.value(QStringLiteral("root")) + QStringLiteral("/assets/fonts/") + QLatin1String(face)) < 0)
            std::fprintf(stderr, "mapgen: cannot load the font %s\n", face);
    QStringList sets = parser.positionalArguments();
    if (sets.isEmpty())
        sets = {QStringLiteral("symbols"), QStringLiteral("map"), QStringLiteral("pictures")};
    const QString preview = parser.value(QStringLiteral("preview"));
    if (!preview.isEmpty())
        QDir().mkpath(preview);

    bool ok = true;
    // The map is lettered in the system's DejaVu faces; drawn without one, every name would
    // come out in another face and differ from the committed map.
    if (sets.contains(QStringLiteral("map")))
        for (const char *family : {"DejaVu Sans", "DejaVu Sans Condensed"})
            if (!QFontDatabase::hasFamily(QLatin1String(family))) {
                std::fprintf(stderr, "mapgen: the map's face %s is missing (Debian: fonts-dejavu-core, fonts-dejavu-extra)\n", family);
                return 1;
            }
    if (sets.contains(QStringLiteral("symbols"))) {
        const QStringList files = Symbols::generate();
        if (!preview.isEmpty())
            previewSymbols(files, preview);
    }
    if (sets.contains(QStringLiteral("map")) || sets.contains(QStringLiteral("pictures"))) {
        Park park;
        QString error;
        if (!park.load(Output::path(QStringLiteral("assets/content/content.json")),
                       Output::path(QStringLiteral("assets/content/geography.json")), &error)) {
            std::fprintf(stderr, "mapgen: %s\n", qPrintable(error));
            return 1;
        }
        if (sets.contains(QStringLiteral("map")))
            ok = ParkMap::generate(park, preview) && ok;
        if (sets.contains(QStringLiteral("pictures")))
            ok = SitePictures::generate(park, preview) && ok;
    }
    if (parser.isSet(QStringLiteral("check"))) {
        const int differing = int(Output::differing().size());
        std::printf("mapgen: %d files as drawn, %d differ (run tools/mapgen/generate.sh)\n", Output::unchanged(), differing);
        return ok && differing == 0 ? 0 : 1;
    }
    std::printf("mapgen: %d files written, %d unchanged\n", Output::written(), Output::unchanged());
    return ok ? 0 : 1;
}
