/*
 * Converts a picture between its stored JSON entry, its fields in memory and the item to upload.
 * fromEntry() checks the stored values and falls back to absent, zero or empty ones. getData()
 * builds the entry once and keeps it in m_entry until a setter of a stored field resets it; the
 * date and the bytes are not stored, so their setters leave it alone.
 */
#include "ImageInfoVo.h"

#include "app/model/PersistedDataFile.h"
#include "lib/util/UploadManager.h"

#include <QJsonValue>

#include <cmath>
#include <limits>

namespace {
using Key = PersistedDataFile::Key;

Text textOf(const QJsonObject &entry, QLatin1String key)
{
    const QJsonValue value = entry.value(key);
    // The type is tested first because toString() alone would turn null or a number into an empty
    // text, losing the difference from an absent one.
    return value.isString() ? Text(value.toString()) : std::nullopt;
}

quint32 orientationOf(const QJsonObject &entry)
{
    const QJsonValue value = entry.value(QLatin1String(Key::PICTURE_ORIENTATION));
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    // Anything that is not a code the EXIF field can hold is treated as no orientation.
    if (!(number >= 0 && number <= double(std::numeric_limits<quint32>::max())) || std::floor(number) != number)
        return 0;
    // The checks come before the cast because converting an out-of-range double to an integer is
    // undefined. 6.0 arrives here and gives 6; 6.5 and -1 have already returned 0.
    return quint32(number);
}
} // namespace

ImageInfoVo ImageInfoVo::fromEntry(const QJsonObject &entry)
{
    ImageInfoVo image;
    image.m_name = textOf(entry, QLatin1String(Key::PICTURE_NAME));
    image.m_comments = textOf(entry, QLatin1String(Key::PICTURE_COMMENTS));
    image.m_latitude = textOf(entry, QLatin1String(Key::PICTURE_LATITUDE));
    image.m_longitude = textOf(entry, QLatin1String(Key::PICTURE_LONGITUDE));
    image.m_url = textOf(entry, QLatin1String(Key::PICTURE_URL));
    image.m_orientation = orientationOf(entry);
    image.m_dateTake = image.m_name;
    const QString id = entry.value(QLatin1String(Key::PICTURE_UPLOAD_ID)).toString();
    // A rejected id leaves m_uploadId empty, and getData() then omits its key.
    if (UploadManager::isUploadId(id))
        image.m_uploadId = id;
    image.m_waitingToSend = entry.value(QLatin1String(Key::PICTURE_WAITING)).toBool();
    return image;
}

UploadItem ImageInfoVo::uploadItem() const
{
    UploadItem item;
    item.comments = shown(m_comments);
    item.longitude = shown(m_longitude);
    item.latitude = shown(m_latitude);
    item.dateTake = shown(m_dateTake);
    item.url = shown(m_url);
    item.uploadId = m_uploadId;
    item.orientation = m_orientation;
    item.bytes = m_mediaPromise.value_or(QByteArray());
    return item;
}

QJsonObject ImageInfoVo::getData() const
{
    // A new setter for a stored field must reset m_entry too, or this would keep returning the old
    // values.
    if (m_entry)
        return *m_entry;
    // The orientation is widened to qint64, which holds every quint32 value, since QJsonValue has
    // no unsigned constructor.
    QJsonObject entry{
        {QLatin1String(Key::PICTURE_NAME), toJson(m_name)},
        {QLatin1String(Key::PICTURE_COMMENTS), toJson(m_comments)},
        {QLatin1String(Key::PICTURE_URL), toJson(m_url)},
        {QLatin1String(Key::PICTURE_LATITUDE), toJson(m_latitude)},
        {QLatin1String(Key::PICTURE_LONGITUDE), toJson(m_longitude)},
        {QLatin1String(Key::PICTURE_ORIENTATION), qint64(m_orientation)},
    };
    if (!m_uploadId.isEmpty())
        entry.insert(QLatin1String(Key::PICTURE_UPLOAD_ID), m_uploadId);
    if (m_waitingToSend)
        entry.insert(QLatin1String(Key::PICTURE_WAITING), true);
    m_entry = entry;
    return entry;
}
