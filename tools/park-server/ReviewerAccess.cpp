#include "ReviewerAccess.h"

#include "HtmlPages.h"
#include "PageLanguage.h"
#include "PageResponse.h"
#include "ServerClock.h"

#include <QHttpServerRequest>
#include <QTextStream>

#include <sodium.h>

namespace {
constexpr qint64 SIGN_IN_FORM_LIFETIME_S = 60 * 60;

bool sameToken(const QString &a, const QString &b)
{
    const QByteArray x = a.toLatin1();
    const QByteArray y = b.toLatin1();
    return !x.isEmpty() && x.size() == y.size() && sodium_memcmp(x.constData(), y.constData(), size_t(x.size())) == 0;
}

// A name as the log may show it: what a guesser typed could hold anything.
QString logged(const QString &name)
{
    QString out = name.left(64);
    for (QChar &c : out)
        if (!c.isPrint() || c == QLatin1Char(' '))
            c = QLatin1Char('?');
    return out;
}

void log(const QString &line)
{
    QTextStream(stderr) << "park-server: " << line << "\n";
}
} // namespace

ReviewerAccess::ReviewerAccess(ReviewerStore &reviewers, SessionStore &sessions, const RequestCheck &check)
    : m_reviewers(reviewers), m_sessions(sessions), m_check(check)
{
}

QUrlQuery ReviewerAccess::form(const QHttpServerRequest &request)
{
    // A form writes a space as "+"; a "+" of its own arrives as "%2B".
    QString body = QString::fromUtf8(request.body());
    body.replace(QLatin1Char('+'), QStringLiteral("%20"));
    return QUrlQuery(body);
}

QHttpServerResponse ReviewerAccess::wrongHost()
{
    return PageResponse::plain("This server does not answer to that name.", QHttpServerResponse::StatusCode::MisdirectedRequest);
}

std::optional<SessionStore::Session> ReviewerAccess::session(const QHttpServerRequest &request)
{
    const QString token = RequestCheck::cookie(request, SESSION_COOKIE);
    if (token.isEmpty())
        return std::nullopt;
    return m_sessions.find(token);
}

std::optional<SessionStore::Session> ReviewerAccess::sessionForPost(const QHttpServerRequest &request,
                                                                    QHttpServerResponse *refusal)
{
    using Code = QHttpServerResponse::StatusCode;
    if (!m_check.hostAllowed(request)) {
        *refusal = wrongHost();
        return std::nullopt;
    }
    if (!m_check.originAllowed(request)) {
        *refusal = PageResponse::plain("Refused: the request came from another site.", Code::Forbidden);
        return std::nullopt;
    }
    const auto found = session(request);
    if (!found) {
        *refusal = PageResponse::plain("Refused: sign in first.", Code::Forbidden);
        return std::nullopt;
    }
    if (!sameToken(form(request).queryItemValue(QLatin1String(CSRF_FIELD), QUrl::FullyDecoded), found->csrf)) {
        *refusal = PageResponse::plain("Refused: the form's token is missing or wrong; reload the page.", Code::Forbidden);
        return std::nullopt;
    }
    return found;
}

QHttpServerResponse ReviewerAccess::signInForm(const QHttpServerRequest &request, const QString &message,
                                               const QString &name, QHttpServerResponse::StatusCode code)
{
    const QString token = SessionStore::randomToken();
    const PageTexts texts(PageLanguage::of(request));
    QHttpServerResponse response = PageResponse::html(request, HtmlPages::signIn(texts, token, message, name),
                                                      PageResponse::Caching::Private, m_check.secure(), code);
    response.addHeader("Set-Cookie", PageResponse::cookie(SIGN_IN_COOKIE, token, "/vildra/sign-in",
                                                          SIGN_IN_FORM_LIFETIME_S, m_check.secure()));
    return response;
}

QHttpServerResponse ReviewerAccess::signInPage(const QHttpServerRequest &request)
{
    if (!m_check.hostAllowed(request))
        return wrongHost();
    if (session(request))
        return PageResponse::seeOther("/vildra/review");
    return signInForm(request, {}, {}, QHttpServerResponse::StatusCode::Ok);
}

QHttpServerResponse ReviewerAccess::signIn(const QHttpServerRequest &request)
{
    using Code = QHttpServerResponse::StatusCode;
    if (!m_check.hostAllowed(request))
        return wrongHost();
    if (!m_check.originAllowed(request))
        return PageResponse::plain("Refused: the request came from another site.", Code::Forbidden);
    const PageTexts texts(PageLanguage::of(request));
    const QUrlQuery fields = form(request);
    const QString name = fields.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded).trimmed();
    const QString password = fields.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded);
    if (!sameToken(fields.queryItemValue(QLatin1String(CSRF_FIELD), QUrl::FullyDecoded),
                   RequestCheck::cookie(request, SIGN_IN_COOKIE)))
        return signInForm(request, texts.text(PageTexts::FormExpired), name, Code::Forbidden);

    const QString peer = m_check.peer(request);
    const qint64 wait = m_throttle.waitMs(name, peer, ServerClock::nowMs());
    if (wait > 0) {
        const qint64 seconds = (wait + 999) / 1000;
        QHttpServerResponse slowed = signInForm(request, texts.text(PageTexts::TooManyAttempts).arg(seconds), name,
                                                Code::TooManyRequests);
        slowed.setHeader("Retry-After", QByteArray::number(seconds));
        return slowed;
    }
    if (!m_reviewers.verify(name, password)) {
        m_throttle.failed(name, peer, ServerClock::nowMs());
        log(QStringLiteral("sign-in refused for %1 from %2").arg(logged(name), peer));
        return signInForm(request, texts.text(PageTexts::WrongPassword), name, Code::Forbidden);
    }
    m_throttle.succeeded(name, peer);
    const auto created = m_sessions.create(name);
    if (!created)
        return PageResponse::plain("The session could not be stored; try again.", Code::InternalServerError);
    log(QStringLiteral("%1 signed in from %2").arg(logged(name), peer));
    QHttpServerResponse response = PageResponse::seeOther("/vildra/review");
    response.addHeader("Set-Cookie", PageResponse::cookie(SESSION_COOKIE, created->token, "/vildra", -1, m_check.secure()));
    response.addHeader("Set-Cookie", PageResponse::cookie(SIGN_IN_COOKIE, QString(), "/vildra/sign-in", 0, m_check.secure()));
    return response;
}

QHttpServerResponse ReviewerAccess::signOut(const QHttpServerRequest &request)
{
    QHttpServerResponse refusal(QHttpServerResponse::StatusCode::Forbidden);
    if (!sessionForPost(request, &refusal))
        return refusal;
    m_sessions.end(RequestCheck::cookie(request, SESSION_COOKIE));
    QHttpServerResponse response = PageResponse::seeOther("/vildra/sign-in");
    response.addHeader("Set-Cookie", PageResponse::cookie(SESSION_COOKIE, QString(), "/vildra", 0, m_check.secure()));
    return response;
}
