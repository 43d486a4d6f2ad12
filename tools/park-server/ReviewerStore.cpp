#include "ReviewerStore.h"

#include "PictureStore.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <sodium.h>

namespace {
QByteArray hashOf(const QByteArray &password)
{
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, password.constData(), quint64(password.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        return {};
    return QByteArray(hash);
}

// Checked against when the name is unknown: the same work as a real check, never a match.
const QByteArray &standInHash()
{
    static const QByteArray hash = [] {
        QByteArray random(32, '\0');
        randombytes_buf(random.data(), size_t(random.size()));
        return hashOf(random.toBase64());
    }();
    return hash;
}

bool matches(const QByteArray &hash, const QByteArray &password)
{
    return !hash.isEmpty()
           && crypto_pwhash_str_verify(hash.constData(), password.constData(), quint64(password.size())) == 0;
}
} // namespace

ReviewerStore::ReviewerStore(PictureStore &database) : m_database(database)
{
    // Made now, or the first unknown name would take twice as long as the others.
    standInHash();
}

bool ReviewerStore::isName(const QString &name)
{
    static const QRegularExpression form(QStringLiteral("^[\\p{L}\\p{N}._@-]{1,64}$"));
    return form.match(name).hasMatch();
}

QString ReviewerStore::passwordProblem(const QString &password)
{
    if (password.size() < MIN_PASSWORD)
        return QStringLiteral("a password needs at least %1 characters").arg(MIN_PASSWORD);
    if (password.size() > MAX_PASSWORD)
        return QStringLiteral("a password has at most %1 characters").arg(MAX_PASSWORD);
    return {};
}

ReviewerStore::Change ReviewerStore::add(const QString &name, const QString &password)
{
    if (!isName(name) || !passwordProblem(password).isEmpty())
        return Change::Failed;
    const QString hash = QString::fromLatin1(hashOf(password.toUtf8()));
    if (hash.isEmpty())
        return Change::Failed;
    Change change = Change::Failed;
    m_database.withDatabase([&](QSqlDatabase &db) {
        QSqlQuery update(db);
        update.prepare(QStringLiteral("UPDATE reviewers SET password_hash = ? WHERE name = ?"));
        update.addBindValue(hash);
        update.addBindValue(name);
        if (!update.exec())
            return false;
        if (update.numRowsAffected() == 1) {
            change = Change::PasswordChanged;
            return true;
        }
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO reviewers (name, password_hash) VALUES (?, ?)"));
        insert.addBindValue(name);
        insert.addBindValue(hash);
        if (!insert.exec())
            return false;
        change = Change::Added;
        return true;
    });
    return change;
}

ReviewerStore::Change ReviewerStore::remove(const QString &name)
{
    Change change = Change::Failed;
    m_database.withDatabase([&](QSqlDatabase &db) {
        if (!db.transaction())
            return false;
        QSqlQuery sessions(db);
        sessions.prepare(QStringLiteral("DELETE FROM sessions WHERE reviewer = ?"));
        sessions.addBindValue(name);
        QSqlQuery reviewer(db);
        reviewer.prepare(QStringLiteral("DELETE FROM reviewers WHERE name = ?"));
        reviewer.addBindValue(name);
        if (!sessions.exec() || !reviewer.exec()) {
            db.rollback();
            return false;
        }
        const bool found = reviewer.numRowsAffected() == 1;
        if (!db.commit())
            return false;
        change = found ? Change::Removed : Change::NoSuchReviewer;
        return true;
    });
    return change;
}

bool ReviewerStore::verify(const QString &name, const QString &password) const
{
    if (password.size() > MAX_PASSWORD)
        return false;
    const QByteArray given = password.toUtf8();
    QByteArray hash;
    if (isName(name)) {
        m_database.withDatabase([&](QSqlDatabase &db) {
            QSqlQuery select(db);
            select.prepare(QStringLiteral("SELECT password_hash FROM reviewers WHERE name = ?"));
            select.addBindValue(name);
            if (!select.exec())
                return false;
            if (select.next())
                hash = select.value(0).toString().toLatin1();
            return true;
        });
    }
    if (hash.isEmpty()) {
        (void)matches(standInHash(), given);
        return false;
    }
    return matches(hash, given);
}
