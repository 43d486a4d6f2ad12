#pragma once

#include <QByteArray>

// Builds the EXIF block that a JPEG copy of another kind of picture carries: the date, the GPS
// position and the orientation of the original's EXIF data, laid out anew by libexif, and
// nothing else of it (no maker notes, thumbnails or unknown tags).
class ExifSegment
{
public:
    ExifSegment() = delete;

    // "Exif\0\0" and the TIFF data holding DateTimeOriginal, DateTime, Orientation and the GPS
    // directory of `tiff`; empty when libexif cannot read it, none of them is there, or the
    // block would not fit one APP1 segment.
    static QByteArray carrying(const QByteArray &tiff);

    // The JPEG with `block` as its APP1 segment right after the start of the image (in place of
    // a JFIF APP0 segment there); the JPEG as it is when the block is empty or it is no JPEG.
    static QByteArray insertInto(const QByteArray &jpeg, const QByteArray &block);
};
