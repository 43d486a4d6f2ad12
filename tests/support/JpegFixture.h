#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QPainter>
#include <QtEndian>

#include <optional>

// Small JPEG files with hand-made EXIF blocks, for tests of the picture reader and screens.
namespace JpegFixture {

enum Type : quint16 { BYTE = 1, ASCII = 2, SHORT = 3, LONG = 4, RATIONAL = 5 };

struct Field
{
    quint16 tag;
    quint16 type;
    quint32 count;
    QByteArray data; // the values, little-endian
    // Written instead of the real offset of the values (offsets pointing anywhere).
    std::optional<quint32> forcedOffset = std::nullopt;
};

inline QByteArray le16(quint16 v)
{
    QByteArray b(2, 0);
    qToLittleEndian(v, b.data());
    return b;
}
inline QByteArray le32(quint32 v)
{
    QByteArray b(4, 0);
    qToLittleEndian(v, b.data());
    return b;
}

inline Field shortField(quint16 tag, quint16 value) { return {tag, SHORT, 1, le16(value)}; }
inline Field asciiField(quint16 tag, const QByteArray &text) { return {tag, ASCII, quint32(text.size() + 1), text + '\0'}; }
inline Field rationalsField(quint16 tag, const QList<QPair<quint32, quint32>> &values)
{
    QByteArray data;
    for (const auto &[n, d] : values)
        data += le32(n) + le32(d);
    return {tag, RATIONAL, quint32(values.size()), data};
}

// The four directories of a camera's EXIF block; empty ones are left out.
struct Exif
{
    QList<Field> ifd0, exif, gps, ifd1;
    // A JPEG that IFD1 points to as the camera's thumbnail, after all the directories.
    QByteArray thumbnail;

    // "Exif\0\0" and the little-endian TIFF data.
    QByteArray block() const
    {
        auto ifdSize = [](const QList<Field> &fields, int extraFields) {
            int size = 2 + 12 * (int(fields.size()) + extraFields) + 4;
            for (const Field &f : fields)
                if (f.data.size() > 4 && !f.forcedOffset)
                    size += int(f.data.size() + (f.data.size() & 1));
            return size;
        };
        const int pointers = int(!exif.isEmpty()) + int(!gps.isEmpty());
        const quint32 ifd0At = 8;
        const quint32 exifAt = ifd0At + ifdSize(ifd0, pointers);
        const quint32 gpsAt = exifAt + (exif.isEmpty() ? 0 : ifdSize(exif, 0));
        const quint32 ifd1At = gpsAt + (gps.isEmpty() ? 0 : ifdSize(gps, 0));

        auto write = [](QList<Field> fields, quint32 at, quint32 next) {
            QByteArray table = le16(quint16(fields.size()));
            QByteArray extra;
            const quint32 extraAt = at + 2 + 12 * quint32(fields.size()) + 4;
            for (const Field &f : fields) {
                table += le16(f.tag) + le16(f.type) + le32(f.count);
                if (f.forcedOffset) {
                    table += le32(*f.forcedOffset);
                } else if (f.data.size() <= 4) {
                    table += f.data + QByteArray(4 - f.data.size(), '\0');
                } else {
                    table += le32(extraAt + quint32(extra.size()));
                    extra += f.data;
                    if (f.data.size() & 1)
                        extra += '\0';
                }
            }
            return table + le32(next) + extra;
        };
        QList<Field> last = ifd1;
        if (!thumbnail.isEmpty()) {
            last.append({0x0201, LONG, 1, le32(0)});
            last.append({0x0202, LONG, 1, le32(quint32(thumbnail.size()))});
            last[last.size() - 2].data = le32(ifd1At + quint32(ifdSize(last, 0)));
        }
        QList<Field> first = ifd0;
        if (!exif.isEmpty())
            first.append({0x8769, LONG, 1, le32(exifAt)});
        if (!gps.isEmpty())
            first.append({0x8825, LONG, 1, le32(gpsAt)});
        QByteArray tiff = QByteArray("II*\0", 4) + le32(ifd0At);
        tiff += write(first, ifd0At, last.isEmpty() ? 0 : ifd1At);
        if (!exif.isEmpty())
            tiff += write(exif, exifAt, 0);
        if (!gps.isEmpty())
            tiff += write(gps, gpsAt, 0);
        if (!last.isEmpty())
            tiff += write(last, ifd1At, 0) + thumbnail;
        return QByteArray("Exif\0\0", 6) + tiff;
    }
};

// A picture that is not a flat colour: bands and a gradient, so that a JPEG of it is as hard
// to decode as a photograph of similar size.
inline QImage photoLike(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0, QColor(40, 90, 160));
    sky.setColorAt(1, QColor(220, 200, 120));
    p.fillRect(image.rect(), sky);
    for (int i = 0; i < 40; ++i) {
        p.setPen(QPen(QColor::fromHsv((i * 37) % 360, 160, 200), 1 + i % 7));
        p.drawEllipse(QPoint((i * 7919) % width, (i * 104729) % height), width / (4 + i % 9), height / (3 + i % 5));
    }
    p.end();
    return image;
}

// A JPEG as Qt writes it: start-of-image, then a JFIF APP0 segment.
inline QByteArray plainJpeg(const QImage &image, int quality = 85)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

inline QByteArray plainJpeg(int width = 8, int height = 6, QColor colour = Qt::darkGreen)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return plainJpeg(image);
}

inline QByteArray app1(const QByteArray &block)
{
    return QByteArray("\xFF\xE1", 2) + QByteArray(1, char((block.size() + 2) >> 8)) + QByteArray(1, char((block.size() + 2) & 0xFF)) + block;
}

// The JPEG with the EXIF block as its first segment (the JFIF APP0 taken out), or right after
// the JFIF segment.
inline QByteArray withExif(const QByteArray &jpeg, const QByteArray &block, bool keepJfif)
{
    const int app0Length = (uchar(jpeg.at(4)) << 8) | uchar(jpeg.at(5));
    const QByteArray app0 = jpeg.mid(2, 2 + app0Length);
    const QByteArray rest = jpeg.mid(4 + app0Length);
    return QByteArray("\xFF\xD8", 2) + (keepJfif ? app0 : QByteArray()) + app1(block) + rest;
}

// The camera picture the tests share: taken 2001:05:01 12:30:00 at 45° 30' 0" S,
// 10° 15' 0" W, "Orientation" 6 in IFD0 and 1 in IFD1.
inline Exif cameraExif()
{
    Exif e;
    e.ifd0 = {shortField(0x0112, 6)};
    e.exif = {asciiField(0x9003, "2001:05:01 12:30:00")};
    e.gps = {asciiField(0x0001, "S"), rationalsField(0x0002, {{45, 1}, {30, 1}, {0, 1}}),
             asciiField(0x0003, "W"), rationalsField(0x0004, {{10, 1}, {15, 1}, {0, 1}})};
    e.ifd1 = {shortField(0x0112, 1)};
    return e;
}

} // namespace JpegFixture
