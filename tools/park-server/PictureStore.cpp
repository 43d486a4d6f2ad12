/*
 * Keeps pictures as database rows plus JPEG bytes, which go to files or to a second table, and
 * tidies up after a crash between the two. open() connects, migrates the tables and then cleans
 * the directory; the picture calls need that connection. Their queries go through withDatabase(),
 * which may run its lambda a second time on a new PostgreSQL connection, so results are collected
 * with that in mind. add() puts the file in place before the row, and cleanUp() builds on that
 * order. Reads such as pictures() and count() give an empty or zero result when the database
 * fails.
 */
#include "PictureStore.h"

#include "Schema.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>
#include <QVariant>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
// Ten minutes: far longer than any picture takes from its file to its row.
constexpr qint64 ORPHAN_AGE_S = 10 * 60;
// The size of one row of picture_parts: a bounded piece of memory per statement.
constexpr qint64 PART_BYTES = 1024 * 1024;

QString reviewText(PictureStore::Review review)
{
    switch (review) {
    case PictureStore::Review::Approved: return QStringLiteral("approved");
    case PictureStore::Review::Rejected: return QStringLiteral("rejected");
    case PictureStore::Review::Pending: break;
    }
    return QStringLiteral("pending");
}

// Text that is neither word reads as Pending, so an unknown value in the table is not taken for an
// approval.
PictureStore::Review reviewOf(const QString &text)
{
    if (text == QLatin1String("approved"))
        return PictureStore::Review::Approved;
    if (text == QLatin1String("rejected"))
        return PictureStore::Review::Rejected;
    return PictureStore::Review::Pending;
}

