#include "PictureStore.h"

#include "Schema.h"

#include "lib/util/SafeFileWriter.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>
#include <QVariant>


namespace {
// Ten minutes: far longer than any picture takes from its file to its row.
constexpr qint64 ORPHAN_AGE_S = 10 * 60;

QString reviewText(PictureStore::Review review)
{
    switch (review) {
    case PictureStore::Review::Approved: return QStringLiteral("approved");
    case PictureStore::Review::Rejected: return QStringLiteral("rejected");
    case PictureStore::Review::Pending: break;
    }
    return QStringLiteral("pending");
}

PictureStore::Review reviewOf(const QString &text)
{
    if (text == QLatin1String("approved"))
        return PictureStore::Review::Approved;
    if (text == QLatin1String("rejected"))
        return PictureStore::Review::Rejected;
    return PictureStore::Review::Pending;
}
} // namespace

PictureStore::~PictureStore()
{
    if (m_connection.isEmpty())
        return;
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

bool PictureStore::isId(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^[0-9a-f]{32}$"));
    return form.match(text).hasMatch();
}

bool PictureStore::open(const QString &storageDir, const QString &database, QString *error)
{
    m_dir = storageDir;
    if (!QDir().mkpath(m_dir)) {
        *error = QStringLiteral("cannot make the storage directory %1").arg(m_dir);
        return false;
    }
    if (!connect(database, error))
        return false;
    if (!Schema::migrate(QSqlDatabase::database(m_connection), error))
        return false;
    removeOrphanFiles();
    return true;
}

bool PictureStore::openTablesOnly(const QString &database, QString *error)
{
    return connect(database, error) && Schema::migrate(QSqlDatabase::database(m_connection), error);
}

bool PictureStore::connect(const QString &database, QString *error)
{
    static int serial = 0;
    m_connection = QStringLiteral("pictures-%1").arg(++serial);
    const QUrl url(database);
    const QString scheme = url.scheme().toLower();
    QSqlDatabase db;
    if (scheme == QLatin1String("postgresql") || scheme == QLatin1String("postgres")) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connection);
        const QString socketDir = QUrlQuery(url).queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
        db.setHostName(!socketDir.isEmpty() ? socketDir : url.host());
        if (url.port() > 0)
            db.setPort(url.port());
        db.setUserName(url.userName(QUrl::FullyDecoded));
        db.setPassword(url.password(QUrl::FullyDecoded));
        db.setDatabaseName(url.path(QUrl::FullyDecoded).mid(1));
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(database);
    }
    if (!db.isValid()) {
        *error = QStringLiteral("no database driver for %1").arg(database);
        return false;
    }
    if (!db.open()) {
        *error = QStringLiteral("cannot open the database: %1").arg(db.lastError().text());
        return false;
    }
    return true;
}

QString PictureStore::pathOf(const QString &id) const
{
    return m_dir + QLatin1Char('/') + id + QStringLiteral(".jpg");
}

void PictureStore::removeOrphanFiles()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection);
    QDirIterator entries(m_dir, QDir::Files | QDir::Hidden | QDir::System);
    // A file is ours when it is "<id>.jpg" or QSaveFile's leftover "<id>.jpg.XXXXXX".
    static const QRegularExpression ours(QStringLiteral("^([0-9a-f]{32})\\.jpg(\\.[A-Za-z0-9]{6})?$"));
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        const QRegularExpressionMatch match = ours.match(entry.fileName());
        // Servers sharing the directory may be between a file and its row right now.
        if (!match.hasMatch() || entry.isSymLink() || entry.lastModified().secsTo(QDateTime::currentDateTime()) < ORPHAN_AGE_S)
            continue;
        bool keep = false;
        if (match.captured(2).isEmpty()) {
            QSqlQuery known(db);
            known.prepare(QStringLiteral("SELECT 1 FROM pictures WHERE id = ?"));
            known.addBindValue(match.captured(1));
            // When the database cannot answer, nothing is removed.
            keep = !known.exec() || known.next();
        }
        if (!keep)
            QFile::remove(entry.absoluteFilePath());
    }
}

