/*
 * Puts a watcher on each accepted socket that sees incoming bytes before the HTTP server does. The
 * watcher only peeks at the start of a request, so an acceptable one stays in the socket for the
 * HTTP server to read. An oversized one is consumed here, answered with 413 and dropped until its
 * announced length has passed. A running byte count covers requests whose length could not be
 * judged at the start.
 */
#include "BodyLimitTcpServer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

#include <memory>

namespace {
// Room for the request line and headers on top of the body.
constexpr qint64 HEADER_ALLOWANCE = 64 * 1024;

// One per connection, shared by the two lambdas in watch and freed when the socket's connections
// to them go.
struct ConnectionState {
    // Zero also means that the next bytes begin a new request, which is when the headers are
    // examined.
    qint64 receivedSinceAnswer = 0;
    // Bytes of a refused body still to be read and dropped; -1 while the HTTP server reads.
    qint64 toDrop = -1;
};

// Gives the first Content-Length, whatever its case, or -1 when it is absent or not a number.
// Since -1 never exceeds the limit, such a request is left to the byte count in watch.
qint64 contentLength(const QByteArray &head)
{
    for (const QByteArray &line : head.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length") {
            bool ok = false;
            const qint64 n = line.mid(colon + 1).trimmed().toLongLong(&ok);
            return ok ? n : -1;
        }
    }
    return -1;
}
} // namespace

BodyLimitTcpServer::BodyLimitTcpServer(qint64 maxBody, QObject *parent) : QTcpServer(parent), m_maxBody(maxBody) {}

QByteArray BodyLimitTcpServer::refusal(int code, const QByteArray &reason)
{
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("status"), 0},
                                                      {QStringLiteral("message"), QString::fromLatin1(reason)}})
                                .toJson(QJsonDocument::Compact);
    return "HTTP/1.1 " + QByteArray::number(code) + ' ' + reason + "\r\n"
           "Content-Type: application/json\r\n"
           "Content-Length: " + QByteArray::number(body.size()) + "\r\n"
           "Connection: close\r\n\r\n" + body;
}

void BodyLimitTcpServer::incomingConnection(qintptr handle)
{
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        return;
    }
    // Connected before the HTTP server connects its own reader, so this runs first.
    watch(socket);
    addPendingConnection(socket);
}

void BodyLimitTcpServer::watch(QTcpSocket *socket)
{
    auto state = std::make_shared<ConnectionState>();
    // An answer going out starts the count afresh, so a connection kept open can carry many
    // requests.
    connect(socket, &QTcpSocket::bytesWritten, socket, [state] { state->receivedSinceAnswer = 0; });
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, state] {
        if (state->toDrop >= 0) {
            state->toDrop -= socket->read(socket->bytesAvailable()).size();
            if (state->toDrop <= 0)
                socket->disconnectFromHost();
            return;
        }
        if (state->receivedSinceAnswer == 0) {
            // The start of a request: its headers usually come whole in the first segment.
            const QByteArray peeked = socket->peek(HEADER_ALLOWANCE);
            const int end = peeked.indexOf("\r\n\r\n");
            if (end >= 0 && contentLength(peeked.left(end)) > m_maxBody) {
                const qint64 length = contentLength(peeked.left(end));
                // The 4 skips the blank line after the headers. With end at 300, a length of
                // 1000000 and 1304 bytes available, 1000 body bytes are here and 999000 remain to
                // be dropped.
                const qint64 bodyHere = socket->bytesAvailable() - (end + 4);
                socket->read(socket->bytesAvailable());
                state->toDrop = length - bodyHere;
                // The answer goes out at once, but the socket stays open until the body has been
                // read: closing with unread data can reset the connection and lose the answer.
                socket->write(refusal(413, "Payload Too Large"));
                if (state->toDrop <= 0)
                    socket->disconnectFromHost();
                return;
            }
        }
        // If the headers were not whole at the first peek, they are not examined again, and this
        // count alone holds the request. Going over it cuts the connection without an answer.
        state->receivedSinceAnswer += socket->bytesAvailable();
        if (state->receivedSinceAnswer > m_maxBody + HEADER_ALLOWANCE)
            socket->abort();
    });
}
