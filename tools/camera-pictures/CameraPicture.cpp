/*
 * Builds a made-up camera JPEG, complete with EXIF data, from a set of options. make() paints a
 * small landscape with scene(), scales it up, lets texture() add detail and noise to each pixel,
 * has exifBlock() write the tags and an optional thumbnail, and inserts that block into the
 * encoded picture. One random generator, seeded from the options, runs through scene() and then
 * exifBlock(), so an extra draw in the first also changes the tag values of the second. texture()
 * has its own generator and does not disturb that sequence.
 */
#include "CameraPicture.h"

#include "lib/util/ExifSegment.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <libexif/exif-data.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

QByteArray encode(const QImage &image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

// The view at an eighth of its size: sky, hills, a lake and woods in the seed's colours.
QImage scene(QSize size, QRandomGenerator &random)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(70, 100, 50));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = size.width(), h = size.height();
    // The horizon lies between 30 and 45 percent of the height from the top.
    const double horizon = h * (0.3 + 0.15 * random.generateDouble());
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, QColor::fromHsv(200 + random.bounded(20), 120 + random.bounded(60), 200));
    sky.setColorAt(1, QColor::fromHsv(40 + random.bounded(20), 40, 235));
    // One row more than the whole part of the horizon, so that the green ground does not show
    // through a cut-off fraction.
    p.fillRect(0, 0, w, int(horizon) + 1, sky);
    for (int i = 0; i < 6; ++i) {
        // Clouds.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 60 + random.bounded(80)));
        p.drawEllipse(QPointF(random.bounded(w), random.bounded(horizon * 0.8)), 20 + random.bounded(w / 5), 6 + random.bounded(30));
    }
    // Hills, farther ones paler.
    for (int layer = 0; layer < 4; ++layer) {
        // The outline starts at the bottom left, follows the ridge and ends at the bottom right,
        // so the fill covers everything below the ridge. Layers are painted from far to near, each
        // over the one before.
        QPainterPath hill;
        const double base = horizon + layer * (h - horizon) / 5;
        hill.moveTo(0, h);
        for (int x = 0; x <= w; x += 10)
            hill.lineTo(x, base - 30 * std::sin(x / (40.0 + 30 * layer) + random.generateDouble() * 0.3 + layer) - random.bounded(8));
        hill.lineTo(w, h);
        p.setPen(Qt::NoPen);
        // From the farthest layer to the nearest, brightness falls 170, 140, 110, 80 while
        // saturation rises 90, 120, 150, 180.
        p.setBrush(QColor::fromHsv(80 + random.bounded(50), 90 + 30 * layer, 170 - 30 * layer));
        p.drawPath(hill);
    }
    // A lake and the woods around it.
    p.setBrush(QColor::fromHsv(205, 110, 150));
    p.drawEllipse(QPointF(w * (0.2 + 0.6 * random.generateDouble()), h * 0.8), w * 0.2, h * 0.06);
    for (int i = 0; i < 900; ++i) {
        const double y = horizon + random.generateDouble() * (h - horizon);
        // Trees grow towards the viewer: the radius is 2 at the horizon and anything from 2 to 14
        // at the bottom edge.
        const double r = 2 + (y - horizon) / (h - horizon) * 12 * random.generateDouble();
        p.setBrush(QColor::fromHsv(90 + random.bounded(40), 120 + random.bounded(100), 40 + random.bounded(110)));
        p.drawEllipse(QPointF(random.bounded(w), y), r, r * 1.6);
    }
    return image;
}

// Adds the fine texture of leaves, grass and rock (strong where the view is dark and busy,
// faint in the sky) and a sensor's noise, to every pixel.
void texture(QImage &image, double horizon, quint32 seed)
{
    const int w = image.width(), h = image.height();
    // Detail on a 3-pixel lattice, smoothly blown up.
    QImage lattice((w + 2) / 3, (h + 2) / 3, QImage::Format_Grayscale8);
    // A xorshift generator stays at zero for good once its state is zero. The seed has only 32
    // bits and cannot cancel the upper half of the constant, so every seed gives a usable start.
    quint64 state = 0x9E3779B97F4A7C15ull ^ seed;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int y = 0; y < lattice.height(); ++y) {
        uchar *line = lattice.scanLine(y);
        for (int x = 0; x < lattice.width(); ++x)
            line[x] = uchar(next() & 0xFF);
    }
    const QImage detail = lattice.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (int y = 0; y < h; ++y) {
        // Reading the row as QRgb needs a 32-bit format, which make() ensures by converting the
        // picture beforehand.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const uchar *d = detail.constScanLine(y);
        // With lattice values of 0 to 255 around 128, this shifts a pixel by at most 7 in the sky
        // and 33 below it.
        const double strength = y < horizon ? 0.06 : 0.26;
        for (int x = 0; x < w; x += 2) {
            // One 64-bit draw serves two neighbouring pixels, which halves the calls on a large
            // picture. The inner loop's check on x + k covers the last column of an odd width.
            const quint64 bits = next();
            for (int k = 0; k < 2 && x + k < w; ++k) {
                const int grain = int((bits >> (8 * k)) % 13) - 6; // the sensor's noise
                const int delta = int((d[x + k] - 128) * strength) + grain;
                // Runs from -4 to 3. It is added to red and taken from blue, so the noise changes
                // the tint as well as the brightness.
                const int chroma = int((bits >> (16 + 8 * k)) & 7) - 4;
                const QRgb c = line[x + k];
                // qRgb() keeps only the low eight bits of each channel, so without the clamp a
                // bright 256 would turn into 0.
                line[x + k] = qRgb(std::clamp(qRed(c) + delta + chroma, 0, 255), std::clamp(qGreen(c) + delta, 0, 255),
                                   std::clamp(qBlue(c) + delta - chroma, 0, 255));
            }
        }
    }
}

