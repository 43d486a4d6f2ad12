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

private:
    Settings();
    static bool isLoopback(const QString &host);
    QUrl m_serverUrl;
    QString m_facebookAppId;
};
