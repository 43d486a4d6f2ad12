#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// data.json on disk: where it lives, and what happens to a file that cannot be used. A file that
// cannot be read, does not hold a JSON object, is not a regular file (a link, a pipe, a
// directory) or is larger than any real state is never overwritten: it is moved aside under a
// time-stamped name, and the start goes on as a first start.
class PersistedDataFile
{
public:
    // The file's names, written only here: its top-level keys, those of each site's entry and
    // those of each picture's entry.
    struct Key {
        static constexpr char LANGUAGE[] = "language";
        static constexpr char PICTURES[] = "imagesInfo";
        static constexpr char SITES[] = "sites";
        static constexpr char READ_ALOUD_ON_ARRIVAL[] = "readAloudOnArrival";

        static constexpr char SITE_ID[] = "locationId";
        static constexpr char SITE_VISITED[] = "visited";
        static constexpr char SITE_VISITED_AT[] = "visitedAt";
        static constexpr char SITE_COMPLETED[] = "completed";

        static constexpr char PICTURE_NAME[] = "name";
        static constexpr char PICTURE_COMMENTS[] = "comments";
        static constexpr char PICTURE_URL[] = "url";
        static constexpr char PICTURE_LATITUDE[] = "latitude";
        static constexpr char PICTURE_LONGITUDE[] = "longitude";
        static constexpr char PICTURE_ORIENTATION[] = "orientation";
        static constexpr char PICTURE_UPLOAD_ID[] = "uploadId";
        static constexpr char PICTURE_WAITING[] = "waitingToSend";
    };

    // Far above any real state (a few hundred kilobytes with thousands of pictures); a larger
    // file is not read at all.
    static constexpr qint64 MAX_SIZE = 64 * 1024 * 1024;

    // data.json in the private directory (empty before the storage is set up).
    static QString path();
    // Something stands under the name, a link that leads nowhere included.
    static bool exists();

    // The whole file, or nothing when it is not a regular file (links are not followed), is
    // larger than MAX_SIZE or cannot be read. Never blocks on a pipe; never throws.
    static std::optional<QByteArray> read(const QString &file);

    // Removes the temporary files of saves that were killed before they finished.
    static void removeLeftovers();

    // The object the text holds, or nothing when the text is not a JSON object.
    static std::optional<QJsonObject> parse(const QByteArray &text);

    // Moves a file that could not be used to "data.json.unreadable-YYYYMMDD-hhmmss[-n]" beside
    // it, so that nothing the visitor had is overwritten.
    static void setAside(const QString &file);
    // The name the last unusable file was moved to (empty if the rename failed).
    static QString lastSetAsideName();
};
