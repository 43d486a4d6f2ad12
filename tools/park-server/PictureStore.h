#pragma once

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// The pictures the server keeps: each JPEG as a file "<id>.jpg" in the storage directory, named
// by an id the server makes, and its details as a row of the table `pictures`. A picture counts
// once its row is committed; the file is written (atomically) before the row, and files that
// have no row (a server killed between the two) are removed when the store opens, once they are
// old enough not to be another server's picture on its way to its row: several servers may
// share one directory and one PostgreSQL database. Every value reaches SQL as a bound parameter.
class PictureStore
{
public:
    enum class Review { Pending, Approved, Rejected };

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

    // `database`: an SQLite file path or a postgresql:// address.
    bool open(const QString &storageDir, const QString &database, QString *error);
    // Only connects and brings the tables up to date, touching no file: for a command run
    // beside a serving server.
    bool openTablesOnly(const QString &database, QString *error);

    // Keeps the picture; the new id, or empty when it could not be kept whole.
    QString add(const QByteArray &jpeg, const Picture &details);
    QList<Picture> pictures(Review review) const;
    // `limit` pictures from the `offset`th on, newest first, and how many there are in all.
    QList<Picture> newest(Review review, int offset, int limit) const;
    int count(Review review) const;
    // The review state of a stored picture; none for an id the store does not hold.
    std::optional<Review> reviewState(const QString &id) const;
    // The open database connection, for the tables of reviewers and sessions beside the pictures.
    QString connectionName() const { return m_connection; }
    bool setReview(const QString &id, Review review);
    // The file of a stored picture; empty for an id the store does not hold.
    QString filePath(const QString &id) const;

    // Server-made ids are 32 lower-case hexadecimal digits; nothing else is ever looked up.
    static bool isId(const QString &text);

private:
    bool connect(const QString &database, QString *error);
    void removeOrphanFiles();
    QString pathOf(const QString &id) const;

    QString m_dir;
    QString m_connection;
};
