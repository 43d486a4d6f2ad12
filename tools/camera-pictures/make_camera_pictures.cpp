// Writes camera-like JPEGs for the gallery's benchmark:
//   make_camera_pictures DIR [--count N] [--first-seed S] [--thumbnail WxH | --no-thumbnail]
// DIR/camera-<seed>.jpg, one a seed, made on every core; a second run writes the same files.
#include "CameraPicture.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QtConcurrent/QtConcurrentMap>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("dir"), QStringLiteral("where the pictures go"));
    const QCommandLineOption count(QStringLiteral("count"), QStringLiteral("pictures"), QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption first(QStringLiteral("first-seed"), QStringLiteral("seed of the first"), QStringLiteral("s"), QStringLiteral("1"));
    const QCommandLineOption thumbnail(QStringLiteral("thumbnail"), QStringLiteral("EXIF thumbnail size"), QStringLiteral("WxH"), QStringLiteral("512x384"));
    const QCommandLineOption none(QStringLiteral("no-thumbnail"), QStringLiteral("no EXIF thumbnail"));
    parser.addOptions({count, first, thumbnail, none});
    parser.addHelpOption();
    parser.process(app);
    // showHelp() ends the process with code 2, so from here on there is exactly one directory
    // argument.
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);
    const QDir dir(parser.positionalArguments().first());
    if (!QDir().mkpath(dir.path()))
        return 1;
    // 512x384 splits into two parts and becomes that size. A value without exactly one x gives the
    // empty QSize, just as --no-thumbnail does, and does not stop the run.
    const QStringList wh = parser.value(thumbnail).split(QLatin1Char('x'));
    const QSize thumb = parser.isSet(none) || wh.size() != 2 ? QSize() : QSize(wh[0].toInt(), wh[1].toInt());
    QList<quint32> seeds;
    // --first-seed 5 with --count 3 gives 5, 6 and 7. A count of 0, or one that is not a number,
    // leaves the list empty and the run succeeds without a file.
    for (int i = 0; i < parser.value(count).toInt(); ++i)
        seeds.append(parser.value(first).toUInt() + i);
    // The call blocks until the last picture is done, so the captured reference to dir stays
    // valid. The seed is part of the file name, which keeps parallel tasks on different files.
    const QList<bool> written = QtConcurrent::blockingMapped(seeds, [&dir, thumb](quint32 seed) {
        CameraPicture::Options o;
        o.seed = seed;
        o.thumbnail = thumb;
        QFile f(dir.filePath(QStringLiteral("camera-%1.jpg").arg(seed)));
        const QByteArray bytes = CameraPicture::make(o);
        // A short write counts as a failure too.
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    });
    return written.contains(false) ? 1 : 0;
}
