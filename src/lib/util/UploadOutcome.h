#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QString>

// How one upload ended, read from what came back: the park took the picture, the park refused
// it (with the server's reason: "too-large", "not-jpeg", "bad-request", or empty when it gave
// none), the server failed or was busy, no answer came (no connection, a reset, a time limit,
// or an answer that cannot be the park's: a redirect or a page that is not JSON, as a captive
// portal gives), or the picture's file could not be read.
class UploadOutcome
{
public:
    enum class Kind { Accepted, Refused, ServerError, NoConnection, Unreadable };

    UploadOutcome() = default;
    UploadOutcome(Kind kind, const QString &reason = {}) : m_kind(kind), m_reason(reason) {}

    Kind kind() const { return m_kind; }
    QString reason() const { return m_reason; }
    bool accepted() const { return m_kind == Kind::Accepted; }
    // Worth sending again later by itself: the picture was not the trouble.
    bool worthRetrying() const { return m_kind == Kind::ServerError || m_kind == Kind::NoConnection; }

    // `httpStatus` 0 when no answer came. An `error` of the transport (the request never got a
    // whole answer) is NoConnection; a refusal in the body counts whatever the status.
    static UploadOutcome classify(QNetworkReply::NetworkError error, int httpStatus, const QByteArray &body);

    bool operator==(const UploadOutcome &other) const { return m_kind == other.m_kind && m_reason == other.m_reason; }

private:
    Kind m_kind = Kind::NoConnection;
    QString m_reason;
};
