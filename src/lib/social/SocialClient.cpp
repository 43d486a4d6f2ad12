/*
 * Signs a user in through the system browser and sends Graph requests with the resulting access
 * token. A token comes either from the store, through init(), or from a SignIn object made by
 * login(); both paths check it with fetchUser() before it becomes m_token, which api() needs.
 * fetchUser() and api() share send(), which reduces a reply to a flag and a JSON object. The OAuth
 * flow makes its token request on the same network manager, so sign-ins must be gone before that
 * manager is.
 */
#include "SocialClient.h"

#include "TokenStore.h"
#include "lib/util/TimeScale.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QOAuth2AuthorizationCodeFlow>
#include <QOAuthHttpServerReplyHandler>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrlQuery>

namespace {
// Appends instead of resolving, because resolving a path with a leading slash would drop the
// base's own path: base path "/v2/" and "/me" give "/v2/me". The path must bring its slash, since
// "/v2" and "me" would give "/v2me".
QUrl under(const QUrl &base, const QString &path)
{
    QUrl url = base;
    QString joined = base.path();
    if (joined.endsWith(QLatin1Char('/')))
        joined.chop(1);
    url.setPath(joined + path);
    return url;
}

// Fills 32 bytes as eight 32-bit words from the system's generator. Unpadded base64url turns them
// into 43 characters, the shortest proof key the standard allows, so fewer bytes would not do.
QByteArray randomKey()
{
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// Values are percent-encoded first because QUrlQuery leaves a plus sign alone and a form reader
// takes it for a space: "1+1" has to travel as "1%2B1". Keys go in as they are.
QUrlQuery formOf(const QVariantMap &parameters)
{
    QUrlQuery query;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        query.addQueryItem(it.key(), QString::fromUtf8(QUrl::toPercentEncoding(it.value().toString())));
    return query;
}
} // namespace

// One sign-in: its own loopback listener, flow and time limit; it reports once and then goes.
class SocialClient::SignIn : public QObject
{
public:
    SignIn(SocialClient *client, const QStringList &permissions, LoginCallback done)
        : QObject(client), m_done(std::move(done)), m_verifier(randomKey())
    {
        const Config &config = client->m_config;
        // Port 0 lets the system pick a free port. The handler tries to listen as soon as it is
        // constructed, which is why start() only has to ask whether that worked.
        m_handler = new QOAuthHttpServerReplyHandler(QHostAddress::LocalHost, 0, this);
        m_flow.setReplyHandler(m_handler);
        m_flow.setNetworkAccessManager(&client->m_network);
        m_flow.setClientIdentifier(config.appId);
        m_flow.setAuthorizationUrl(under(config.loginUrl, AUTHORIZE_PATH));
        m_flow.setAccessTokenUrl(under(config.graphUrl, TOKEN_PATH));
        m_flow.setScope(permissions.join(QLatin1Char(',')));
        // The proof key stands in for a client secret, which an app cannot keep.
        const QByteArray challenge = QCryptographicHash::hash(m_verifier, QCryptographicHash::Sha256)
                                         .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
        // The browser's address carries only the hash, and the key itself follows with the token
        // request. The service can then tell that both steps come from the same sign-in, while
        // whoever sees the address learns nothing usable.
        m_flow.setModifyParametersFunction(
            [this, challenge](QAbstractOAuth::Stage stage, QMultiMap<QString, QVariant> *p) {
                if (stage == QAbstractOAuth::Stage::RequestingAuthorization) {
                    p->insert(QStringLiteral("code_challenge"), QString::fromLatin1(challenge));
                    p->insert(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
                } else if (stage == QAbstractOAuth::Stage::RequestingAccessToken) {
                    p->insert(QStringLiteral("code_verifier"), QString::fromLatin1(m_verifier));
                }
            });
        connect(&m_flow, &QAbstractOAuth::authorizeWithBrowser, this, [this, config](const QUrl &url) {
            if (!config.openBrowser || !config.openBrowser(url))
                finish(QString());
        });
        connect(&m_flow, &QAbstractOAuth::granted, this, [this] { finish(m_flow.token()); });
        connect(&m_flow, &QAbstractOAuth2::error, this, [this] { finish(QString()); });
        connect(&m_flow, &QAbstractOAuth::requestFailed, this, [this] { finish(QString()); });
        connect(&m_flow, &QAbstractOAuth::statusChanged, this, [this](QAbstractOAuth::Status status) {
            // Back to the start after the code came: the token request was refused.
            if (status == QAbstractOAuth::Status::NotAuthenticated && m_codeReceived)
                finish(QString());
            if (status == QAbstractOAuth::Status::TemporaryCredentialsReceived)
                m_codeReceived = true;
        });
        // The flow reports a refused or unreadable token answer to no one: look at it here, once
        // the flow has had its turn with it.
        const QUrl tokenUrl = m_flow.accessTokenUrl();
        connect(&client->m_network, &QNetworkAccessManager::finished, this, [this, tokenUrl](QNetworkReply *reply) {
            if (reply->url() != tokenUrl)
                return;
            QTimer::singleShot(0, this, [this] {
                if (m_flow.status() != QAbstractOAuth::Status::Granted)
                    finish(QString());
            });
        });
        m_timeout.setSingleShot(true);
        connect(&m_timeout, &QTimer::timeout, this, [this] { finish(QString()); });
        // Limits the browser part and the token exchange only: finish() stops it, and the user
        // request after that falls under the network's own transfer timeout.
        m_timeout.start(TimeScale::ms(config.signInTimeoutMs));
    }

    void start()
    {
        // Without a listener the browser's answer could not arrive, so the flow is not begun. The
        // failure waits for the event loop, so that on this branch the callback does not run
        // inside login().
        if (!m_handler->isListening())
            QTimer::singleShot(0, this, [this] { finish(QString()); });
        else
            m_flow.grant();
    }

private:
    // Every outcome ends here, and the first one wins: a timeout or error signal after a grant
    // finds m_finished set and does nothing. An empty token means failure.
    void finish(const QString &token)
    {
        if (m_finished)
            return;
        m_finished = true;
        m_timeout.stop();
        m_handler->close();
        auto *client = static_cast<SocialClient *>(parent());
        // The callback is moved out because this object may be deleted before the user record
        // arrives. The lambda below therefore captures the client and not the sign-in.
        LoginCallback done = std::move(m_done);
        // Not a plain delete: this can run inside a signal of m_flow or m_timeout, which are
        // members of this object.
        deleteLater();
        if (token.isEmpty()) {
            done(false, {});
            return;
        }
        client->fetchUser(token, [client, token, done](bool ok, const QVariantMap &user) {
            if (ok) {
                // The token is adopted only once the service has answered with a user record. It
                // is set before the callback runs, so hasToken() is already true there; without a
                // store it lasts for this run only.
                client->m_token = token;
                if (client->m_config.tokenStore)
                    client->m_config.tokenStore->write(TOKEN_KEY, token);
            }
            done(ok, user);
        });
    }

    LoginCallback m_done;
    QByteArray m_verifier;
    QOAuth2AuthorizationCodeFlow m_flow;
    QOAuthHttpServerReplyHandler *m_handler = nullptr;
    QTimer m_timeout;
    // Tells a refused token request from a flow that has not got anywhere yet, as both have the
    // status NotAuthenticated.
    bool m_codeReceived = false;
    bool m_finished = false;
};

SocialClient::SocialClient(Config config, QObject *parent) : QObject(parent), m_config(std::move(config))
{
    m_network.setTransferTimeout(m_config.requestTimeoutMs);
    // Redirects are followed, but not from https to http.
    m_network.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

SocialClient::~SocialClient()
{
    // Left to QObject's child cleanup, the sign-ins would be deleted only after m_network and the
    // other fields. Finished ones are null here, and deleting null does nothing. Callbacks of
    // sign-ins cut off this way are not run.
    for (const QPointer<QObject> &signIn : std::as_const(m_signIns))
        delete signIn.data();
    // Requests still under way end with the network, after this object's fields: none of them
    // may report to it then.
    for (QNetworkReply *reply : m_network.findChildren<QNetworkReply *>())
        disconnect(reply, nullptr, this, nullptr);
}

void SocialClient::init(LoginCallback done)
{
    if (m_config.appId.isEmpty() || !m_config.tokenStore) {
        QTimer::singleShot(0, this, [done] { done(false, {}); });
        return;
    }
    // The store is a separate object and may answer after this client is gone; the callback is
    // then dropped.
    QPointer<SocialClient> self(this);
    m_config.tokenStore->read(TOKEN_KEY, [self, done](const QString &token) {
        if (!self)
            return;
        if (token.isEmpty()) {
            done(false, {});
            return;
        }
        // A failed check leaves the kept token in the store, so a start without a connection does
        // not cost the user the sign-in.
        self->fetchUser(token, [self, token, done](bool ok, const QVariantMap &user) {
            if (self && ok)
                self->m_token = token;
            done(ok, user);
        });
    });
}

void SocialClient::login(const QStringList &permissions, LoginCallback done)
{
    auto *signIn = new SignIn(this, permissions, std::move(done));
    // Finished sign-ins delete themselves and leave null pointers behind; sweeping them here keeps
    // the list from growing.
    m_signIns.removeAll(nullptr);
    m_signIns.append(signIn);
    signIn->start();
}

void SocialClient::api(const QString &path, const QByteArray &method, const QVariantMap &parameters,
                       RequestCallback done)
{
    if (m_token.isEmpty()) {
        QTimer::singleShot(0, this, [done] { done(false, {}); });
        return;
    }
    send(m_token, path, method, parameters, std::move(done));
}

void SocialClient::fetchUser(const QString &token, LoginCallback done)
{
    send(token, USER_PATH, "GET", {{QStringLiteral("fields"), QStringLiteral("first_name")}},
         [done](bool ok, const QJsonObject &answer) {
             const QVariantMap user = answer.toVariantMap();
             // An answer that is valid JSON but holds no members, such as {} or an array, reaches
             // this point as ok with an empty map and is turned into a failure.
             done(ok && !user.isEmpty(), ok ? user : QVariantMap());
         });
}

void SocialClient::send(const QString &token, const QString &path, const QByteArray &method,
                        const QVariantMap &parameters, RequestCallback done)
{
    QUrl url = under(m_config.graphUrl, path);
    const bool get = method == "GET";
    if (get)
        url.setQuery(formOf(parameters));
    QNetworkRequest request(url);
    // The token travels in a header, never in an address that could end up in a log.
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    QByteArray body;
    if (!get) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        body = formOf(parameters).toString(QUrl::FullyEncoded).toUtf8();
    }
    QNetworkReply *reply = m_network.sendCustomRequest(request, method, body);
    // Success, network error and timeout all end in this one signal, so the callback runs once for
    // each request. With the client as context it does not run after the client is gone.
    connect(reply, &QNetworkReply::finished, this, [reply, done] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(reply->readAll(), &error);
        const QJsonObject answer = document.object();
        // The status is 0 when no HTTP answer came, which fails the range check. An empty body
        // fails as a parse error even with status 204, and an "error" member fails the request
        // even with status 200.
        const bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300
            && error.error == QJsonParseError::NoError && !answer.contains(QLatin1String("error"));
        done(ok, ok ? answer : QJsonObject());
    });
}
