/*
 * Issues, looks up and ends sign-in sessions as rows of the `sessions` table, reached through the
 * PictureStore's withDatabase(). create() hands out the plain token once and stores only its hash;
 * find() hashes the token it is given, matches the row and checks its age; end() deletes the row.
 * Idle rows go in two ways: create() sweeps them all, and find() removes the one it meets.
 */
#include "SessionStore.h"

#include "PictureStore.h"

#include "ServerClock.h"

#include <QCryptographicHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <sodium.h>

namespace {
// The last use is written at most this often: a page with many pictures is one session's use.
constexpr qint64 TOUCH_INTERVAL_S = 60;

QString hashOf(const QString &token)
{
    return QString::fromLatin1(QCryptographicHash::hash(token.toLatin1(), QCryptographicHash::Sha256).toHex());
}

// The shape randomToken() gives: 32 bytes are 256 bits, at six bits a character 43 characters once
// the padding is left off. Anything else is turned away before it costs a hash or a query.
bool isToken(const QString &text)
{
    if (text.size() != 43)
        return false;
    // isLetterOrNumber() also accepts letters outside ASCII, hence the bound of 128.
    for (QChar c : text)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') && c != QLatin1Char('_'))
            return false;
    return true;
}
} // namespace

SessionStore::SessionStore(PictureStore &database) : m_database(database) {}

QString SessionStore::randomToken()
{
    QByteArray bytes(32, '\0');
    randombytes_buf(bytes.data(), size_t(bytes.size()));
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

std::optional<SessionStore::Session> SessionStore::create(const QString &reviewer)
{
    const qint64 now = ServerClock::nowSeconds();
    removeIdle(now);
    // Two separate draws, so knowing the CSRF token tells nothing of the cookie's.
    const Session session{reviewer, randomToken(), randomToken()};
    const bool stored = m_database.withDatabase([&](QSqlDatabase &db) {
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO sessions (token_hash, reviewer, csrf, last_used) VALUES (?, ?, ?, ?)"));
        insert.addBindValue(hashOf(session.token));
        insert.addBindValue(reviewer);
        insert.addBindValue(session.csrf);
        insert.addBindValue(now);
        return insert.exec();
    });
    // A token without its row would never be found again, so a failed insert gives no session.
    if (!stored)
        return std::nullopt;
    return session;
}

std::optional<SessionStore::Session> SessionStore::find(const QString &token)
{
    if (!isToken(token))
        return std::nullopt;
    const QString hash = hashOf(token);
    std::optional<Session> found;
    qint64 lastUsed = 0;
    m_database.withDatabase([&](QSqlDatabase &db) {
        QSqlQuery select(db);
        // A removed reviewer's session ends with them, whatever is left in the table.
        select.prepare(QStringLiteral("SELECT s.reviewer, s.csrf, s.last_used FROM sessions s "
                                      "JOIN reviewers r ON r.name = s.reviewer WHERE s.token_hash = ?"));
        select.addBindValue(hash);
        if (!select.exec())
            return false;
        if (select.next()) {
            // The token stays empty, as the table holds only its hash.
            found = Session{select.value(0).toString(), QString(), select.value(1).toString()};
            lastUsed = select.value(2).toLongLong();
        }
        return true;
    });
    if (!found)
        return std::nullopt;
    const qint64 now = ServerClock::nowSeconds();
    // The same edge as removeIdle(): with a limit of 43200 s, a session last used at 1000 is idle
    // from 44200 on.
    if (now - lastUsed >= IDLE_LIMIT_S) {
        end(token);
        return std::nullopt;
    }
    // A use 59 s after the recorded one is not written, one after 60 s is, so the recorded time
    // may lag by just under a minute. The result is ignored: a failed write leaves the session
    // valid with its older time.
    if (now - lastUsed >= TOUCH_INTERVAL_S) {
        m_database.withDatabase([&](QSqlDatabase &db) {
            QSqlQuery touch(db);
            touch.prepare(QStringLiteral("UPDATE sessions SET last_used = ? WHERE token_hash = ?"));
            touch.addBindValue(now);
            touch.addBindValue(hash);
            return touch.exec();
        });
    }
    return found;
}

void SessionStore::end(const QString &token)
{
    if (!isToken(token))
        return;
    m_database.withDatabase([&](QSqlDatabase &db) {
        QSqlQuery remove(db);
        remove.prepare(QStringLiteral("DELETE FROM sessions WHERE token_hash = ?"));
        remove.addBindValue(hashOf(token));
        return remove.exec();
    });
}

void SessionStore::removeIdle(qint64 now)
{
    m_database.withDatabase([&](QSqlDatabase &db) {
        QSqlQuery remove(db);
        remove.prepare(QStringLiteral("DELETE FROM sessions WHERE last_used <= ?"));
        remove.addBindValue(now - IDLE_LIMIT_S);
        return remove.exec();
    });
}
