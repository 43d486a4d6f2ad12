/*
 * Builds a small EXIF block from chosen tags of existing TIFF data and places it in a JPEG.
 * carrying loads the source into one libexif tree, copies the wanted entries into a second, empty
 * one and serialises that. insertInto wraps the block in a marker and length. An empty block makes
 * insertInto return the JPEG unchanged, so the result of carrying can be passed on without a
 * check.
 */
#include "ExifSegment.h"

#include <libexif/exif-data.h>
#include <libexif/exif-mem.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
struct DataDeleter {
    void operator()(ExifData *data) const { exif_data_unref(data); }
};
using Data = std::unique_ptr<ExifData, DataDeleter>;

constexpr int kMaximumBlock = 65533; // an APP1 segment's length field counts itself

// Copies the entry with `tag` of the source's directory, when it is there.
bool copyEntry(ExifData *from, ExifData *to, ExifIfd ifd, ExifTag tag, ExifMem *mem)
{
    ExifEntry *source = exif_content_get_entry(from->ifd[ifd], tag);
    if (!source || !source->data || source->size == 0)
        return false;
    ExifEntry *entry = exif_entry_new_mem(mem);
    if (!entry)
        return false;
    // The entry later frees its data through the ExifMem it was made with, so the buffer has to
    // come from the same one.
    entry->data = static_cast<unsigned char *>(exif_mem_alloc(mem, source->size));
    if (!entry->data) {
        exif_entry_unref(entry);
        return false;
    }
    std::memcpy(entry->data, source->data, source->size);
    entry->size = source->size;
    entry->tag = source->tag;
    entry->format = source->format;
    entry->components = source->components;
    exif_content_add_entry(to->ifd[ifd], entry);
    // The directory holds its own reference by now; this gives up the local one.
    exif_entry_unref(entry);
    return true;
}
} // namespace

QByteArray ExifSegment::carrying(const QByteArray &tiff)
{
    if (tiff.isEmpty() || tiff.size() > 16 * 1024 * 1024)
        return {};
    const QByteArray block = QByteArray("Exif\0\0", 6) + tiff;
    Data from(exif_data_new());
    if (!from)
        return {};
    // Must come before the load, or libexif would add and correct tags while reading.
    exif_data_unset_option(from.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_load_data(from.get(), reinterpret_cast<const unsigned char *>(block.constData()), unsigned(block.size()));

    Data to(exif_data_new());
    ExifMem *mem = exif_mem_new_default();
    if (!to || !mem) {
        exif_mem_unref(mem);
        return {};
    }
    // Only what is copied below: no mandatory tags made up with default values.
    exif_data_unset_option(to.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    // copyEntry copies raw bytes, so both trees need the same byte order: an Orientation of 6
    // stored as 00 06 would otherwise read as 1536. It is set before copying because libexif
    // converts entries already present.
    exif_data_set_byte_order(to.get(), exif_data_get_byte_order(from.get()));
    bool any = false;
    any |= copyEntry(from.get(), to.get(), EXIF_IFD_0, EXIF_TAG_ORIENTATION, mem);
    any |= copyEntry(from.get(), to.get(), EXIF_IFD_0, EXIF_TAG_DATE_TIME, mem);
    any |= copyEntry(from.get(), to.get(), EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL, mem);
    if (ExifContent *gps = from->ifd[EXIF_IFD_GPS]) {
        for (unsigned i = 0; i < gps->count; ++i)
            any |= copyEntry(from.get(), to.get(), EXIF_IFD_GPS, ExifTag(gps->entries[i]->tag), mem);
    }
    // Each copied entry keeps its own reference to the allocator, so releasing it here leaves them
    // intact.
    exif_mem_unref(mem);
    if (!any)
        return {};
    unsigned char *saved = nullptr;
    unsigned int size = 0;
    exif_data_save_data(to.get(), &saved, &size);
    QByteArray out;
    // More than 6 bytes means there is something after the "Exif\0\0" header. The upper limit is
    // the one insertInto applies, so a block accepted here is not turned down there.
    if (saved && size > 6 && size <= unsigned(kMaximumBlock - 2))
        out = QByteArray(reinterpret_cast<const char *>(saved), int(size));
    std::free(saved);
    return out;
}

QByteArray ExifSegment::insertInto(const QByteArray &jpeg, const QByteArray &block)
{
    if (block.isEmpty() || block.size() > kMaximumBlock - 2 || jpeg.size() < 4 || uchar(jpeg[0]) != 0xFF
        || uchar(jpeg[1]) != 0xD8)
        return jpeg;
    // Offset of the first byte kept from the original; the start-of-image marker is written
    // afresh. An APP0 of length 16 moves it to 20, while one whose length runs past the end leaves
    // it at 2 and so stays in.
    qsizetype rest = 2;
    // A JFIF APP0 segment gives way: the EXIF block comes first, as cameras write it.
    if (jpeg.size() >= 6 && uchar(jpeg[2]) == 0xFF && uchar(jpeg[3]) == 0xE0) {
        const int length = (uchar(jpeg[4]) << 8) | uchar(jpeg[5]);
        if (length >= 2 && 4 + length <= jpeg.size())
            rest = 4 + length;
    }
    // The field counts itself: a block of 300 bytes gives 302, written as 01 2E.
    const int length = int(block.size()) + 2;
    QByteArray out;
    out.reserve(jpeg.size() + length + 2);
    out.append("\xFF\xD8\xFF\xE1", 4);
    out.append(char(length >> 8));
    out.append(char(length & 0xFF));
    out.append(block);
    out.append(jpeg.constData() + rest, jpeg.size() - rest);
    return out;
}
