/*
 * Holds the addresses and the app id in one object that is filled on first use. Each value starts
 * from the build's default and is then offered the environment's, and the setters can replace it
 * later. The address setters check the text first and store it last, so a refused text leaves the
 * earlier address in force.
 */
#include "Settings.h"

#include "config.h"

#include <QHostAddress>

Settings &Settings::instance()
{
    static Settings settings;
    return settings;
}

Settings::Settings()
{
    setServerUrl(QString::fromUtf8(VILDRA_DEFAULT_SERVER_URL));
    // An empty variable counts as unset. A refused one leaves the build's default, which is why
    // the default is set first.
    if (const QByteArray fromEnv = qgetenv("VILDRA_SERVER_URL"); !fromEnv.isEmpty())
        setServerUrl(QString::fromUtf8(fromEnv));
    m_facebookAppId = QString::fromUtf8(VILDRA_DEFAULT_FACEBOOK_APP_ID);
    // The id is taken as it stands, unlike the addresses, which pass through a checking setter.
    if (const QByteArray fromEnv = qgetenv("VILDRA_FACEBOOK_APP_ID"); !fromEnv.isEmpty())
        m_facebookAppId = QString::fromUtf8(fromEnv);
    setFacebookLoginUrl(QString::fromUtf8(VILDRA_DEFAULT_FACEBOOK_LOGIN_URL));
    if (const QByteArray fromEnv = qgetenv("VILDRA_FACEBOOK_LOGIN_URL"); !fromEnv.isEmpty())
        setFacebookLoginUrl(QString::fromUtf8(fromEnv));
    setFacebookGraphUrl(QString::fromUtf8(VILDRA_DEFAULT_FACEBOOK_GRAPH_URL));
    if (const QByteArray fromEnv = qgetenv("VILDRA_FACEBOOK_GRAPH_URL"); !fromEnv.isEmpty())
        setFacebookGraphUrl(QString::fromUtf8(fromEnv));
}

bool Settings::setSocialUrl(const QString &text, QUrl *into)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool loopback = url.host() == QLatin1String("localhost") || QHostAddress(url.host()).isLoopback();
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment()
        || !(scheme == QLatin1String("https") || (scheme == QLatin1String("http") && loopback)))
        return false;
    *into = url;
    return true;
}

bool Settings::isLoopback(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // A host name such as "park.example.org" is no numeric address and gives a null QHostAddress,
    // so it is not loopback. No name lookup is made.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool Settings::setServerUrl(const QString &text)
{
    QString trimmed = text.trimmed();
    // Added before parsing, since "localhost:8080" on its own would be read with "localhost" as
    // the scheme.
    if (!trimmed.contains(QLatin1String("://")))
        trimmed.prepend(QLatin1String("https://"));
    QUrl url(trimmed, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return false;
    // Plain http carries a visitor's pictures and positions in the clear: to this machine only
    // (the reference server in development and tests).
    if (scheme == QLatin1String("http") && !isLoopback(url.host()))
        return false;
    url.setPath(QString());
    url.setQuery(QString());
    url.setFragment(QString());
    m_serverUrl = url;
    return true;
}
