#include "RawPicture.h"

#include <cstring>

namespace {
struct Header {
    char magic[4];
    quint32 width;
    quint32 height;
    quint32 format;
    quint32 bytesPerLine;
    quint32 reserved;
};
constexpr char kMagic[4] = {'V', 'R', 'A', 'W'};
} // namespace

QByteArray RawPicture::encode(const QImage &image)
{
    if (image.isNull())
        return {};
    const QImage pixels
        = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    Header header{};
    std::memcpy(header.magic, kMagic, 4);
    header.width = quint32(pixels.width());
    header.height = quint32(pixels.height());
    header.format = quint32(pixels.format());
    header.bytesPerLine = quint32(pixels.bytesPerLine());
    QByteArray bytes(reinterpret_cast<const char *>(&header), sizeof header);
    bytes.append(reinterpret_cast<const char *>(pixels.constBits()), pixels.sizeInBytes());
    return bytes;
}

QImage RawPicture::view(const uchar *bytes, qsizetype size)
{
    Header header;
    if (!bytes || size < qsizetype(sizeof header))
        return {};
    std::memcpy(&header, bytes, sizeof header);
    if (std::memcmp(header.magic, kMagic, 4) != 0 || header.width == 0 || header.height == 0
        || (header.format != QImage::Format_RGB32 && header.format != QImage::Format_ARGB32_Premultiplied)
        || header.bytesPerLine < header.width * 4 || header.width > 16384 || header.height > 16384
        || qsizetype(sizeof header) + qsizetype(header.bytesPerLine) * header.height != size)
        return {};
    return QImage(bytes + sizeof header, int(header.width), int(header.height), qsizetype(header.bytesPerLine),
                  QImage::Format(header.format));
}
