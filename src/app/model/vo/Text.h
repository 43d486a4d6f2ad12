#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// A text of a record. Texts looked up under a key the language table lacks, and texts missing
// from a stored entry, are absent (std::nullopt), which is not the same as an empty text: an
// absent picture comment is written back as null, an empty one as "". Screens show both as
// empty, through shown().
using Text = std::optional<QString>;

inline QString shown(const Text &text)
{
    return text.value_or(QString());
}

// An absent text is JSON null.
inline QJsonValue toJson(const Text &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}
