/*
 * Drives a fixed set of loopback connections from one event loop until `total` requests are
 * answered or failed. Each client cycles through open, sendNext and the readyRead handler, which
 * parses an answer and sends the next request. They share one request counter and one Result; no
 * locking is needed, as every handler runs in the calling thread.
 */
#include "HttpLoad.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

double HttpLoad::Result::medianMs() const
{
    if (latencyMs.isEmpty())
        return 0;
    QList<double> sorted = latencyMs;
    std::sort(sorted.begin(), sorted.end());
    // An even count gives the upper of the two middle values: 1, 2, 3, 4 yields 3.
    return sorted[sorted.size() / 2];
}

double HttpLoad::Result::slowestMs() const
{
    return latencyMs.isEmpty() ? 0 : *std::max_element(latencyMs.begin(), latencyMs.end());
}

namespace {
struct Client {
    std::unique_ptr<QTcpSocket> socket;
    QByteArray buffer;
    QElapsedTimer sent;
    bool busy = false;
};
} // namespace

HttpLoad::Result HttpLoad::run(quint16 port, int connections, int total, const std::function<QByteArray(int)> &request,
                               const QByteArray &expect)
{
    Result result;
    int next = 0;
    QEventLoop loop;
    std::vector<std::unique_ptr<Client>> clients;
    QElapsedTimer clock;
    clock.start();

    std::function<void(Client &)> sendNext;
    std::function<void(Client &)> open = [&](Client &c) {
        if (c.socket)
            c.socket.release()->deleteLater();
        c.socket = std::make_unique<QTcpSocket>();
        c.buffer.clear();
        QTcpSocket *s = c.socket.get();
        QObject::connect(s, &QTcpSocket::connected, s, [&c, &sendNext] { sendNext(c); });
        QObject::connect(s, &QTcpSocket::readyRead, s, [&, s, cp = &c] {
            Client &client = *cp;
            client.buffer += s->readAll();
            for (;;) {
                const qsizetype end = client.buffer.indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                qint64 length = 0;
                bool closes = false;
                for (const QByteArray &line : client.buffer.left(end).split('\n')) {
                    // Header names may come in any case. Splitting at '\n' leaves a '\r' on each
                    // line, which trimmed() removes before the number is parsed.
                    const QByteArray lower = line.toLower();
                    if (lower.startsWith("content-length:"))
                        length = lower.mid(15).trimmed().toLongLong();
                    if (lower.startsWith("connection:") && lower.contains("close"))
                        closes = true;
                }
                // The 4 is the blank line's "\r\n\r\n": headers ending at 100 with a length of 20
                // need 124 bytes. Until then the buffer waits for the next readyRead.
                if (client.buffer.size() < end + 4 + length)
                    return;
                const bool ok = client.buffer.startsWith("HTTP/1.1 200")
                                && (expect.isEmpty() || client.buffer.mid(end + 4, length).contains(expect));
                client.buffer.remove(0, end + 4 + length);
                client.busy = false;
                ++(ok ? result.answered : result.failed);
                result.latencyMs.append(client.sent.nsecsElapsed() / 1e6);
                if (result.answered + result.failed == total) {
                    loop.quit();
                    return;
                }
                if (closes) {
                    // open() replaces the socket whose handler is running now, so it is put off to
                    // the next turn of the loop.
                    QTimer::singleShot(0, &loop, [&open, cp] { open(*cp); });
                    return;
                }
                sendNext(client);
            }
        });
        QObject::connect(s, &QTcpSocket::disconnected, s, [&, cp = &c] {
            // A close counts as a failure only while an answer is due, and adds no latency sample.
            if (cp->busy) {
                cp->busy = false;
                ++result.failed;
                if (result.answered + result.failed == total)
                    loop.quit();
            }
        });
        s->connectToHost(QHostAddress::LocalHost, port);
    };
    sendNext = [&](Client &c) {
        if (next >= total)
            return;
        c.busy = true;
        c.sent.start();
        c.socket->write(request(next++));
    };
    for (int i = 0; i < connections; ++i) {
        // The handlers keep references to a Client, so each has its own allocation and stays put
        // when the vector grows.
        clients.push_back(std::make_unique<Client>());
        open(*clients.back());
    }
    // A cap of ten minutes; the result may then hold fewer than `total` outcomes.
    QTimer::singleShot(600000, &loop, &QEventLoop::quit);
    loop.exec();
    result.seconds = clock.nsecsElapsed() / 1e9;
    return result;
}
