#pragma once

#include "PictureStore.h"

#include <QHostAddress>
#include <QString>
#include <QStringList>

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

    // False with `error` set when an option is wrong; `helpShown` when --help was given.
    bool parse(const QStringList &arguments, QString *error, bool *helpShown);
};
