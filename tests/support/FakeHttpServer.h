#pragma once

#include "lib/util/UploadProtocol.h"

#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <memory>

#include <sys/socket.h>

// A loopback HTTP server for tests that need answers the reference server never gives: a fixed
// reply to every request, none at all (it takes the request and then stays silent), or an
// answer that misbehaves once the request is in: a reset, a trickle, endless data or endless
// headers. It keeps each request's bytes as they came.
class FakeHttpServer : public QTcpServer
{
public:
    struct Request {
        QByteArray head; // request line and headers
        QByteArray body;
    };

    FakeHttpServer() { listen(QHostAddress::LocalHost, 0); }

    // The reply body, sent as 200 application/json; silent() never answers.
    void answer(const QByteArray &body, int code = 200, const QByteArray &type = "application/json")
    {
        m_silent = false;
        m_body = body;
        m_code = code;
        m_type = type;
    }
    void silent() { m_silent = true; }

    enum class Misbehaviour { None, Reset, Trickle, EndlessBody, EndlessHeaders };
    // After each request: drop the connection with a reset; answer 200 and then one byte of the
    // body every `intervalMs`; answer a body that never ends, as fast as the client reads; or
    // send header lines for ever.
    void misbehave(Misbehaviour how, int intervalMs = 100)
    {
        m_silent = false;
        m_misbehaviour = how;
        m_interval = intervalMs;
    }
    // Bytes of answers written so far (what the client took in, at most).
    qint64 bytesSent() const { return m_sent; }

    QUrl url(const QString &path = QLatin1String(UploadProtocol::PATH)) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path));
    }
    const QList<Request> &requests() const { return m_requests; }
    // Bytes of all connections, requests and what came after them.
    qint64 bytesReceived() const { return m_bytes; }
    int openConnections() const { return m_open; }

protected:
    void incomingConnection(qintptr handle) override
    {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(handle);
        ++m_open;
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            --m_open;
            socket->deleteLater();
        });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            const QByteArray bytes = socket->readAll();
            m_bytes += bytes.size();
            buffer->append(bytes);
            const int end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = buffer->left(end);
            qint64 length = 0;
            for (const QByteArray &line : head.split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            if (buffer->size() - end - 4 < length)
                return;
            m_requests.append({head, buffer->mid(end + 4, length)});
            buffer->remove(0, int(end + 4 + length));
            if (m_silent)
                return;
            if (m_misbehaviour != Misbehaviour::None) {
                startMisbehaving(socket);
                return;
            }
            socket->write("HTTP/1.1 " + QByteArray::number(m_code) + " X\r\nContent-Type: " + m_type
                          + "\r\nContent-Length: " + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
        });
    }

private:
    void startMisbehaving(QTcpSocket *socket)
    {
        switch (m_misbehaviour) {
        case Misbehaviour::Reset: {
            // No lingering: the close is a reset, not an orderly end.
            const linger hard{1, 0};
            ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
            socket->abort();
            return;
        }
        case Misbehaviour::Trickle: {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2000\r\n\r\n");
            auto *timer = new QTimer(socket);
            connect(timer, &QTimer::timeout, socket, [this, socket] { m_sent += socket->write(" "); });
            timer->start(m_interval);
            return;
        }
        case Misbehaviour::EndlessBody: {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n{\"status\":1,\"pad\":\"");
            const QByteArray chunk(64 * 1024, 'x');
            const auto more = [this, socket, chunk] {
                while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * chunk.size())
                    m_sent += socket->write(chunk);
            };
            connect(socket, &QTcpSocket::bytesWritten, socket, more);
            more();
            return;
        }
        case Misbehaviour::EndlessHeaders: {
            socket->write("HTTP/1.1 200 OK\r\n");
            const auto more = [this, socket] {
                while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 64 * 1024)
                    m_sent += socket->write("X-Filler-" + QByteArray::number(m_sent) + ": y\r\n");
            };
            connect(socket, &QTcpSocket::bytesWritten, socket, more);
            more();
            return;
        }
        case Misbehaviour::None:
            return;
        }
    }

    QList<Request> m_requests;
    Misbehaviour m_misbehaviour = Misbehaviour::None;
    int m_interval = 100;
    qint64 m_sent = 0;
    QByteArray m_body = "{\"status\":1}";
    QByteArray m_type = "application/json";
    int m_code = 200;
    bool m_silent = false;
    qint64 m_bytes = 0;
    int m_open = 0;
};
