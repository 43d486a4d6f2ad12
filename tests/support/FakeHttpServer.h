#pragma once

#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <memory>

// A loopback HTTP server for tests that need answers the reference server never gives: a fixed
// reply to every request, or none at all (it takes the request and then stays silent). It keeps
// each request's bytes as they came.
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

    QUrl url(const QString &path = QStringLiteral("/vildra/api/gateway/photo/addPhotoRaw")) const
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
            socket->write("HTTP/1.1 " + QByteArray::number(m_code) + " X\r\nContent-Type: " + m_type
                          + "\r\nContent-Length: " + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
        });
    }

private:
    QList<Request> m_requests;
    QByteArray m_body = "{\"status\":1}";
    QByteArray m_type = "application/json";
    int m_code = 200;
    bool m_silent = false;
    qint64 m_bytes = 0;
    int m_open = 0;
};
