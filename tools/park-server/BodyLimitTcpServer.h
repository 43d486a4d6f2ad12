#pragma once

#include <QTcpServer>

class QTcpSocket;

// The listening socket of the HTTP server, with the body size limit enforced before the body is
// buffered: the HTTP server keeps a whole request in memory before it hands it on, so a request
// whose Content-Length is over the limit is taken off it here, answered with status 0 and its
// body read and dropped as it arrives. A connection that sends more than the limit without a
// length (or lies about it) is cut.
class BodyLimitTcpServer : public QTcpServer
{
    Q_OBJECT
public:
    BodyLimitTcpServer(qint64 maxBody, QObject *parent = nullptr);

    // The answer to a refused request: a whole HTTP response that closes the connection.
    static QByteArray refusal(int code, const QByteArray &reason);

protected:
    void incomingConnection(qintptr handle) override;

private:
    void watch(QTcpSocket *socket);
    qint64 m_maxBody;
};
