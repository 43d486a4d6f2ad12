#pragma once

#include "RequestCheck.h"
#include "ReviewerStore.h"
#include "SessionStore.h"
#include "SignInThrottle.h"

#include <QHttpServerResponse>
#include <QUrlQuery>

#include <optional>

class QHttpServerRequest;

// Signing reviewers in and out, and telling whether a request comes from a signed-in one.
// The session cookie holds the token, HttpOnly and SameSite=Strict (Secure with an https public
// address); every form carries a CSRF token that every POST must return. The sign-in form's
// own token, before there is a session, is checked against a short-lived cookie of its own.
class ReviewerAccess
{
public:
    static constexpr const char *SESSION_COOKIE = "vildra_session";
    static constexpr const char *SIGN_IN_COOKIE = "vildra_signin";
    static constexpr const char *CSRF_FIELD = "csrf";

    ReviewerAccess(ReviewerStore &reviewers, SessionStore &sessions, const RequestCheck &check);

    const RequestCheck &check() const { return m_check; }

    // The session of a signed-in reviewer, or none. The Host is checked by the caller.
    std::optional<SessionStore::Session> session(const QHttpServerRequest &request);
    // For a POST: the session when the Host, the Origin and the form's CSRF token are all
    // right; otherwise none, and `refusal` says why.
    std::optional<SessionStore::Session> sessionForPost(const QHttpServerRequest &request, QHttpServerResponse *refusal);

    QHttpServerResponse signInPage(const QHttpServerRequest &request);
    QHttpServerResponse signIn(const QHttpServerRequest &request);
    QHttpServerResponse signOut(const QHttpServerRequest &request);

    // An application/x-www-form-urlencoded body.
    static QUrlQuery form(const QHttpServerRequest &request);
    static QHttpServerResponse wrongHost();

private:
    QHttpServerResponse signInForm(const QHttpServerRequest &request, const QString &message, const QString &name,
                                   QHttpServerResponse::StatusCode code);

    ReviewerStore &m_reviewers;
    SessionStore &m_sessions;
    const RequestCheck &m_check;
    SignInThrottle m_throttle;
};
