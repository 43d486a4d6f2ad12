#pragma once

#include <QString>
#include <QUrl>

// Settings of the build (config.h), which the environment and the command line may override.
// Nothing here is secret; none of it is logged.
class Settings
{
public:
    static Settings &instance();

    QUrl serverUrl() const { return m_serverUrl; }
    // Accepts a bare host ("park.example.org") as https; rejects anything but http(s), and
    // plain http to anything but loopback.
    bool setServerUrl(const QString &text);

    QString facebookAppId() const { return m_facebookAppId; }
    void setFacebookAppId(const QString &id) { m_facebookAppId = id; }

    // The social service's sign-in page and Graph API: https, or http to this machine only (the
    // tests' fake); anything else is refused and the address stays as it was.
    QUrl facebookLoginUrl() const { return m_facebookLoginUrl; }
    bool setFacebookLoginUrl(const QString &text) { return setSocialUrl(text, &m_facebookLoginUrl); }
    QUrl facebookGraphUrl() const { return m_facebookGraphUrl; }
    bool setFacebookGraphUrl(const QString &text) { return setSocialUrl(text, &m_facebookGraphUrl); }

private:
    Settings();
    static bool isLoopback(const QString &host);
    static bool setSocialUrl(const QString &text, QUrl *into);
    QUrl m_serverUrl;
    QString m_facebookAppId;
    QUrl m_facebookLoginUrl;
    QUrl m_facebookGraphUrl;
};
