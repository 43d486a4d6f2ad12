#pragma once

#include "PictureStore.h"

#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <QUrl>

// What the command line asks of the server; parse() fills it or says why it cannot.
struct ServerOptions
{
    static constexpr qint64 DEFAULT_MAX_BODY = 20 * 1024 * 1024;

    QHostAddress listen = QHostAddress::LocalHost;
    quint16 port = 8080;
    QString storageDir;
    // A file path for SQLite, or a postgresql:// address.
    QString database;
    qint64 maxBody = DEFAULT_MAX_BODY;
    static constexpr int DEFAULT_MAX_UPLOADS = 16;
    int maxUploads = DEFAULT_MAX_UPLOADS;
    PictureStore::BytesIn picturesIn = PictureStore::BytesIn::Default;
    // The address the park publishes the server at (scheme, host and port); empty for loopback use.
    QUrl publicUrl;
    // The app's screenshots for software centres, served at /vildra/screenshots/NAME.png; by
    // default share/vildra-park-server/screenshots beside an installed server, none elsewhere.
    QString screenshotsDir;
    // Peers whose X-Forwarded-For is believed for the client's address.
    QList<QHostAddress> trustedProxies;
    // Set when the run only adds or removes a reviewer and ends.
    QString addReviewer;
    QString removeReviewer;

    // False with `error` set when an option is wrong; `helpShown` when --help was given.
    bool parse(const QStringList &arguments, QString *error, bool *helpShown);
};
