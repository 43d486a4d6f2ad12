#pragma once

#include <QByteArray>
#include <QHttpServer>
#include <QString>

// The baseline: a QHttpServer with nothing of the park server's own. It writes each upload's
// body to a file of its own, synced (as any server that keeps what it acknowledges must), and
// answers the page it was given from memory.
class BareServer
{
public:
    explicit BareServer(const QString &storageDir);
    quint16 listen();

private:
    QHttpServer m_http;
    QString m_dir;
    QByteArray m_page;
    int m_files = 0;
};
