#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

// Reads the EXIF block of a JPEG file held in memory. The block is looked for where cameras put
// it: right after the start-of-image marker, or after one JFIF APP0 segment, as an APP1
// segment starting "Exif\0\0"; anything else means the picture has no EXIF data. Only the bytes
// of that segment are handed to libexif, so offsets in the block can never reach past it.
class ExifReader
{
public:
    enum class Directory { Ifd0, Exif, Gps, Interoperability, Ifd1 };

    struct Entry {
        QString name;   // the EXIF tag name, "DateTimeOriginal"
        QVariant value; // a text (ASCII), a number (count 1), a QVariantList of numbers, or bytes
    };

    struct DirectoryEntries {
        Directory directory;
        QList<Entry> entries;
    };

    // The directories present, in the order IFD0, Exif, GPS, Interoperability, IFD1; entries
    // that only point to another directory or to the thumbnail are left out. Empty when the
    // bytes hold no readable EXIF block.
    static QList<DirectoryEntries> read(const QByteArray &jpeg);

    // The bytes of the EXIF block ("Exif\0\0" and the TIFF data after it), or empty.
    static QByteArray exifSegment(const QByteArray &jpeg);
};
