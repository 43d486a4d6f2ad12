#pragma once

#include <QString>

#include <optional>

class PictureStore;

// Signed-in reviewers: each session a random 256-bit token that only the reviewer's browser
// holds (its cookie); the table `sessions` keeps its SHA-256 hash, the reviewer, the session's
// CSRF token and when it was last used. A session ends at sign-out, when its reviewer is
// removed, or after IDLE_LIMIT_S without use. Kept in the database, so every server sharing
// it knows every session.
class SessionStore
{
public:
    static constexpr qint64 IDLE_LIMIT_S = 12 * 60 * 60;

    struct Session {
        QString reviewer;
        // The browser's cookie value; known only right after create().
        QString token;
        QString csrf;
    };

    explicit SessionStore(PictureStore &database);

    std::optional<Session> create(const QString &reviewer);
    // The live session of this cookie value, marked as used now; none for an unknown, ended or
    // idle one (an idle one is removed).
    std::optional<Session> find(const QString &token);
    void end(const QString &token);

    // 256 random bits as 43 URL-safe characters.
    static QString randomToken();

private:
    void removeIdle(qint64 now);

    PictureStore &m_database;
};