// Forces a file's or a directory's contents out to the disk.
bool syncPath(const QString &path, bool directory)
{
    const int fd = ::open(QFile::encodeName(path).constData(), (directory ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Some file systems refuse fsync with EINVAL because they do not support it; that counts as
    // success. errno is looked at only after a failed call.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

// The columns pictureAt reads, in its order.
constexpr QLatin1String PICTURE_COLUMNS("SELECT id, caption, latitude, longitude, date_taken, orientation, received, review ");

// The query must stand on a row. The indexes follow PICTURE_COLUMNS, so a column added in the
// middle there shifts them here.
PictureStore::Picture pictureAt(const QSqlQuery &select)
{
    PictureStore::Picture p;
    p.id = select.value(0).toString();
    p.caption = select.value(1).toString();
    p.latitude = select.value(2).toString();
    p.longitude = select.value(3).toString();
    p.dateTaken = select.value(4).toString();
    p.orientation = select.value(5).toLongLong();
    p.received = select.value(6).toString();
    p.review = reviewOf(select.value(7).toString());
    return p;
}
} // namespace

PictureStore::~PictureStore()
{
    if (m_connection.isEmpty())
        return;
    // The handle is a temporary that is gone at the end of this statement; removeDatabase() wants
    // no copy of the connection left in use. The false keeps the lookup from opening a closed
    // connection.
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

bool PictureStore::isId(const QString &text)
{
    // The same form that QUuid::Id128 gives in add(), without braces or dashes. reviewState(),
    // setReview() and bytesOf() test it before they build a query or a path.
    static const QRegularExpression form(QStringLiteral("^[0-9a-f]{32}$"));
    return form.match(text).hasMatch();
}

bool PictureStore::open(const QString &storageDir, const QString &database, BytesIn bytesIn, QString *error)
{
    m_dir = storageDir;
    if (!QDir().mkpath(m_dir)) {
        *error = QStringLiteral("cannot make the storage directory %1").arg(m_dir);
        return false;
    }
    if (!connect(database, error))
        return false;
    // connect() has just set m_postgres, which decides the default. cleanUp() below reads both
    // flags and queries the migrated tables, so the order of these steps matters.
    m_inDatabase = bytesIn == BytesIn::Default ? m_postgres : bytesIn == BytesIn::Database;
    if (!Schema::migrate(QSqlDatabase::database(m_connection), error))
        return false;
    cleanUp();
    return true;
}

// Leaves m_dir and m_inDatabase as they were, so a fresh store opened this way suits the table
// calls, such as setReview(), and not add() or bytesOf().
bool PictureStore::openTablesOnly(const QString &database, QString *error)
{
    return connect(database, error) && Schema::migrate(QSqlDatabase::database(m_connection), error);
}

bool PictureStore::connect(const QString &database, QString *error)
{
    // Qt keeps connections in a process-wide table by name. The counter gives each call its own,
    // pictures-1, pictures-2 and so on, so two stores do not replace each other's connection.
    static int serial = 0;
    m_connection = QStringLiteral("pictures-%1").arg(++serial);
    const QUrl url(database);
    const QString scheme = url.scheme().toLower();
    QSqlDatabase db;
    m_postgres = scheme == QLatin1String("postgresql") || scheme == QLatin1String("postgres");
    if (m_postgres) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connection);
        // A host in the query part, such as ?host=/run/postgresql, wins over the host of the URL.
        // A Unix socket directory is given this way, since its slashes do not fit into a host
        // name.
        const QString socketDir = QUrlQuery(url).queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
        db.setHostName(!socketDir.isEmpty() ? socketDir : url.host());
        if (url.port() > 0)
            db.setPort(url.port());
        db.setUserName(url.userName(QUrl::FullyDecoded));
        db.setPassword(url.password(QUrl::FullyDecoded));
        // The path starts with a slash: /park becomes the name park.
        db.setDatabaseName(url.path(QUrl::FullyDecoded).mid(1));
        // A database that went away is noticed within seconds, not at the system's TCP time-out.
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(database);
        // Milliseconds: a statement waits up to 30 seconds for another connection's lock before it
        // fails.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
    }
    if (!db.isValid()) {
        *error = QStringLiteral("no database driver for %1").arg(database);
        return false;
    }
    if (!db.open()) {
        *error = QStringLiteral("cannot open the database: %1").arg(db.lastError().text());
        return false;
    }
    if (!m_postgres) {
        QSqlQuery pragma(db);
        // Write-ahead log: a commit is one write of the log, synced, rather than three.
        pragma.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        pragma.exec(QStringLiteral("PRAGMA synchronous = FULL"));
        // SQLite applies this setting, like synchronous, to one connection only. reconnectIfLost()
        // does not reopen SQLite, so it has no need to repeat them.
        pragma.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    }
    return true;
}

// True only when a new connection was opened. If SELECT 1 still works, the failure belonged to the
// statement itself and there is no cause to run it again.
bool PictureStore::reconnectIfLost()
{
    if (!m_postgres)
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (db.isOpen() && QSqlQuery(db).exec(QStringLiteral("SELECT 1")))
        return false;
    db.close();
    return db.open();
}

// The operation may run twice, so it has to start its results afresh and bring its own
// transaction. It returns false only for a database failure: finding no row is a success, or every
// miss would cost a connection test.
bool PictureStore::withDatabase(const std::function<bool(QSqlDatabase &)> &operation)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (operation(db))
        return true;
    if (!reconnectIfLost())
        return false;
    db = QSqlDatabase::database(m_connection, false);
    return operation(db);
}

QString PictureStore::pathOf(const QString &id) const
{
    return m_dir + QLatin1Char('/') + id + QStringLiteral(".jpg");
}

// QTemporaryFile replaces the six X's. cleanUp() recognises the files by this shape, so its
// pattern and this template must change together.
QString PictureStore::newPartialTemplate() const
{
    return m_dir + QStringLiteral("/upload-XXXXXX.jpg.part");
}

bool PictureStore::claimPartial(QFile &file)
{
    // Held as long as the file is open; the system lets it go when the server ends, however.
    return ::flock(file.handle(), LOCK_EX | LOCK_NB) == 0;
}

