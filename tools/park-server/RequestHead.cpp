/*
 * Splits the head of an HTTP/1 request into its request line and fields, and answers questions
 * about its body and connection. lengthIn() tells where the head ends, parse() takes it apart, and
 * the other methods read the result. lengthAmbiguous() counts repeated fields, which field(), and
 * so bodyLength(), does not notice.
 */
#include "RequestHead.h"

#include <QUrl>

qsizetype RequestHead::lengthIn(const QByteArray &bytes)
{
    // For "GET / HTTP/1.1" and a blank line the match is at 14, so the head is 18 bytes long.
    const qsizetype end = bytes.indexOf("\r\n\r\n");
    return end < 0 ? -1 : end + 4;
}

RequestHead RequestHead::parse(const QByteArray &head)
{
    RequestHead out;
    const QList<QByteArray> lines = head.split('\n');
    if (lines.isEmpty())
        return out;
    const QList<QByteArray> request = lines.first().trimmed().split(' ');
    // Two spaces in a row make an extra empty part and fail the count.
    if (request.size() != 3 || request[0].isEmpty() || !request[1].startsWith('/') || !request[2].startsWith("HTTP/1."))
        return out;
    out.method = request[0];
    out.target = request[1];
    out.version = request[2];
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return out;
        out.fields.append({line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
    }
    // Set last, so a malformed line returns without it, though earlier fields are already filled
    // in.
    out.valid = true;
    return out;
}

// The first match wins. parse() stored the names in lower case, so the argument must be too.
QByteArray RequestHead::field(const QByteArray &lowerName) const
{
    for (const auto &f : fields)
        if (f.first == lowerName)
            return f.second;
    return {};
}

QByteArray RequestHead::path() const
{
    const qsizetype q = target.indexOf('?');
    return q < 0 ? target : target.left(q);
}

QUrlQuery RequestHead::query() const
{
    const qsizetype q = target.indexOf('?');
    return q < 0 ? QUrlQuery() : QUrlQuery(QString::fromLatin1(target.mid(q + 1)));
}

bool RequestHead::chunked() const
{
    return field("transfer-encoding").toLower().contains("chunked");
}

bool RequestHead::lengthAmbiguous() const
{
    int lengths = 0;
    int codings = 0;
    for (const auto &f : fields) {
        lengths += f.first == "content-length";
        codings += f.first == "transfer-encoding";
    }
    if (codings == 0)
        return lengths > 1;
    // "gzip, chunked" has a clear end; "chunked, gzip" has none, and a length beside a coding
    // gives two answers.
    return lengths > 0 || codings > 1 || !field("transfer-encoding").toLower().trimmed().endsWith("chunked");
}

// -1 means chunked, 0 no length given, and -2 a length that is negative, not a number or too big
// for qint64.
qint64 RequestHead::bodyLength() const
{
    if (chunked())
        return -1;
    const QByteArray length = field("content-length");
    if (length.isEmpty())
        return 0;
    bool ok = false;
    const qint64 n = length.toLongLong(&ok);
    return ok && n >= 0 ? n : -2;
}

bool RequestHead::keepAlive() const
{
    const QByteArray connection = field("connection").toLower();
    // HTTP/1.0 closes unless asked to stay open; otherwise the connection stays unless asked to
    // close.
    if (version == "HTTP/1.0")
        return connection.contains("keep-alive");
    return !connection.contains("close");
}

bool RequestHead::expectsContinue() const
{
    return field("expect").toLower() == "100-continue";
}
