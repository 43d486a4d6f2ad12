#include "Schema.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {
// The advisory lock's key: any fixed number that no other user of the database takes.
constexpr qint64 MIGRATION_LOCK_KEY = 0x56696c6472610001; // "Vildra", 1

QString blob(Schema::Dialect dialect)
{
    return dialect == Schema::Dialect::PostgreSQL ? QStringLiteral("BYTEA") : QStringLiteral("BLOB");
}

bool run(QSqlDatabase &db, const QString &sql, QString *error)
{
    QSqlQuery query(db);
    if (query.exec(sql))
        return true;
    *error = QStringLiteral("%1: %2").arg(sql.left(80), query.lastError().text());
    return false;
}

int currentVersion(QSqlDatabase &db, bool *ok)
{
    QSqlQuery query(db);
    *ok = query.exec(QStringLiteral("SELECT MAX(version) FROM schema_version"));
    return *ok && query.next() ? query.value(0).toInt() : 0;
}

// Each migration with its row in schema_version, in a transaction of its own when `ownTransactions`
// (otherwise the caller's transaction holds them all).
bool applyMissing(QSqlDatabase &db, Schema::Dialect dialect, bool ownTransactions, QString *error)
{
    if (!run(db, QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version ("
                                " version INTEGER PRIMARY KEY,"
                                " what TEXT NOT NULL,"
                                " applied TEXT NOT NULL)"),
             error))
        return false;
    bool ok = false;
    const int have = currentVersion(db, &ok);
    if (!ok) {
        *error = QStringLiteral("cannot read the schema version: %1").arg(db.lastError().text());
        return false;
    }
    if (have > Schema::latestVersion()) {
        *error = QStringLiteral("the database has schema version %1, newer than this server's %2")
                     .arg(have)
                     .arg(Schema::latestVersion());
        return false;
    }
    for (const Schema::Migration &migration : Schema::migrations()) {
        if (migration.version <= have)
            continue;
        QString why;
        bool done = !ownTransactions || run(db, QStringLiteral("BEGIN"), &why);
        for (const QString &sql : migration.statements(dialect)) {
            if (!done)
                break;
            done = run(db, sql, &why);
        }
        if (done) {
            QSqlQuery mark(db);
            mark.prepare(QStringLiteral("INSERT INTO schema_version (version, what, applied) VALUES (?, ?, ?)"));
            mark.addBindValue(migration.version);
            mark.addBindValue(QString::fromUtf8(migration.what));
            mark.addBindValue(QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
            done = mark.exec();
            if (!done)
                why = mark.lastError().text();
        }
        if (done && ownTransactions)
            done = run(db, QStringLiteral("COMMIT"), &why);
        if (!done) {
            if (ownTransactions)
                QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            *error = QStringLiteral("migration %1 (%2) failed: %3")
                         .arg(migration.version)
                         .arg(QString::fromUtf8(migration.what), why);
            return false;
        }
    }
    return true;
}
} // namespace

const QList<Schema::Migration> &Schema::migrations()
{
    static const QList<Migration> list = {
        {1, "pictures",
         [](Dialect) {
             // IF NOT EXISTS: databases made before there were versions already hold it.
             return QStringList{QStringLiteral("CREATE TABLE IF NOT EXISTS pictures ("
                                               " id VARCHAR(32) PRIMARY KEY,"
                                               " caption TEXT NOT NULL,"
                                               " latitude TEXT NOT NULL,"
                                               " longitude TEXT NOT NULL,"
                                               " date_taken TEXT NOT NULL,"
                                               " orientation BIGINT NOT NULL,"
                                               " received TEXT NOT NULL,"
                                               " review VARCHAR(16) NOT NULL)")};
         }},
        {2, "upload ids, picture bytes in the database, pictures by review",
         [](Dialect dialect) {
             return QStringList{
                 // The app's own id of an upload: a retry finds the picture its first try stored.
                 QStringLiteral("ALTER TABLE pictures ADD COLUMN upload_id VARCHAR(32)"),
                 QStringLiteral("CREATE UNIQUE INDEX pictures_upload_id ON pictures (upload_id)"),
                 QStringLiteral("CREATE INDEX pictures_review ON pictures (review, received, id)"),
                 // A picture's bytes when they live in the database, in parts of a bounded size.
                 QStringLiteral("CREATE TABLE picture_parts ("
                                " picture_id VARCHAR(32) NOT NULL REFERENCES pictures (id) ON DELETE CASCADE,"
                                " part INTEGER NOT NULL,"
                                " bytes %1 NOT NULL,"
                                " PRIMARY KEY (picture_id, part))")
                     .arg(blob(dialect))};
         }},
        {3, "reviewers and their sessions",
         [](Dialect) {
             return QStringList{
                 // The password as libsodium's Argon2id string (algorithm, parameters, salt, hash).
                 QStringLiteral("CREATE TABLE reviewers ("
                                " name VARCHAR(64) PRIMARY KEY,"
                                " password_hash TEXT NOT NULL)"),
                 // A session by the SHA-256 of its cookie's token, which is never stored.
                 QStringLiteral("CREATE TABLE sessions ("
                                " token_hash VARCHAR(64) PRIMARY KEY,"
                                " reviewer VARCHAR(64) NOT NULL REFERENCES reviewers (name) ON DELETE CASCADE,"
                                " csrf VARCHAR(64) NOT NULL,"
                                " last_used BIGINT NOT NULL)"),
                 QStringLiteral("CREATE INDEX sessions_reviewer ON sessions (reviewer)"),
                 QStringLiteral("CREATE INDEX sessions_last_used ON sessions (last_used)")};
         }},
        // The next migration goes here, numbered 4.
    };
    return list;
}

int Schema::latestVersion()
{
    return migrations().isEmpty() ? 0 : migrations().last().version;
}

Schema::Dialect Schema::dialectOf(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QPSQL") ? Dialect::PostgreSQL : Dialect::SQLite;
}

bool Schema::migrate(QSqlDatabase db, QString *error)
{
    const Dialect dialect = dialectOf(db);
    if (dialect == Dialect::SQLite) {
        // The whole walk in one write transaction: a second server waits at its start (up to
        // SQLite's busy time-out) and then finds the tables made.
        if (!run(db, QStringLiteral("BEGIN IMMEDIATE"), error))
            return false;
        if (applyMissing(db, dialect, false, error) && run(db, QStringLiteral("COMMIT"), error))
            return true;
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    QSqlQuery lock(db);
    lock.prepare(QStringLiteral("SELECT pg_advisory_lock(?)"));
    lock.addBindValue(MIGRATION_LOCK_KEY);
    if (!lock.exec()) {
        *error = QStringLiteral("cannot take the schema lock: %1").arg(lock.lastError().text());
        return false;
    }
    const bool done = applyMissing(db, dialect, true, error);
    QSqlQuery unlock(db);
    unlock.prepare(QStringLiteral("SELECT pg_advisory_unlock(?)"));
    unlock.addBindValue(MIGRATION_LOCK_KEY);
    unlock.exec();
    return done;
}
