#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

// PNG files with an EXIF block, which Qt's writer cannot add, for tests of imported pictures.
namespace PngFixture {

// PNG's chunk checksum (CRC-32 of the type and the data).
inline quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= uchar(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline QByteArray be32(quint32 v)
{
    const char b[] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(b, 4);
}

// The picture as a PNG with `tiff` (an EXIF block without its "Exif" header) in an eXIf chunk
// right after the header chunk.
inline QByteArray withExif(const QImage &image, const QByteArray &tiff)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    const qsizetype afterHeader = 8 + 12 + 13;
    const QByteArray chunk = QByteArray("eXIf") + tiff;
    png.insert(afterHeader, be32(quint32(tiff.size())) + chunk + be32(crc32(chunk)));
    return png;
}

} // namespace PngFixture