// Collects EXIF entries in a libexif structure and returns them as one block of bytes. Entries are
// allocated from m_mem and belong to m_data, so pointers from put() are valid only as long as this
// object lives.
class Exif
{
public:
    Exif() : m_mem(exif_mem_new_default()), m_data(exif_data_new_mem(m_mem))
    {
        exif_data_set_byte_order(m_data, EXIF_BYTE_ORDER_INTEL);
        // With this option on, libexif may add, correct or drop entries by itself; here the block
        // should hold what was put in.
        exif_data_unset_option(m_data, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    }
    ~Exif()
    {
        exif_data_unref(m_data);
        exif_mem_unref(m_mem);
    }
    // A copy would release the same two libexif objects a second time.
    Exif(const Exif &) = delete;
    Exif &operator=(const Exif &) = delete;

    // Adds an entry and returns its raw storage for the caller to fill, in the byte order given by
    // order(). The size follows from the format: three rationals of 8 bytes make 24.
    unsigned char *put(ExifIfd ifd, ExifTag tag, ExifFormat format, unsigned long components)
    {
        ExifEntry *entry = exif_entry_new_mem(m_mem);
        const unsigned size = exif_format_get_size(format) * components;
        entry->data = static_cast<unsigned char *>(exif_mem_alloc(m_mem, size));
        entry->size = size;
        entry->tag = tag;
        entry->format = format;
        entry->components = components;
        exif_content_add_entry(m_data->ifd[ifd], entry);
        // The content took its own reference when the entry was added. Dropping ours leaves it as
        // the sole owner, so the data returned below stays alive.
        exif_entry_unref(entry);
        return entry->data;
    }
    void text(ExifIfd ifd, ExifTag tag, const QByteArray &value)
    {
        // EXIF text counts its closing zero, so "N" has two components. QByteArray keeps that zero
        // behind its data, which makes the extra byte readable.
        unsigned char *d = put(ifd, tag, EXIF_FORMAT_ASCII, value.size() + 1);
        std::memcpy(d, value.constData(), value.size() + 1);
    }
    void shortValue(ExifIfd ifd, ExifTag tag, ExifShort value) { exif_set_short(put(ifd, tag, EXIF_FORMAT_SHORT, 1), order(), value); }
    void longValue(ExifIfd ifd, ExifTag tag, ExifLong value) { exif_set_long(put(ifd, tag, EXIF_FORMAT_LONG, 1), order(), value); }
    void rationals(ExifIfd ifd, ExifTag tag, std::initializer_list<ExifRational> values)
    {
        unsigned char *d = put(ifd, tag, EXIF_FORMAT_RATIONAL, values.size());
        for (const ExifRational &r : values) {
            exif_set_rational(d, order(), r);
            // A rational is two 32-bit numbers, numerator then denominator.
            d += 8;
        }
    }
    void signedRational(ExifIfd ifd, ExifTag tag, ExifSRational value)
    {
        exif_set_srational(put(ifd, tag, EXIF_FORMAT_SRATIONAL, 1), order(), value);
    }
    // Unlike text(), this adds no closing zero: "0232" has to be exactly four bytes.
    void undefined(ExifIfd ifd, ExifTag tag, const QByteArray &value)
    {
        unsigned char *d = put(ifd, tag, EXIF_FORMAT_UNDEFINED, value.size());
        std::memcpy(d, value.constData(), value.size());
    }
    // Call this at most once per object, since an earlier buffer would not be released.
    void thumbnail(const QByteArray &jpeg)
    {
        m_data->data = static_cast<unsigned char *>(exif_mem_alloc(m_mem, jpeg.size()));
        std::memcpy(m_data->data, jpeg.constData(), jpeg.size());
        m_data->size = unsigned(jpeg.size());
    }
    QByteArray block() const
    {
        unsigned char *d = nullptr;
        unsigned int size = 0;
        exif_data_save_data(m_data, &d, &size);
        // Makes a copy, so the buffer that libexif allocated can be freed right after.
        const QByteArray bytes(reinterpret_cast<const char *>(d), int(size));
        exif_mem_free(m_mem, d);
        return bytes;
    }

private:
    ExifByteOrder order() const { return exif_data_get_byte_order(m_data); }
    // Must stay declared before m_data, whose initialiser uses it.
    ExifMem *m_mem;
    ExifData *m_data;
};

QByteArray exifBlock(const CameraPicture::Options &o, QRandomGenerator &random, const QImage &picture)
{
    Exif exif;
    // The time is derived from the seed and always valid, as days stop at 28 and hours at 17. Seed
    // 100 gives day 17 at 08:40:40.
    const QByteArray when = QDateTime(QDate(2026, 6, 1 + int(o.seed % 28)), QTime(8 + int(o.seed % 10), int(o.seed * 7 % 60), int(o.seed * 13 % 60)))
                                .toString(QStringLiteral("yyyy:MM:dd HH:mm:ss"))
                                .toLatin1();
    exif.text(EXIF_IFD_0, EXIF_TAG_MAKE, "Fixture Optics");
    exif.text(EXIF_IFD_0, EXIF_TAG_MODEL, "Phone Camera 12MP");
    // Only the tag is set; the pixels are not turned to match.
    exif.shortValue(EXIF_IFD_0, EXIF_TAG_ORIENTATION, o.orientation);
    exif.rationals(EXIF_IFD_0, EXIF_TAG_X_RESOLUTION, {{72, 1}});
    exif.rationals(EXIF_IFD_0, EXIF_TAG_Y_RESOLUTION, {{72, 1}});
    exif.shortValue(EXIF_IFD_0, EXIF_TAG_RESOLUTION_UNIT, 2);
    exif.text(EXIF_IFD_0, EXIF_TAG_SOFTWARE, "camera 4.2.1");
    exif.text(EXIF_IFD_0, EXIF_TAG_DATE_TIME, when);
    exif.shortValue(EXIF_IFD_0, EXIF_TAG_YCBCR_POSITIONING, 1);

    exif.rationals(EXIF_IFD_EXIF, EXIF_TAG_EXPOSURE_TIME, {{1, 120 + random.bounded(900u)}});
    exif.rationals(EXIF_IFD_EXIF, EXIF_TAG_FNUMBER, {{18, 10}});
    exif.shortValue(EXIF_IFD_EXIF, EXIF_TAG_EXPOSURE_PROGRAM, 2);
    exif.shortValue(EXIF_IFD_EXIF, EXIF_TAG_ISO_SPEED_RATINGS, ExifShort(50 + random.bounded(400)));
    exif.undefined(EXIF_IFD_EXIF, EXIF_TAG_EXIF_VERSION, "0232");
    exif.text(EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL, when);
    exif.text(EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_DIGITIZED, when);
    exif.text(EXIF_IFD_EXIF, EXIF_TAG_OFFSET_TIME_ORIGINAL, "+02:00");
    // The length is given explicitly because the last byte is zero and would otherwise be taken
    // for the end of the string.
    exif.undefined(EXIF_IFD_EXIF, EXIF_TAG_COMPONENTS_CONFIGURATION, QByteArray("\1\2\3\0", 4));
    exif.signedRational(EXIF_IFD_EXIF, EXIF_TAG_SHUTTER_SPEED_VALUE, {8, 1});
    exif.rationals(EXIF_IFD_EXIF, EXIF_TAG_APERTURE_VALUE, {{169, 100}});
    exif.signedRational(EXIF_IFD_EXIF, EXIF_TAG_BRIGHTNESS_VALUE, {ExifSLong(500 + random.bounded(600)), 100});
    exif.signedRational(EXIF_IFD_EXIF, EXIF_TAG_EXPOSURE_BIAS_VALUE, {0, 1});
    exif.shortValue(EXIF_IFD_EXIF, EXIF_TAG_METERING_MODE, 5);
    exif.shortValue(EXIF_IFD_EXIF, EXIF_TAG_FLASH, 16);
    exif.rationals(EXIF_IFD_EXIF, EXIF_TAG_FOCAL_LENGTH, {{430, 100}});
    exif.text(EXIF_IFD_EXIF, EXIF_TAG_SUB_SEC_TIME_ORIGINAL, QByteArray::number(o.seed % 1000));
    exif.undefined(EXIF_IFD_EXIF, EXIF_TAG_FLASH_PIX_VERSION, "0100");
    exif.shortValue(EXIF_IFD_EXIF, EXIF_TAG_COLOR_SPACE, 1);
    exif.longValue(EXIF_IFD_EXIF, EXIF_TAG_PIXEL_X_DIMENSION, ExifLong(o.size.width()));
    exif.longValue(EXIF_IFD_EXIF, EXIF_TAG_PIXEL_Y_DIMENSION, ExifLong(o.size.height()));
    exif.shortValue(EXIF_IFD_EXIF, EXIF_TAG_SENSING_METHOD, 2);
    exif.shortValue(EXIF_IFD_EXIF, EXIF_TAG_EXPOSURE_MODE, 0);
    exif.shortValue(EXIF_IFD_EXIF, EXIF_TAG_WHITE_BALANCE, 0);
    exif.shortValue(EXIF_IFD_EXIF, EXIF_TAG_FOCAL_LENGTH_IN_35MM_FILM, 26);
    exif.shortValue(EXIF_IFD_EXIF, EXIF_TAG_SCENE_CAPTURE_TYPE, 0);

    // Somewhere in the park's woods, 59.3 N 18.1 E, give or take.
    const ExifLong seconds = ExifLong(random.bounded(6000));
    // Only the first byte is written. libexif's default allocator hands out zeroed memory, so the
    // version reads 2.0.0.0.
    exif.put(EXIF_IFD_GPS, ExifTag(EXIF_TAG_GPS_VERSION_ID), EXIF_FORMAT_BYTE, 4)[0] = 2;
    exif.text(EXIF_IFD_GPS, ExifTag(EXIF_TAG_GPS_LATITUDE_REF), "N");
    // The draw is in hundredths and below 6000, so the seconds stay under 60. A draw of 4250 gives
    // 59° 18' 42.50" here and the same 42.50" in the longitude.
    exif.rationals(EXIF_IFD_GPS, ExifTag(EXIF_TAG_GPS_LATITUDE), {{59, 1}, {18, 1}, {seconds, 100}});
    exif.text(EXIF_IFD_GPS, ExifTag(EXIF_TAG_GPS_LONGITUDE_REF), "E");
    exif.rationals(EXIF_IFD_GPS, ExifTag(EXIF_TAG_GPS_LONGITUDE), {{18, 1}, {6, 1}, {seconds, 100}});
    exif.put(EXIF_IFD_GPS, ExifTag(EXIF_TAG_GPS_ALTITUDE_REF), EXIF_FORMAT_BYTE, 1)[0] = 0;
    exif.rationals(EXIF_IFD_GPS, ExifTag(EXIF_TAG_GPS_ALTITUDE), {{ExifLong(2000 + random.bounded(3000)), 100}});
    exif.rationals(EXIF_IFD_GPS, ExifTag(EXIF_TAG_GPS_TIME_STAMP), {{6, 1}, {30, 1}, {0, 1}});
    exif.text(EXIF_IFD_GPS, ExifTag(EXIF_TAG_GPS_DATE_STAMP), when.left(10));

    if (!o.thumbnail.isEmpty()) {
        exif.shortValue(EXIF_IFD_1, EXIF_TAG_COMPRESSION, 6);
        exif.rationals(EXIF_IFD_1, EXIF_TAG_X_RESOLUTION, {{72, 1}});
        exif.rationals(EXIF_IFD_1, EXIF_TAG_Y_RESOLUTION, {{72, 1}});
        exif.shortValue(EXIF_IFD_1, EXIF_TAG_RESOLUTION_UNIT, 2);
        const QImage small = picture.scaled(o.thumbnail, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // As a camera does, at the quality that fits the block in its one segment.
        for (int quality = 85; quality >= 30; quality -= 5) {
            const QByteArray jpeg = encode(small, quality);
            // A JPEG segment holds less than 64 KiB, so the limit leaves about 5000 bytes for the
            // other tags. At quality 30 the result is taken whatever its size; a changed start or
            // step must still hit 30 exactly, or a picture could end up without its thumbnail.
            if (jpeg.size() < 60000 || quality == 30) {
                exif.thumbnail(jpeg);
                break;
            }
        }
    }
    return exif.block();
}

} // namespace

QByteArray CameraPicture::make(const Options &o)
{
    QRandomGenerator random(o.seed);
    // Rounded up, so that even a tiny picture gets at least one pixel each way: a width of 4030
    // gives 504.
    const QSize small((o.size.width() + 7) / 8, (o.size.height() + 7) / 8);
    const QImage view = scene(small, random);
    QImage picture = view.scaled(o.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    texture(picture, o.size.height() * 0.35, o.seed);
    // Comes after texture(), so the thumbnail is made from the finished picture.
    const QByteArray block = exifBlock(o, random, picture);
    return ExifSegment::insertInto(encode(picture, o.quality), block);
}
