#pragma once

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

class QFile;
class QTemporaryFile;

// The pictures the server keeps: each picture's details as a row of the table `pictures`, named
// by an id the server makes, and its JPEG either as a file "<id>.jpg" in the storage directory or
// in the database itself (table `picture_parts`), so that several servers share nothing but a
// PostgreSQL database. A picture counts once its row is committed. Bodies arrive into files
// without a name in the storage directory, which vanish with the server however it ends; where
// the file system has no such files, into "upload-XXXXXX.jpg.part", each locked by the server
// writing it. A file gets its name before its row is added. At start, partial files that no
// server holds are removed, and so are files without a row (and rows without a file) of a
// store that one server uses alone; where several servers share the directory, files younger
// than ten minutes may be another server's picture on its way to its row and are left.
// Every value reaches SQL as a bound parameter. A PostgreSQL connection that was lost (the
// database restarted) is opened again, and the operation made again, on the next use.
class PictureStore
{
public:
    enum class Review { Pending, Approved, Rejected };
    enum class BytesIn { Default, Files, Database };

    struct Picture {
        QString id;
        QString caption;
        QString latitude;
        QString longitude;
        QString dateTaken;
        qint64 orientation = 0;
        QString received;
        Review review = Review::Pending;
    };

    PictureStore() = default;
    ~PictureStore();
    PictureStore(const PictureStore &) = delete;
    PictureStore &operator=(const PictureStore &) = delete;

    // `database`: an SQLite file path or a postgresql:// address. Pictures live in the database
    // by default with PostgreSQL, in files with SQLite.
    bool open(const QString &storageDir, const QString &database, BytesIn bytesIn, QString *error);
    // Only connects and brings the tables up to date, touching no file: for a command run
    // beside a serving server.
    bool openTablesOnly(const QString &database, QString *error);

    bool picturesInDatabase() const { return m_inDatabase; }
    // Whether other servers may use the same storage directory (PostgreSQL with picture files).
    bool directoryShared() const { return m_postgres && !m_inDatabase; }

    // The template of a new partial file, for QTemporaryFile; claimPartial() locks it as this
    // server's, so that no other server's start removes it.
    QString newPartialTemplate() const;
    static bool claimPartial(QFile &file);

    // Keeps the whole JPEG in `body` (a partial file, which the store then moves or removes).
    // With an upload id, a picture already stored under it is not stored again: its id is the
    // answer. The picture's id, or empty when it could not be kept whole.
    QString add(QTemporaryFile &body, const Picture &details, const QString &uploadId);
    // The picture stored under an upload id; empty when none, with `failed` set when the database
    // could not answer.
    QString pictureOfUpload(const QString &uploadId, bool *failed);

    QList<Picture> pictures(Review review);
    enum class Order { OldestFirst, NewestFirst };
    // `limit` pictures from the `offset`th on, in the order asked, and how many there are in all.
    QList<Picture> slice(Review review, Order order, int offset, int limit);
    int count(Review review);
    // The review state of a stored picture; none for an id the store does not hold.
    std::optional<Review> reviewState(const QString &id);

    // Runs `operation`; when it fails because the connection was lost, once more on a new one.
    // Also for the tables of reviewers and sessions beside the pictures.
    bool withDatabase(const std::function<bool(QSqlDatabase &)> &operation);
    bool setReview(const QString &id, Review review);
    // Counts this server's changes of what the public pages show (reviews).
    quint64 generation() const { return m_generation; }
    // The JPEG of a stored picture; nothing for an id the store does not hold.
    std::optional<QByteArray> bytesOf(const QString &id);

    // Server-made ids are 32 lower-case hexadecimal digits; nothing else is ever looked up.
    static bool isId(const QString &text);

private:
    bool connect(const QString &database, QString *error);
    bool reconnectIfLost();
    void cleanUp();
    QString pathOf(const QString &id) const;
    bool storeParts(QSqlDatabase &db, const QString &id, QFile &body);

    QString m_dir;
    QString m_connection;
    bool m_postgres = false;
    bool m_inDatabase = false;
    quint64 m_generation = 0;
};