QString PictureStore::add(const QByteArray &jpeg, const Picture &details)
{
    const QString id = QUuid::createUuid().toString(QUuid::Id128);
    const QString path = pathOf(id);
    if (!SafeFileWriter::write(path, jpeg))
        return {};
    QSqlQuery insert(QSqlDatabase::database(m_connection));
    insert.prepare(QStringLiteral("INSERT INTO pictures (id, caption, latitude, longitude, date_taken, "
                                  "orientation, received, review) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    insert.addBindValue(id);
    insert.addBindValue(details.caption);
    insert.addBindValue(details.latitude);
    insert.addBindValue(details.longitude);
    insert.addBindValue(details.dateTaken);
    insert.addBindValue(details.orientation);
    insert.addBindValue(QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    insert.addBindValue(reviewText(Review::Pending));
    if (!insert.exec()) {
        QFile::remove(path);
        return {};
    }
    return id;
}

namespace {
constexpr const char *PICTURE_COLUMNS = "id, caption, latitude, longitude, date_taken, orientation, received, review";

QList<PictureStore::Picture> picturesOf(QSqlQuery &select)
{
    QList<PictureStore::Picture> found;
    if (!select.exec())
        return found;
    while (select.next()) {
        PictureStore::Picture p;
        p.id = select.value(0).toString();
        p.caption = select.value(1).toString();
        p.latitude = select.value(2).toString();
        p.longitude = select.value(3).toString();
        p.dateTaken = select.value(4).toString();
        p.orientation = select.value(5).toLongLong();
        p.received = select.value(6).toString();
        p.review = reviewOf(select.value(7).toString());
        found.append(p);
    }
    return found;
}
} // namespace

QList<PictureStore::Picture> PictureStore::pictures(Review review) const
{
    QSqlQuery select(QSqlDatabase::database(m_connection));
    select.prepare(QStringLiteral("SELECT %1 FROM pictures WHERE review = ? ORDER BY received, id").arg(QLatin1String(PICTURE_COLUMNS)));
    select.addBindValue(reviewText(review));
    return picturesOf(select);
}

QList<PictureStore::Picture> PictureStore::newest(Review review, int offset, int limit) const
{
    QSqlQuery select(QSqlDatabase::database(m_connection));
    select.prepare(QStringLiteral("SELECT %1 FROM pictures WHERE review = ? ORDER BY received DESC, id DESC LIMIT ? OFFSET ?")
                       .arg(QLatin1String(PICTURE_COLUMNS)));
    select.addBindValue(reviewText(review));
    select.addBindValue(qMax(0, limit));
    select.addBindValue(qMax(0, offset));
    return picturesOf(select);
}

int PictureStore::count(Review review) const
{
    QSqlQuery select(QSqlDatabase::database(m_connection));
    select.prepare(QStringLiteral("SELECT COUNT(*) FROM pictures WHERE review = ?"));
    select.addBindValue(reviewText(review));
    return select.exec() && select.next() ? select.value(0).toInt() : 0;
}

std::optional<PictureStore::Review> PictureStore::reviewState(const QString &id) const
{
    if (!isId(id))
        return std::nullopt;
    QSqlQuery select(QSqlDatabase::database(m_connection));
    select.prepare(QStringLiteral("SELECT review FROM pictures WHERE id = ?"));
    select.addBindValue(id);
    if (!select.exec() || !select.next())
        return std::nullopt;
    return reviewOf(select.value(0).toString());
}

bool PictureStore::setReview(const QString &id, Review review)
{
    if (!isId(id))
        return false;
    QSqlQuery update(QSqlDatabase::database(m_connection));
    update.prepare(QStringLiteral("UPDATE pictures SET review = ? WHERE id = ?"));
    update.addBindValue(reviewText(review));
    update.addBindValue(id);
    return update.exec() && update.numRowsAffected() == 1;
}

QString PictureStore::filePath(const QString &id) const
{
    if (!isId(id))
        return {};
    QSqlQuery known(QSqlDatabase::database(m_connection));
    known.prepare(QStringLiteral("SELECT 1 FROM pictures WHERE id = ?"));
    known.addBindValue(id);
    if (!known.exec() || !known.next())
        return {};
    return pathOf(id);
}
