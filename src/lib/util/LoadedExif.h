#pragma once

#include <QByteArray>

#include <libexif/exif-data.h>

#include <memory>

// A JPEG's EXIF segment as libexif reads it, freed when it goes out of scope.
struct ExifDataDeleter {
    void operator()(ExifData *data) const { exif_data_unref(data); }
};
using LoadedExif = std::unique_ptr<ExifData, ExifDataDeleter>;

// Reads the segment (from ExifReader::exifSegment) as the file holds it: no tags made up to
// complete the standard's lists. Null when libexif cannot make its record.
inline LoadedExif loadExif(const QByteArray &segment)
{
    LoadedExif data(exif_data_new());
    if (!data)
        return {};
    exif_data_unset_option(data.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_load_data(data.get(), reinterpret_cast<const unsigned char *>(segment.constData()),
                        unsigned(segment.size()));
    return data;
}
