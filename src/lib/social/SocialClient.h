#pragma once

#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <functional>

class TokenStore;

// The client of the social service: a sign-in in the system browser (the authorization-code flow
// with a proof key, answered on a loopback address), the access token kept in a TokenStore only,
// and requests to the service's Graph API. Results come back through callbacks; the token is
// never logged, written to a file or handed out.
class SocialClient : public QObject
{
    Q_OBJECT
public:
    struct Config {
        QString appId;
        // Base of the sign-in page ("/dialog/oauth" under it).
        QUrl loginUrl;
        // Base of the Graph API ("/oauth/access_token", "/me" and the posts under it).
        QUrl graphUrl;
        TokenStore *tokenStore = nullptr;
        // Shows an address in the system browser; false when it could not.
        std::function<bool(const QUrl &)> openBrowser;
        // A sign-in that has not come back by then (the visitor closed the browser) has failed.
        int signInTimeoutMs = 5 * 60 * 1000;
        // Longest silence of one Graph request.
        int requestTimeoutMs = 30 * 1000;
    };
    // ok, and on success the user record (with its "first_name").
    using LoginCallback = std::function<void(bool ok, const QVariantMap &user)>;
    using RequestCallback = std::function<void(bool ok, const QJsonObject &answer)>;

    static inline const QString TOKEN_KEY = QStringLiteral("socialAccessToken");
    static inline const QString AUTHORIZE_PATH = QStringLiteral("/dialog/oauth");
    static inline const QString TOKEN_PATH = QStringLiteral("/oauth/access_token");
    static inline const QString USER_PATH = QStringLiteral("/me");

    explicit SocialClient(Config config, QObject *parent = nullptr);
    ~SocialClient() override;

    // Looks for a sign-in kept on this device and checks it with the service; success reports
    // the user record. Without an application id, a store or a kept token: failure.
    void init(LoginCallback done);
    // Signs in through the system browser asking for the permissions; success keeps the token.
    // Each call is a sign-in of its own.
    void login(const QStringList &permissions, LoginCallback done);
    // One Graph API request with the signed-in token; parameters go in the query of a GET and
    // as a form body otherwise. Without a sign-in: failure.
    void api(const QString &path, const QByteArray &method, const QVariantMap &parameters, RequestCallback done);

    bool hasToken() const { return !m_token.isEmpty(); }

private:
    class SignIn;
    void fetchUser(const QString &token, LoginCallback done);
    void send(const QString &token, const QString &path, const QByteArray &method, const QVariantMap &parameters,
              RequestCallback done);

    Config m_config;
    QNetworkAccessManager m_network;
    QString m_token;
    // Gone before the network they use.
    QList<QPointer<QObject>> m_signIns;
};
