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

    // True when the file holds a JSON object. Otherwise moves it to
    // "data.json.unreadable-YYYYMMDD-hhmmss[-n]" beside it and answers false.
    static bool setAsideIfUnusable(const QString &file);
    // The name the unusable file was moved to by the last call (for tests and the note).
    static QString lastSetAsideName();
};
