#include "UploadOutcome.h"

#include "UploadProtocol.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
// The loose test against 0: numbers, texts that read as 0 (the empty one too) and false.
bool looselyZero(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        return value.toDouble() == 0;
    case QJsonValue::Bool:
        return !value.toBool();
    case QJsonValue::String: {
        const QString text = value.toString().trimmed();
        bool ok = false;
        return text.isEmpty() || (text.toDouble(&ok) == 0 && ok);
    }
    default:
        return false;
    }
}

bool transportFailed(QNetworkReply::NetworkError error)
{
    // Errors 1 to 199 are the connection's and the proxy's, and the content re-send error is a
    // reset after the body went out; 200 and above come with an HTTP status.
    return error != QNetworkReply::NoError
        && (error < QNetworkReply::ContentAccessDenied || error == QNetworkReply::ContentReSendError);
}

UploadOutcome::Kind kindOfReason(const QString &reason)
{
    if (reason == QLatin1String(UploadProtocol::Reason::BUSY)
        || reason == QLatin1String(UploadProtocol::Reason::SERVER_ERROR))
        return UploadOutcome::Kind::ServerError;
    return UploadOutcome::Kind::Refused;
}
} // namespace

UploadOutcome UploadOutcome::classify(QNetworkReply::NetworkError error, int httpStatus, const QByteArray &body)
{
    if (transportFailed(error) || httpStatus <= 0)
        return Kind::NoConnection;
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parse);
    const QJsonObject answer = parse.error == QJsonParseError::NoError ? document.object() : QJsonObject();
    const bool refusal = answer.contains(QLatin1String(UploadProtocol::Answer::STATUS))
        && looselyZero(answer.value(QLatin1String(UploadProtocol::Answer::STATUS)));
    const QString reason = answer.value(QLatin1String(UploadProtocol::Answer::REASON)).toString();
    if (httpStatus >= 200 && httpStatus < 300) {
        if (parse.error != QJsonParseError::NoError || !document.isObject())
            return Kind::NoConnection;
        return refusal ? UploadOutcome(kindOfReason(reason), reason) : UploadOutcome(Kind::Accepted);
    }
    // A redirect on a POST is a portal between the phone and the park, not the park.
    if (httpStatus < 400)
        return Kind::NoConnection;
    if (refusal && !reason.isEmpty())
        return UploadOutcome(kindOfReason(reason), reason);
    if (httpStatus == 413)
        return UploadOutcome(Kind::Refused, QLatin1String(UploadProtocol::Reason::TOO_LARGE));
    if (httpStatus == 415)
        return UploadOutcome(Kind::Refused, QLatin1String(UploadProtocol::Reason::NOT_JPEG));
    if (httpStatus == 408)
        return Kind::NoConnection;
    return Kind::ServerError;
}