// Works in two passes: the first goes through the directory for leftover files, the second through
// the table for rows that have no file.
void PictureStore::cleanUp()
{
    static const QRegularExpression partial(QStringLiteral("^upload-[A-Za-z0-9]{6}\\.jpg\\.part$"));
    // "<id>.jpg", or what an earlier server's atomic write left: "<id>.jpg.XXXXXX".
    static const QRegularExpression ours(QStringLiteral("^([0-9a-f]{32})\\.jpg(\\.[A-Za-z0-9]{6})?$"));
    const bool shared = directoryShared();
    QSet<QString> filesWithId;
    QDirIterator entries(m_dir, QDir::Files | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        if (entry.isSymLink())
            continue;
        if (partial.match(entry.fileName()).hasMatch()) {
            // The lock belongs to this open file, so it is still held while the name is removed.
            QFile file(entry.absoluteFilePath());
            // A lock taken means that the server which wrote it is gone.
            if (file.open(QIODevice::ReadOnly) && claimPartial(file))
                QFile::remove(entry.absoluteFilePath());
            continue;
        }
        const QRegularExpressionMatch match = ours.match(entry.fileName());
        if (!match.hasMatch())
            continue;
        if (match.captured(2).isEmpty())
            filesWithId.insert(match.captured(1));
        // Servers sharing the directory may be between a file and its row right now.
        if (shared && entry.lastModified().secsTo(QDateTime::currentDateTime()) < ORPHAN_AGE_S)
            continue;
        bool keep = false;
        if (match.captured(2).isEmpty()) {
            withDatabase([&](QSqlDatabase &db) {
                QSqlQuery known(db);
                known.prepare(QStringLiteral("SELECT 1 FROM pictures WHERE id = ?"));
                known.addBindValue(match.captured(1));
                // When the database cannot answer, nothing is removed.
                const bool answered = known.exec();
                // A failed query sets keep; if withDatabase() runs this again on a new connection,
                // the second answer replaces it.
                keep = !answered || known.next();
                return answered;
            });
        }
        if (!keep) {
            QFile::remove(entry.absoluteFilePath());
            filesWithId.remove(match.captured(1));
        }
    }
    // In a shared directory another server may have added a file and its row since the listing
    // above, and that row would look as if it had no file.
    if (shared || m_inDatabase)
        return;
    // Rows whose file is gone (the disk lost a move the database kept). When not one row has its
    // file, this is likely the wrong directory: then nothing is removed.
    QStringList missing;
    // Of 5 rows with 2 files gone, those 2 are dropped; with all 5 gone, missing.size() equals
    // rows and nothing is. A failed query leaves missing empty and so also ends here.
    qint64 rows = 0;
    withDatabase([&](QSqlDatabase &db) {
        missing.clear();
        rows = 0;
        QSqlQuery all(db);
        // Pictures with parts in the database need no file, so they are neither counted nor
        // reported missing.
        if (!all.exec(QStringLiteral("SELECT p.id FROM pictures p WHERE NOT EXISTS "
                                     "(SELECT 1 FROM picture_parts b WHERE b.picture_id = p.id)")))
            return false;
        while (all.next()) {
            ++rows;
            if (!filesWithId.contains(all.value(0).toString()))
                missing.append(all.value(0).toString());
        }
        return true;
    });
    if (missing.isEmpty() || missing.size() == rows)
        return;
    // Each row goes in a statement of its own, so one failure does not hold back the rest.
    for (const QString &id : missing) {
        withDatabase([&](QSqlDatabase &db) {
            QSqlQuery drop(db);
            drop.prepare(QStringLiteral("DELETE FROM pictures WHERE id = ?"));
            drop.addBindValue(id);
            return drop.exec();
        });
    }
}

// Runs inside the transaction of add(), so a false here undoes the parts already inserted. A body
// of 2.5 MiB becomes parts 0 and 1 of 1,048,576 bytes and part 2 of 524,288; bytesOf() joins them
// by that number.
bool PictureStore::storeParts(QSqlDatabase &db, const QString &id, QFile &body)
{
    // The position is wherever the last write, or a first try on a lost connection, left it.
    if (!body.seek(0))
        return false;
    for (int part = 0; !body.atEnd(); ++part) {
        const QByteArray piece = body.read(PART_BYTES);
        // Nothing read before the end means a read error; going on could loop for ever.
        if (piece.isEmpty())
            return false;
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO picture_parts (picture_id, part, bytes) VALUES (?, ?, ?)"));
        insert.addBindValue(id);
        insert.addBindValue(part);
        insert.addBindValue(piece);
        if (!insert.exec())
            return false;
    }
    return true;
}

