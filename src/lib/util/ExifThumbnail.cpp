#include "ExifThumbnail.h"

#include "ExifReader.h"

#include <libexif/exif-data.h>

#include <memory>

namespace {
struct ExifDataDeleter
{
    void operator()(ExifData *data) const { exif_data_unref(data); }
};
} // namespace

QByteArray ExifThumbnail::jpegOf(const QByteArray &jpegHead)
{
    const QByteArray segment = ExifReader::exifSegment(jpegHead);
    if (segment.isEmpty())
        return {};
    std::unique_ptr<ExifData, ExifDataDeleter> data(exif_data_new());
    if (!data)
        return {};
    exif_data_unset_option(data.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_load_data(data.get(), reinterpret_cast<const unsigned char *>(segment.constData()), unsigned(segment.size()));
    if (!data->data || data->size == 0)
        return {};
    return QByteArray(reinterpret_cast<const char *>(data->data), qsizetype(data->size));
}
