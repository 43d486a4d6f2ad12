#pragma once

#include "lib/util/UploadProtocol.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

#include <optional>

// One HTTP/1.1 connection written by hand, for tests that need to control the bytes on the wire:
// half-sent bodies, several requests on one connection, heads the client library would not send.
class RawHttpConnection
{
public:
    struct Response {
        int status = 0;
        QByteArray head;
        QByteArray body;
        QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
    };

    bool connectTo(quint16 port)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        return m_socket.waitForConnected(5000);
    }

    // Writes the bytes and waits until they have left (or the connection ended).
    bool send(const QByteArray &bytes)
    {
        m_socket.write(bytes);
        while (m_socket.bytesToWrite() > 0 && m_socket.state() == QAbstractSocket::ConnectedState)
            m_socket.waitForBytesWritten(2000);
        return m_socket.state() == QAbstractSocket::ConnectedState;
    }

    // The next whole response (head and Content-Length body), or nothing within the time.
    std::optional<Response> read(int timeoutMs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            const qsizetype end = m_buffer.indexOf("\r\n\r\n");
            if (end >= 0) {
                Response r;
                r.head = m_buffer.left(end);
                r.status = r.head.mid(9, 3).toInt();
                qint64 length = 0;
                for (const QByteArray &line : r.head.split('\n'))
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
                if (m_buffer.size() >= end + 4 + length) {
                    r.body = m_buffer.mid(end + 4, length);
                    m_buffer.remove(0, end + 4 + length);
                    return r;
                }
            }
            if (clock.elapsed() > timeoutMs)
                return std::nullopt;
            if (m_socket.bytesAvailable() == 0 && !m_socket.waitForReadyRead(100)
                && m_socket.state() != QAbstractSocket::ConnectedState && m_socket.bytesAvailable() == 0)
                return std::nullopt;
            m_buffer += m_socket.readAll();
        }
    }

    // Whether the server ends the connection within the time (what it sent is kept for read()).
    bool closedWithin(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            if (m_socket.state() != QAbstractSocket::ConnectedState)
                return true;
            m_socket.waitForReadyRead(50);
            m_buffer += m_socket.readAll();
        }
        return m_socket.state() != QAbstractSocket::ConnectedState;
    }

    bool connected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }

    static QByteArray uploadHead(const QByteArray &query, qint64 length, const QByteArray &extraFields = {})
    {
        return QByteArray("POST ") + UploadProtocol::PATH + '?' + query + " HTTP/1.1\r\n"
               "Host: 127.0.0.1\r\nContent-Type: application/octet-stream\r\n"
               "Content-Length: " + QByteArray::number(length) + "\r\n" + extraFields + "\r\n";
    }

private:
    QTcpSocket m_socket;
    QByteArray m_buffer;
};