// With files, the order is: sync the bytes, rename, sync the directory, insert the row. A crash in
// between leaves a file without a row, which cleanUp() can find, rather than a row without its
// bytes. With the database, row and parts are committed together and the body is left to its
// owner.
QString PictureStore::add(QTemporaryFile &body, const Picture &details, const QString &uploadId)
{
    const QString id = QUuid::createUuid().toString(QUuid::Id128);
    const QString path = pathOf(id);
    if (!m_inDatabase) {
        // The bytes are safe on the disk, under their name, before the row says they exist.
        if (::fsync(body.handle()) != 0 && errno != EINVAL)
            return {};
        const bool named = body.rename(path);
        // From here the file is the picture's, no longer the body's.
        body.setAutoRemove(false);
        if (!named || !syncPath(m_dir, true)) {
            // Automatic removal is off by now, so a failure has to delete the file by hand, under
            // whichever name it has.
            QFile::remove(named ? path : body.fileName());
            return {};
        }
    }
    // UTC text of one fixed form sorts in time order, which the ORDER BY received clauses use. It
    // holds whole seconds, so they add the id to settle ties.
    const QString received = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    const bool stored = withDatabase([&](QSqlDatabase &db) {
        // The picture's row and its parts must appear together. With files, the single INSERT
        // commits by itself.
        if (m_inDatabase && !db.transaction())
            return false;
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO pictures (id, caption, latitude, longitude, date_taken, "
                                      "orientation, received, review, upload_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        insert.addBindValue(id);
        insert.addBindValue(details.caption);
        insert.addBindValue(details.latitude);
        insert.addBindValue(details.longitude);
        insert.addBindValue(details.dateTaken);
        insert.addBindValue(details.orientation);
        insert.addBindValue(received);
        insert.addBindValue(reviewText(Review::Pending));
        // NULL marks a picture without an upload id: in SQL it equals nothing, so
        // pictureOfUpload() cannot match it.
        insert.addBindValue(uploadId.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(uploadId));
        // The chain fixes the order of row, parts and commit; the first failure skips the rest and
        // leads to the rollback.
        const bool done = insert.exec() && (!m_inDatabase || (storeParts(db, id, body) && db.commit()));
        if (!done && m_inDatabase)
            db.rollback();
        return done;
    });
    if (stored)
        return id;
    // The connection may have been lost after the row was committed.
    bool failed = false;
    bool committed = false;
    // The id was made in this call, so a row under it can only be the one inserted above.
    withDatabase([&](QSqlDatabase &db) {
        QSqlQuery row(db);
        row.prepare(QStringLiteral("SELECT 1 FROM pictures WHERE id = ?"));
        row.addBindValue(id);
        if (!row.exec())
            return false;
        committed = row.next();
        return true;
    });
    if (committed)
        return id;
    if (!m_inDatabase)
        QFile::remove(path);
    // Another try of the same upload got there first (here or on another server): its answer.
    return uploadId.isEmpty() ? QString() : pictureOfUpload(uploadId, &failed);
}

// An empty answer with `failed` false means there is no such upload; with `failed` true it says
// nothing about the upload.
QString PictureStore::pictureOfUpload(const QString &uploadId, bool *failed)
{
    QString id;
    *failed = !withDatabase([&](QSqlDatabase &db) {
        QSqlQuery known(db);
        known.prepare(QStringLiteral("SELECT id FROM pictures WHERE upload_id = ?"));
        known.addBindValue(uploadId);
        if (!known.exec())
            return false;
        id = known.next() ? known.value(0).toString() : QString();
        return true;
    });
    return id;
}

QList<PictureStore::Picture> PictureStore::pictures(Review review)
{
    QList<Picture> found;
    withDatabase([&](QSqlDatabase &db) {
        found.clear();
        QSqlQuery select(db);
        select.prepare(PICTURE_COLUMNS + QLatin1String("FROM pictures WHERE review = ? ORDER BY received, id"));
        select.addBindValue(reviewText(review));
        if (!select.exec())
            return false;
        while (select.next())
            found.append(pictureAt(select));
        return true;
    });
    return found;
}

// The id breaks ties, so the order is total and pages do not overlap while the table stays
// unchanged: offset 40 with limit 20 gives the 41st to the 60th picture. An added or reviewed
// picture can shift them.
QList<PictureStore::Picture> PictureStore::slice(Review review, Order order, int offset, int limit)
{
    QList<Picture> found;
    withDatabase([&](QSqlDatabase &db) {
        found.clear();
        QSqlQuery select(db);
        // A sort direction cannot be a bound parameter, so it is picked from two fixed texts.
        const QLatin1String orderBy = order == Order::NewestFirst ? QLatin1String("received DESC, id DESC") : QLatin1String("received, id");
        select.prepare(PICTURE_COLUMNS + QLatin1String("FROM pictures WHERE review = ? ORDER BY ") + orderBy
                       + QLatin1String(" LIMIT ? OFFSET ?"));
        select.addBindValue(reviewText(review));
        // Negative values become 0: SQLite reads a negative LIMIT as no limit at all, and
        // PostgreSQL refuses it.
        select.addBindValue(qMax(0, limit));
        select.addBindValue(qMax(0, offset));
        if (!select.exec())
            return false;
        while (select.next())
            found.append(pictureAt(select));
        return true;
    });
    return found;
}

int PictureStore::count(Review review)
{
    int n = 0;
    withDatabase([&](QSqlDatabase &db) {
        QSqlQuery select(db);
        select.prepare(QStringLiteral("SELECT COUNT(*) FROM pictures WHERE review = ?"));
        select.addBindValue(reviewText(review));
        if (!select.exec() || !select.next())
            return false;
        n = select.value(0).toInt();
        return true;
    });
    return n;
}

// An ill-formed id, an unknown one and a database failure all come back as no value.
std::optional<PictureStore::Review> PictureStore::reviewState(const QString &id)
{
    if (!isId(id))
        return std::nullopt;
    std::optional<Review> state;
    withDatabase([&](QSqlDatabase &db) {
        QSqlQuery select(db);
        select.prepare(QStringLiteral("SELECT review FROM pictures WHERE id = ?"));
        select.addBindValue(id);
        if (!select.exec())
            return false;
        if (select.next())
            state = reviewOf(select.value(0).toString());
        return true;
    });
    return state;
}

bool PictureStore::setReview(const QString &id, Review review)
{
    if (!isId(id))
        return false;
    bool changed = false;
    withDatabase([&](QSqlDatabase &db) {
        QSqlQuery update(db);
        update.prepare(QStringLiteral("UPDATE pictures SET review = ? WHERE id = ?"));
        update.addBindValue(reviewText(review));
        update.addBindValue(id);
        if (!update.exec())
            return false;
        // A matching row counts as affected even when it already had this review, so setting the
        // same state again also returns true.
        changed = update.numRowsAffected() == 1;
        return true;
    });
    // Stands outside the lambda, so an operation that ran twice counts once.
    if (changed)
        ++m_generation;
    return changed;
}

// The row is asked for first, so bytes without a row are not handed out. Where no parts are found
// the file is tried, whatever the storage mode, so one store can hold both kinds.
std::optional<QByteArray> PictureStore::bytesOf(const QString &id)
{
    if (!isId(id))
        return std::nullopt;
    bool known = false;
    QByteArray bytes;
    const bool answered = withDatabase([&](QSqlDatabase &db) {
        // A connection lost halfway may leave some parts here, and the second run would append the
        // whole picture to them.
        bytes.clear();
        QSqlQuery row(db);
        row.prepare(QStringLiteral("SELECT 1 FROM pictures WHERE id = ?"));
        row.addBindValue(id);
        if (!row.exec())
            return false;
        known = row.next();
        if (!known)
            return true;
        QSqlQuery parts(db);
        // Lets the driver drop rows already read instead of caching them, which matters with
        // pieces of up to 1 MiB.
        parts.setForwardOnly(true);
        parts.prepare(QStringLiteral("SELECT bytes FROM picture_parts WHERE picture_id = ? ORDER BY part"));
        parts.addBindValue(id);
        if (!parts.exec())
            return false;
        while (parts.next())
            bytes += parts.value(0).toByteArray();
        return true;
    });
    if (!answered || !known)
        return std::nullopt;
    if (!bytes.isEmpty())
        return bytes;
    // Kept as a file (also when the store kept files before its pictures moved to the database).
    QFile file(pathOf(id));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}
