#include "ImageInfoVo.h"

#include "lib/util/UploadManager.h"

#include <QJsonValue>

#include <cmath>
#include <limits>

namespace {
Text textOf(const QJsonObject &entry, const QString &key)
{
    const QJsonValue value = entry.value(key);
    return value.isString() ? Text(value.toString()) : std::nullopt;
}

quint32 orientationOf(const QJsonObject &entry)
{
    const QJsonValue value = entry.value(QStringLiteral("orientation"));
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    // Anything that is not a code the EXIF field can hold is treated as no orientation.
    if (!(number >= 0 && number <= double(std::numeric_limits<quint32>::max())) || std::floor(number) != number)
        return 0;
    return quint32(number);
}
} // namespace

ImageInfoVo ImageInfoVo::fromEntry(const QJsonObject &entry)
{
    ImageInfoVo image;
    image.m_name = textOf(entry, QStringLiteral("name"));
    image.m_comments = textOf(entry, QStringLiteral("comments"));
    image.m_latitude = textOf(entry, QStringLiteral("latitude"));
    image.m_longitude = textOf(entry, QStringLiteral("longitude"));
    image.m_url = textOf(entry, QStringLiteral("url"));
    image.m_orientation = orientationOf(entry);
    image.m_dateTake = image.m_name;
    const QString id = entry.value(QStringLiteral("uploadId")).toString();
    if (UploadManager::isUploadId(id))
        image.m_uploadId = id;
    image.m_waitingToSend = entry.value(QStringLiteral("waitingToSend")).toBool();
    return image;
}

QVariantMap ImageInfoVo::uploadItem() const
{
    return {
        {QStringLiteral("comments"), shown(m_comments)},
        {QStringLiteral("longitude"), shown(m_longitude)},
        {QStringLiteral("latitude"), shown(m_latitude)},
        {QStringLiteral("name"), shown(m_name)},
        {QStringLiteral("url"), shown(m_url)},
        {QStringLiteral("dateTake"), shown(m_dateTake)},
        {QStringLiteral("mediaPromise"), m_mediaPromise ? QVariant(*m_mediaPromise) : QVariant()},
        {QStringLiteral("orientation"), m_orientation},
        {QStringLiteral("uploadId"), m_uploadId},
    };
}

QJsonObject ImageInfoVo::getData() const
{
    if (m_entry)
        return *m_entry;
    QJsonObject entry{
        {QStringLiteral("name"), toJson(m_name)},
        {QStringLiteral("comments"), toJson(m_comments)},
        {QStringLiteral("url"), toJson(m_url)},
        {QStringLiteral("latitude"), toJson(m_latitude)},
        {QStringLiteral("longitude"), toJson(m_longitude)},
        {QStringLiteral("orientation"), qint64(m_orientation)},
    };
    if (!m_uploadId.isEmpty())
        entry.insert(QStringLiteral("uploadId"), m_uploadId);
    if (m_waitingToSend)
        entry.insert(QStringLiteral("waitingToSend"), true);
    m_entry = entry;
    return entry;
}
