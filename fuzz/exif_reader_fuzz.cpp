// Fuzz target for the EXIF reader: arbitrary bytes, as a whole file and wrapped as the EXIF
// segment of a JPEG (so that mutations reach the block's directories at once), must never
// crash or hang the reader, the tag gathering or the position and orientation conversions, the
// camera thumbnail's lookup, nor the EXIF block of a JPEG copy that is made from them.

#include "app/control/PictureCommand.h"
#include "app/model/vo/ImageInfoVo.h"
#include "lib/util/EmbeddedExif.h"
#include "lib/util/ExifReader.h"
#include "lib/util/ExifSegment.h"
#include "lib/util/ExifThumbnail.h"
#include "lib/util/ImportedPicture.h"

#include <QByteArray>

#include <cstdint>

namespace {

void exercise(const QByteArray &bytes)
{
    for (const ExifReader::DirectoryEntries &directory : ExifReader::read(bytes))
        for (const ExifReader::Entry &entry : directory.entries)
            (void)entry.value.toString();
    const QVariantMap tags = PictureCommand::parse(bytes);
    ImageInfoVo record;
    PictureCommand::convertAndPopulateGPS(tags, record);
    (void)PictureCommand::orientation(tags);
    // The block a JPEG copy carries, made from the same bytes taken as TIFF data, and the
    // chunk walks and the completeness check of an import.
    const QByteArray carried = ExifSegment::carrying(bytes.startsWith(QByteArray("Exif\0\0", 6)) ? bytes.mid(6) : bytes);
    if (!carried.isEmpty())
        (void)ExifReader::read(ExifSegment::insertInto(QByteArray("\xFF\xD8\xFF\xD9", 4), carried));
    (void)ExifThumbnail::jpegOf(bytes);
    (void)EmbeddedExif::find(bytes);
    (void)ImportedPicture::jpegIsWhole(bytes);
}

QByteArray asExifSegment(const QByteArray &block)
{
    const int length = int(std::min<qsizetype>(block.size() + 2, 0xFFFF));
    QByteArray jpeg("\xFF\xD8\xFF\xE1", 4);
    jpeg.append(char(length >> 8));
    jpeg.append(char(length & 0xFF));
    jpeg.append(block.left(length - 2));
    jpeg.append("\xFF\xD9", 2);
    return jpeg;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 65536)
        return 0;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    exercise(bytes);
    // The bytes as a block behind "Exif\0\0", whatever they start with.
    exercise(asExifSegment(QByteArray("Exif\0\0", 6) + bytes));
    return 0;
}
