/*
 * Finds the raw EXIF data inside a PNG or WebP held in memory. The signature bytes choose the
 * container, a walker steps from chunk to chunk until the EXIF one turns up, and tiffOnly then
 * strips the prefix and checks the byte-order mark. A chunk that claims more bytes than remain
 * ends the walk with an empty result.
 */
#include "EmbeddedExif.h"

namespace {
// Goes through unsigned char because a plain char of 0x80 or more may be negative and would spread
// its sign bits over the higher bytes.
quint32 bigEndian(const char *d)
{
    const auto *u = reinterpret_cast<const unsigned char *>(d);
    return (quint32(u[0]) << 24) | (quint32(u[1]) << 16) | (quint32(u[2]) << 8) | quint32(u[3]);
}
quint32 littleEndian(const char *d)
{
    const auto *u = reinterpret_cast<const unsigned char *>(d);
    return (quint32(u[3]) << 24) | (quint32(u[2]) << 16) | (quint32(u[1]) << 8) | quint32(u[0]);
}
} // namespace

QByteArray EmbeddedExif::find(const QByteArray &picture)
{
    if (picture.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)))
        return fromPng(picture);
    if (picture.size() >= 12 && picture.startsWith("RIFF") && picture.mid(8, 4) == "WEBP")
        return fromWebp(picture);
    return {};
}

QByteArray EmbeddedExif::tiffOnly(QByteArray data)
{
    // The explicit length 6 keeps the two zero bytes, which a plain C string would lose.
    if (data.startsWith(QByteArray("Exif\0\0", 6)))
        data.remove(0, 6);
    if (data.startsWith("II*\0") || data.startsWith(QByteArray("MM\0*", 4)))
        return data;
    return {};
}

QByteArray EmbeddedExif::fromPng(const QByteArray &picture)
{
    // Chunks: length (4, big-endian), type (4), data, CRC (4).
    qsizetype at = 8;
    while (at + 12 <= picture.size()) {
        const quint32 length = bigEndian(picture.constData() + at);
        const QByteArray type = picture.mid(at + 4, 4);
        // The loop condition keeps this subtraction from going negative.
        if (length > quint32(picture.size() - at - 12))
            return {};
        if (type == "eXIf")
            return tiffOnly(picture.mid(at + 8, length));
        if (type == "IEND")
            return {};
        at += 12 + qsizetype(length);
    }
    return {};
}

QByteArray EmbeddedExif::fromWebp(const QByteArray &picture)
{
    // RIFF chunks: type (4), length (4, little-endian), data padded to an even length.
    qsizetype at = 12;
    while (at + 8 <= picture.size()) {
        const QByteArray type = picture.mid(at, 4);
        const quint32 length = littleEndian(picture.constData() + at + 4);
        if (length > quint32(picture.size() - at - 8))
            return {};
        if (type == "EXIF")
            return tiffOnly(picture.mid(at + 8, length));
        // A length of 5 moves on by 8 + 5 + 1 = 14 bytes, a length of 4 by 12.
        at += 8 + qsizetype(length) + (length & 1);
    }
    return {};
}
