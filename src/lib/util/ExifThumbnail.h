#pragma once

#include <QByteArray>

// The small JPEG that cameras store in a picture's EXIF block (its IFD1), so that a gallery can
// show the picture without decoding the whole of it.
class ExifThumbnail
{
public:
    ExifThumbnail() = delete;

    // Enough of a file's start to hold its EXIF block: one APP1 segment, after at most one APP0.
    static constexpr int HEAD_BYTES = 2 + 4 + 65535 + 4 + 65535;

    // The thumbnail's JPEG bytes, from the start of a JPEG file (HEAD_BYTES or all of it);
    // empty when the file holds none. The bytes lie inside the EXIF segment: nothing in them
    // can point past it.
    static QByteArray jpegOf(const QByteArray &jpegHead);
};
