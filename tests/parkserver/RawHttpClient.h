/*
 * Sends one hand-built HTTP request over a new TCP socket and parses the reply into a status, a
 * header list and a body. The client object holds just the port and the source address, so a
 * cookie from one reply reaches the next request only if the caller passes it on. When binding or
 * connecting fails, request() returns a default Response, and the caller sees status 0. Callers
 * read cookies from the parsed headers through the Response helpers.
 */
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QTcpSocket>

// One HTTP/1.1 exchange over a plain socket, every header as given: what a browser, a tool or
// an attacker's page would send, from any loopback address (127.0.0.0/8 are all this machine).
class RawHttpClient
{
public:
    struct Response {
        int status = 0;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;

        // Names match without regard to case and the first match wins. An absent header and one
        // with an empty value both come back empty.
        QByteArray header(const QByteArray &name) const
        {
            for (const auto &h : headers)
                if (h.first.compare(name, Qt::CaseInsensitive) == 0)
                    return h.second;
            return {};
        }
        QList<QByteArray> setCookies() const
        {
            QList<QByteArray> lines;
            for (const auto &h : headers)
                if (h.first.compare("Set-Cookie", Qt::CaseInsensitive) == 0)
                    lines.append(h.second);
            return lines;
        }
        // The whole Set-Cookie line for this cookie name, or empty.
        QByteArray setCookie(const QByteArray &name) const
        {
            for (const QByteArray &line : setCookies())
                if (line.startsWith(name + '='))
                    return line;
            return {};
        }
        // For "id=abc; Path=/x" and the name "id", mid(3) leaves "abc; Path=/x" and the part
        // before the first ';' is "abc". With no such cookie, split() on an empty array still
        // gives one empty item, so first() has something to return.
        QByteArray cookieValue(const QByteArray &name) const { return setCookie(name).mid(name.size() + 1).split(';').first(); }
    };

    explicit RawHttpClient(quint16 port, const QHostAddress &from = QHostAddress::LocalHost) : m_port(port), m_from(from) {}

    // `headers` are sent as they are; Host defaults to 127.0.0.1:PORT unless one is given
    // (an empty value sends none).
    Response request(const QByteArray &method, const QByteArray &target, const QList<QPair<QByteArray, QByteArray>> &headers = {},
                     const QByteArray &body = {}) const
    {
        QTcpSocket socket;
        // Binding before connecting sets the peer address that the server sees; the system picks
        // the source port.
        if (!socket.bind(m_from))
            return {};
        socket.connectToHost(QHostAddress::LocalHost, m_port);
        if (!socket.waitForConnected(5000))
            return {};
        QByteArray out = method + ' ' + target + " HTTP/1.1\r\n";
        bool hostGiven = false;
        for (const auto &h : headers) {
            if (h.first.compare("Host", Qt::CaseInsensitive) == 0) {
                hostGiven = true;
                if (h.second.isEmpty())
                    continue;
            }
            out += h.first + ": " + h.second + "\r\n";
        }
        if (!hostGiven)
            out += "Host: 127.0.0.1:" + QByteArray::number(m_port) + "\r\n";
        // A POST with an empty body still states "Content-Length: 0", so the server need not guess
        // whether a body follows.
        if (!body.isEmpty() || method == "POST")
            out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        out += "Connection: close\r\n\r\n" + body;
        socket.write(out);

        QByteArray in;
        Response response;
        qint64 bodyStart = -1;
        qint64 length = -1;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30000) {
            if (bodyStart >= 0 && length >= 0 && in.size() >= bodyStart + length)
                break;
            // The short wait lets the loop recheck its 30 second limit. A closed connection ends
            // it only once no received bytes are left to read.
            if (!socket.waitForReadyRead(200) && socket.state() != QAbstractSocket::ConnectedState && !socket.bytesAvailable())
                break;
            in += socket.readAll();
            if (bodyStart < 0 && in.contains("\r\n\r\n")) {
                bodyStart = in.indexOf("\r\n\r\n") + 4;
                const QList<QByteArray> lines = in.left(bodyStart - 4).split('\n');
                response.status = lines.first().split(' ').value(1).toInt();
                for (int i = 1; i < lines.size(); ++i) {
                    const int colon = lines.at(i).indexOf(':');
                    if (colon > 0)
                        response.headers.append({lines.at(i).left(colon).trimmed(), lines.at(i).mid(colon + 1).trimmed()});
                }
                bool ok = false;
                // A missing or unreadable length becomes -1, and the body is then whatever arrives
                // until the connection closes.
                length = response.header("Content-Length").toLongLong(&ok);
                if (!ok)
                    length = -1;
            }
        }
        if (bodyStart >= 0)
            response.body = length >= 0 ? in.mid(bodyStart, length) : in.mid(bodyStart);
        return response;
    }

private:
    quint16 m_port;
    QHostAddress m_from;
};
