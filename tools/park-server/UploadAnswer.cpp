/*
 * Builds the answers to uploads and writes them out as raw HTTP/1.1 responses. stored() and
 * refused() fill in the status code and the JSON object, and toHttp() turns both into bytes.
 */
#include "UploadAnswer.h"

#include "UploadProtocol.h"

#include <QJsonDocument>

namespace {
QByteArray statusText(int code)
{
    switch (code) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 415: return "Unsupported Media Type";
    case 431: return "Request Header Fields Too Large";
    case 503: return "Service Unavailable";
    // A code without a case keeps its number in the status line but gets this phrase, so a new
    // code needs its own case.
    default: return "Internal Server Error";
    }
}
} // namespace

UploadAnswer UploadAnswer::stored(const QString &id)
{
    return {200, {{QLatin1String(UploadProtocol::Answer::STATUS), 1}, {QLatin1String(UploadProtocol::Answer::ID), id}}};
}

UploadAnswer UploadAnswer::refused(int httpStatus, const char *reason, const QString &message)
{
    return {httpStatus,
            {{QLatin1String(UploadProtocol::Answer::STATUS), 0},
             {QLatin1String(UploadProtocol::Answer::REASON), QString::fromLatin1(reason)},
             {QLatin1String(UploadProtocol::Answer::MESSAGE), message}}};
}

QByteArray UploadAnswer::toHttp(bool close) const
{
    // Made before the head because Content-Length counts its bytes: in UTF-8 an accented letter in
    // the message takes two.
    const QByteArray body = QJsonDocument(json).toJson(QJsonDocument::Compact);
    QByteArray out = "HTTP/1.1 " + QByteArray::number(httpStatus) + ' ' + statusText(httpStatus) + "\r\n"
                     "Content-Type: application/json\r\n"
                     "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    if (close)
        out += "Connection: close\r\n";
    if (httpStatus == 503)
        out += "Retry-After: 5\r\n";
    return out + "\r\n" + body;
}
