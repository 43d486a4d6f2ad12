/*
 * Turns the EXIF block of a JPEG into named values grouped by directory. read has exifSegment cut
 * the block out, lets libexif parse it, then walks the directories in a fixed order and converts
 * each kept entry through entryValue and number. libexif leaves entry data in the file's own byte
 * order, so that order is passed down to every conversion. A missing or unreadable block gives an
 * empty list.
 */
#include "ExifReader.h"
#include "LoadedExif.h"

#include <libexif/exif-data.h>
#include <libexif/exif-tag.h>
#include <libexif/exif-utils.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace {

constexpr unsigned char kMarker = 0xFF;
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kApp0 = 0xE0;
constexpr unsigned char kApp1 = 0xE1;
const char kExifHeader[] = {'E', 'x', 'i', 'f', 0, 0};

// Big-endian, and the value counts its own two bytes but not the marker: 00 10 is 16, which leaves
// 14 bytes of payload.
int segmentLength(const unsigned char *d)
{
    return (d[0] << 8) | d[1];
}

// A zero denominator, 0/0 included, gives NaN, so callers get a double either way; 1/200 gives
// 0.005.
double ratio(double numerator, double denominator)
{
    return denominator == 0 ? std::numeric_limits<double>::quiet_NaN() : numerator / denominator;
}

// Reads one value at d. The caller must make sure that the format's full size is there, since
// nothing is checked here; a format not listed gives an invalid QVariant.
QVariant number(const unsigned char *d, ExifFormat format, ExifByteOrder order)
{
    switch (format) {
    case EXIF_FORMAT_BYTE:
        return uint(d[0]);
    case EXIF_FORMAT_SBYTE:
        return int(static_cast<signed char>(d[0]));
    case EXIF_FORMAT_SHORT:
        return uint(exif_get_short(d, order));
    case EXIF_FORMAT_SSHORT:
        return int(exif_get_sshort(d, order));
    case EXIF_FORMAT_LONG:
        return qulonglong(exif_get_long(d, order));
    case EXIF_FORMAT_SLONG:
        return qlonglong(exif_get_slong(d, order));
    case EXIF_FORMAT_RATIONAL: {
        const ExifRational r = exif_get_rational(d, order);
        return ratio(r.numerator, r.denominator);
    }
    case EXIF_FORMAT_SRATIONAL: {
        const ExifSRational r = exif_get_srational(d, order);
        return ratio(r.numerator, r.denominator);
    }
    case EXIF_FORMAT_FLOAT: {
        // The bytes are first put in order as an integer, then its bits are copied into the float;
        // a cast of the pointer would break the aliasing rules.
        const quint32 bits = exif_get_long(d, order);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return double(f);
    }
    case EXIF_FORMAT_DOUBLE: {
        quint64 bits = 0;
        // Collects the most significant byte first: Motorola order reads d[0] up to d[7], the
        // other order d[7] down to d[0].
        for (int i = 0; i < 8; ++i)
            bits = (bits << 8) | d[order == EXIF_BYTE_ORDER_MOTOROLA ? i : 7 - i];
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    default:
        return {};
    }
}

// The shape of the result follows the format and count: text, raw bytes, a single number, or a
// list, which is empty when no whole value fits.
QVariant entryValue(const ExifEntry *entry, ExifByteOrder order)
{
    if (!entry->data && entry->size > 0)
        return {};
    const auto *d = entry->data;
    if (entry->format == EXIF_FORMAT_ASCII) {
        const char *text = reinterpret_cast<const char *>(d);
        // The text may lack a closing zero, so the search for one stops at the entry's size.
        const size_t length = d ? strnlen(text, entry->size) : 0;
        return QString::fromUtf8(text, qsizetype(length));
    }
    if (entry->format == EXIF_FORMAT_UNDEFINED)
        return QByteArray(reinterpret_cast<const char *>(d), qsizetype(entry->size));
    const unsigned size = exif_format_get_size(entry->format);
    // Also keeps the division below from dividing by zero.
    if (size == 0)
        return {};
    // Never more values than the bytes really hold, whatever the count says.
    const unsigned long count = std::min<unsigned long>(entry->components, entry->size / size);
    // A lone value is returned bare, not as a list of one. Three rationals of 8 bytes need 24; if
    // the entry holds only 20, 20 / 8 leaves a list of two.
    if (count == 1)
        return number(d, entry->format, order);
    QVariantList values;
    values.reserve(qsizetype(count));
    for (unsigned long i = 0; i < count; ++i)
        values.append(number(d + i * size, entry->format, order));
    return values;
}

// These entries hold offsets and lengths within the block, which mean nothing once it has been
// parsed.
bool onlyPointsElsewhere(ExifTag tag)
{
    switch (int(tag)) {
    case EXIF_TAG_EXIF_IFD_POINTER:
    case EXIF_TAG_GPS_INFO_IFD_POINTER:
    case EXIF_TAG_INTEROPERABILITY_IFD_POINTER:
    case EXIF_TAG_JPEG_INTERCHANGE_FORMAT:
    case EXIF_TAG_JPEG_INTERCHANGE_FORMAT_LENGTH:
        return true;
    default:
        return false;
    }
}

} // namespace

