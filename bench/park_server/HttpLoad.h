#pragma once

#include <QByteArray>
#include <QList>

#include <functional>

// Clients that keep a number of HTTP/1.1 connections busy at once: each sends its next request
// as soon as its last one is answered (kept alive, connecting again when the server closes).
class HttpLoad
{
public:
    struct Result {
        int answered = 0;
        int failed = 0;
        double seconds = 0;
        QList<double> latencyMs;
        double perSecond() const { return seconds > 0 ? answered / seconds : 0; }
        double medianMs() const;
        double slowestMs() const;
    };

    // `total` requests, request(i) the bytes of the i-th; an answer counts when it is 200 and
    // its body holds `expect` (empty: any body).
    static Result run(quint16 port, int connections, int total, const std::function<QByteArray(int)> &request,
                      const QByteArray &expect);
};
