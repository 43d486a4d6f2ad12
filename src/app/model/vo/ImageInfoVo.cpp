/*
 * Converts a picture record from and to its stored JSON entry. Reading checks the type of each
 * value, so an odd entry gives absent texts or orientation 0 instead of failing, and writing puts
 * back the same six keys.
 */
#include "ImageInfoVo.h"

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
    // The range test is negated so that not-a-number fails it too, and it must precede the cast,
    // which is undefined for values out of range. For example 6.0 gives 6, while 6.5, -1 and
    // 4294967296 give 0.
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
    return image;
}

QJsonObject ImageInfoVo::getData() const
{
    // The orientation is widened to qint64, a type QJsonValue accepts and which holds every
    // quint32 value.
    return QJsonObject{
        {QStringLiteral("name"), toJson(m_name)},
        {QStringLiteral("comments"), toJson(m_comments)},
        {QStringLiteral("url"), toJson(m_url)},
        {QStringLiteral("latitude"), toJson(m_latitude)},
        {QStringLiteral("longitude"), toJson(m_longitude)},
        {QStringLiteral("orientation"), qint64(m_orientation)},
    };
}
