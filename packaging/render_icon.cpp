// Draws the app's SVG icon as PNGs at the given sizes, in the hicolor theme's layout:
//   render_icon ICON.svg OUT_DIR NAME SIZE...  ->  OUT_DIR/<size>x<size>/apps/NAME.png
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

// Exit code 2 means a bad command line, 1 a file that cannot be read or written. Sizes are handled
// one by one, so PNGs finished before a bad size stay on disk.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // Qt takes its own options, such as -platform, out of this list, so the positions below count
    // only the tool's arguments.
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() < 5) {
        err << "usage: render_icon ICON.svg OUT_DIR NAME SIZE...\n";
        return 2;
    }
    QSvgRenderer svg(args.at(1));
    if (!svg.isValid()) {
        err << "render_icon: cannot read " << args.at(1) << '\n';
        return 1;
    }
    for (int i = 4; i < args.size(); ++i) {
        // toInt() answers 0 for text that is no whole number, such as "48px", so one test refuses
        // it together with zero and negatives.
        const int size = args.at(i).toInt();
        if (size <= 0) {
            err << "render_icon: not a size: " << args.at(i) << '\n';
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is saved.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            svg.render(&painter, QRectF(0, 0, size, size));
        }
        // With OUT_DIR "out" and size 48 this gives "out/48x48/apps": the one size argument fills
        // both %2 places.
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(args.at(2)).arg(size);
        const QString file = dir + QLatin1Char('/') + args.at(3) + QStringLiteral(".png");
        if (!QDir().mkpath(dir) || !image.save(file, "PNG")) {
            err << "render_icon: cannot write " << file << '\n';
            return 1;
        }
    }
    return 0;
}
