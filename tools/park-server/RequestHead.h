#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrlQuery>

// The request line and header fields of one HTTP/1.x request, as read off the connection before
// the HTTP server sees them.
class RequestHead
{
public:
    // The length of the head at the start of `bytes` (the blank line included), or -1 while
    // it has not all arrived.
    static qsizetype lengthIn(const QByteArray &bytes);
    static RequestHead parse(const QByteArray &head);

    bool valid = false;
    QByteArray method;
    QByteArray target; // path and query, as sent
    QByteArray version;
    QList<QPair<QByteArray, QByteArray>> fields; // names in lower case

    QByteArray field(const QByteArray &lowerName) const;
    QByteArray path() const;
    QUrlQuery query() const;
    // The declared body length; 0 when neither a length nor chunked coding is given, -1 for a
    // chunked body, -2 for a length that is not a number.
    qint64 bodyLength() const;
    bool chunked() const;
    // Two lengths, a length beside chunked coding, or a coding other than chunked: the HTTP
    // server might find another end of the body than the guard does, so such a request is refused.
    bool lengthAmbiguous() const;
    bool keepAlive() const;
    bool expectsContinue() const;
};
