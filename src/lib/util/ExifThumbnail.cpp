/*
 * Cuts the EXIF block out of a JPEG's start, has libexif parse it and returns a copy of the
 * thumbnail bytes found there, or nothing.
 */
#include "ExifThumbnail.h"

#include "ExifReader.h"
#include "LoadedExif.h"

#include <libexif/exif-data.h>

#include <memory>

QByteArray ExifThumbnail::jpegOf(const QByteArray &jpegHead)
{
    const QByteArray segment = ExifReader::exifSegment(jpegHead);
    if (segment.isEmpty())
        return {};
    const LoadedExif data = loadExif(segment);
    if (!data)
        return {};
    if (!data->data || data->size == 0)
        return {};
    return QByteArray(reinterpret_cast<const char *>(data->data), qsizetype(data->size));
}
