#include "ImportedPicture.h"

#include "EmbeddedExif.h"
#include "ExifSegment.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace {
uchar at(const QByteArray &b, qsizetype i)
{
    return uchar(b.at(i));
}
} // namespace

bool ImportedPicture::jpegIsWhole(const QByteArray &jpeg)
{
    if (jpeg.size() < 4 || at(jpeg, 0) != 0xFF || at(jpeg, 1) != 0xD8)
        return false;
    qsizetype i = 2;
    bool scanned = false;
    while (i + 1 < jpeg.size()) {
        if (at(jpeg, i) != 0xFF) {
            if (!scanned)
                return false; // a segment must follow a segment
            ++i;              // entropy-coded data
            continue;
        }
        const uchar marker = at(jpeg, i + 1);
        if (marker == 0xFF) { // fill
            ++i;
            continue;
        }
        if (scanned && (marker == 0x00 || (marker >= 0xD0 && marker <= 0xD7))) {
            i += 2; // a stuffed byte or a restart marker inside the scan
            continue;
        }
        if (marker == 0xD9)
            return scanned;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;
            continue;
        }
        if (i + 3 >= jpeg.size())
            return false;
        const int length = (at(jpeg, i + 2) << 8) | at(jpeg, i + 3);
        if (length < 2 || i + 2 + length > jpeg.size())
            return false;
        i += 2 + length;
        if (marker == 0xDA)
            scanned = true;
    }
    return false;
}

ImportedPicture ImportedPicture::examine(const QByteArray &bytes)
{
    ImportedPicture result;
    if (bytes.isEmpty())
        return result;
    try {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        // Told by the bytes, never by a file's name: a text file named .jpg is no picture.
        QImageReader reader(&buffer);
        reader.setAutoTransform(false);
        const QByteArray format = reader.format();
        const QSize size = reader.size();
        if (format.isEmpty() || size.isEmpty() || size.width() > MAXIMUM_SIDE || size.height() > MAXIMUM_SIDE)
            return result;
        if (format == "jpeg") {
            if (!jpegIsWhole(bytes))
                return result;
            // A decode at an eighth of the size reads the same data, quicker.
            reader.setScaledSize(QSize(std::max(1, size.width() / 8), std::max(1, size.height() / 8)));
            if (reader.read().isNull())
                return result;
            result.m_kind = Kind::Jpeg;
            result.m_jpeg = bytes;
            return result;
        }
        const QImage picture = reader.read();
        if (picture.isNull())
            return result;
        // A JPEG has no transparency: what was transparent shows white, as on a page.
        QImage opaque(picture.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        {
            QPainter painter(&opaque);
            painter.drawImage(0, 0, picture);
        }
        QByteArray jpeg;
        QBuffer out(&jpeg);
        out.open(QIODevice::WriteOnly);
        QImageWriter writer(&out, "jpeg");
        writer.setQuality(JPEG_QUALITY);
        if (!writer.write(opaque))
            return result;
        result.m_kind = Kind::Converted;
        result.m_jpeg = ExifSegment::insertInto(jpeg, ExifSegment::carrying(EmbeddedExif::find(bytes)));
        return result;
    } catch (...) {
        // Out of memory for this picture: it is not one the app can show.
        return ImportedPicture();
    }
}
