// Writes the pictures the scenarios import: photo-like JPEGs with EXIF blocks, one stored
// sideways with "Orientation" 6, one wide, a PNG with an eXIf chunk, and two files that are no
// picture the app can show (a text named .jpg, a JPEG cut in half). Each shows an arrow and "UP" at its top, so a screenshot
// tells at a glance whether the viewer turned it upright.
// With a second folder it also writes the seeds of the EXIF fuzz target there: small files
// that are only the markers and EXIF blocks of a JPEG.
// usage: make_picture_fixtures OUTDIR [SEED_DIR]

#include "JpegFixture.h"
#include "PngFixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QTransform>

using namespace JpegFixture;

namespace {
QImage upright(int width, int height, QColor mark)
{
    QImage image = photoLike(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(mark);
    p.setPen(QPen(Qt::white, 6));
    const QPolygonF arrow({QPointF(width / 2.0, height * 0.08), QPointF(width * 0.68, height * 0.3),
                           QPointF(width * 0.56, height * 0.3), QPointF(width * 0.56, height * 0.55),
                           QPointF(width * 0.44, height * 0.55), QPointF(width * 0.44, height * 0.3),
                           QPointF(width * 0.32, height * 0.3)});
    p.drawPolygon(arrow);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(height / 8);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, height * 0.6, width, height * 0.2), Qt::AlignCenter, QStringLiteral("UP"));
    return image;
}

Exif exifWith(quint16 orientation, const QByteArray &date)
{
    Exif e;
    e.ifd0 = {shortField(0x0112, orientation)};
    e.exif = {asciiField(0x9003, date)};
    e.gps = {asciiField(0x0001, "N"), rationalsField(0x0002, {{59, 1}, {30, 1}, {0, 1}}),
             asciiField(0x0003, "E"), rationalsField(0x0004, {{18, 1}, {15, 1}, {0, 1}})};
    return e;
}



// A wide picture with a light frame, so that a screenshot shows where its edges are.
QImage framed(int width, int height, QColor mark)
{
    QImage image = upright(width, height, mark);
    QPainter p(&image);
    p.setPen(QPen(QColor(250, 240, 120), 12));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(6, 6, width - 12, height - 12));
    return image;
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QImage portrait = upright(600, 900, QColor(200, 60, 40));
    // Stored a quarter turn counter-clockwise: orientation 6 turns it back.
    const QImage sideways = upright(600, 900, QColor(40, 120, 200)).transformed(QTransform().rotate(-90));
    bool ok = write(out.filePath(QStringLiteral("portrait.jpg")),
                    withExif(plainJpeg(portrait, 80), exifWith(1, "2026:06:14 10:21:05").block(), true));
    ok = write(out.filePath(QStringLiteral("turned.jpg")),
               withExif(plainJpeg(sideways, 80), exifWith(6, "2026:06:14 11:02:40").block(), false)) && ok;
    const QByteArray wide = withExif(plainJpeg(framed(1200, 600, QColor(230, 150, 30)), 80),
                                     exifWith(1, "2026:06:14 12:44:10").block(), true);
    ok = write(out.filePath(QStringLiteral("landscape.jpg")), wide) && ok;
    ok = write(out.filePath(QStringLiteral("lake.png")),
               PngFixture::withExif(framed(800, 600, QColor(40, 160, 90)), exifWith(1, "2026:06:14 13:05:00").block().mid(6))) && ok;
    // Not pictures the app can show: a text named as a JPEG, and a JPEG cut short.
    ok = write(out.filePath(QStringLiteral("notes.jpg")), "Ask at the visitor centre about the otters.\n") && ok;
    ok = write(out.filePath(QStringLiteral("cut.jpg")), wide.left(wide.size() / 2)) && ok;
    if (argc > 2) {
        const QDir seeds(QString::fromLocal8Bit(argv[2]));
        const QByteArray bare("\xFF\xD8\xFF\xD9", 4);
        ok = write(seeds.filePath(QStringLiteral("camera_exif_first")), withExif(bare.left(2) + QByteArray("\xFF\xE0\x00\x02", 4) + bare.mid(2), cameraExif().block(), false)) && ok;
        ok = write(seeds.filePath(QStringLiteral("camera_after_jfif")),
                   QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20)
                       + app1(cameraExif().block()) + bare.mid(2)) && ok;
        Exif outside;
        outside.ifd0 = {shortField(0x0112, 8), {0x010F, ASCII, 64, {}, 0xFFFFFF00u}};
        outside.exif = {{0x9003, ASCII, 20, {}, 0x7FFFFFF0u}};
        outside.gps = {{0x0002, RATIONAL, 0x40000000u, {}, 0x10u}};
        ok = write(seeds.filePath(QStringLiteral("offsets_outside")), bare.left(2) + app1(outside.block()) + bare.mid(2)) && ok;
        Exif zero;
        zero.gps = {asciiField(0x0001, "S"), rationalsField(0x0002, {{45, 0}, {30, 0}, {0, 0}}), asciiField(0x0003, "W"),
                    rationalsField(0x0004, {{10, 1}, {15, 1}})};
        zero.exif = {{0x927C, 7, 12, QByteArray("Nikon\0\x02\x10\0\0MM", 12)}};
        ok = write(seeds.filePath(QStringLiteral("zero_denominators_makernote")), bare.left(2) + app1(zero.block()) + bare.mid(2)) && ok;
        // Big-endian: IFD0 with "Orientation" 3 and nothing else.
        const QByteArray motorola("Exif\0\0MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x03\0\0\0\0\0\0", 32);
        ok = write(seeds.filePath(QStringLiteral("big_endian")), bare.left(2) + app1(motorola) + bare.mid(2)) && ok;
    }
    return ok ? 0 : 1;
}