QByteArray ExifReader::exifSegment(const QByteArray &jpeg)
{
    const auto *d = reinterpret_cast<const unsigned char *>(jpeg.constData());
    const qsizetype size = jpeg.size();
    if (size < 4 || d[0] != kMarker || d[1] != kStartOfImage)
        return {};
    qsizetype pos = 2;
    if (pos + 4 <= size && d[pos] == kMarker && d[pos + 1] == kApp0) {
        const int length = segmentLength(d + pos + 2);
        if (length < 2)
            return {};
        // The length leaves out the two marker bytes, hence the extra 2: an APP0 of length 16
        // moves pos from 2 to 20.
        pos += 2 + length;
    }
    if (pos + 4 > size || d[pos] != kMarker || d[pos + 1] != kApp1)
        return {};
    const int length = segmentLength(d + pos + 2);
    const qsizetype start = pos + 4;
    // A file cut short keeps what it has of the block.
    const qsizetype available = std::min<qsizetype>(length - 2, size - start);
    // available can be negative (a length field of 0 gives -2), so sizeof is cast to a signed
    // type; an unsigned comparison would let such a segment through to the memcmp.
    if (available < qsizetype(sizeof kExifHeader) || std::memcmp(d + start, kExifHeader, sizeof kExifHeader) != 0)
        return {};
    return jpeg.mid(start, available);
}

QList<ExifReader::DirectoryEntries> ExifReader::read(const QByteArray &jpeg)
{
    const QByteArray segment = exifSegment(jpeg);
    if (segment.isEmpty())
        return {};
    const LoadedExif data = loadExif(segment);
    if (!data)
        return {};
    const ExifByteOrder order = exif_data_get_byte_order(data.get());

    // This table sets the order of the result. It differs from libexif's own numbering, where IFD1
    // comes straight after IFD0.
    static constexpr struct {
        ExifIfd ifd;
        Directory directory;
    } kOrder[] = {
        {EXIF_IFD_0, Directory::Ifd0},  {EXIF_IFD_EXIF, Directory::Exif},
        {EXIF_IFD_GPS, Directory::Gps}, {EXIF_IFD_INTEROPERABILITY, Directory::Interoperability},
        {EXIF_IFD_1, Directory::Ifd1},
    };
    QList<DirectoryEntries> result;
    for (const auto &step : kOrder) {
        const ExifContent *content = data->ifd[step.ifd];
        if (!content || content->count == 0)
            continue;
        DirectoryEntries directory{step.directory, {}};
        for (unsigned i = 0; i < content->count; ++i) {
            const ExifEntry *entry = content->entries[i];
            if (!entry || onlyPointsElsewhere(entry->tag))
                continue;
            // The directory matters because tag numbers are reused: tag 1 is GPSLatitudeRef in the
            // GPS directory but InteroperabilityIndex in the interoperability one. Tags without a
            // name are skipped.
            const char *name = exif_tag_get_name_in_ifd(entry->tag, step.ifd);
            if (!name)
                continue;
            directory.entries.append({QString::fromLatin1(name), entryValue(entry, order)});
        }
        // A directory that held nothing but skipped entries is left out altogether.
        if (!directory.entries.isEmpty())
            result.append(std::move(directory));
    }
    return result;
}
