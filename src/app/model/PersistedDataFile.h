#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// data.json on disk: where it lives, and what happens to a file that cannot be used. A file that
// cannot be read or does not hold a JSON object is never overwritten: it is moved aside under a
// time-stamped name, and the start goes on as a first start.
class PersistedDataFile
{
public:
    // data.json in the private directory (empty before the storage is set up).
    static QString path();
    static bool exists();

    // The object the text holds, or nothing when the text is not a JSON object.
    static std::optional<QJsonObject> parse(const QByteArray &text);

    // Moves a file that could not be used to "data.json.unreadable-YYYYMMDD-hhmmss[-n]" beside
    // it, so that nothing the visitor had is overwritten.
    static void setAside(const QString &file);
    // The name the last unusable file was moved to (empty if the rename failed).
    static QString lastSetAsideName();
};
