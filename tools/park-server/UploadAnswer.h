#pragma once

#include <QByteArray>
#include <QJsonObject>

// An answer to the upload address, as the app reads it: JSON with `status` 1 and the picture's
// id, or `status` 0 with a `reason` the app tells the visitor by (too-large, not-jpeg, busy,
// bad-request, server-error) and a `message` for people.
struct UploadAnswer
{
    int httpStatus = 200;
    QJsonObject json;

    static UploadAnswer stored(const QString &id);
    static UploadAnswer refused(int httpStatus, const char *reason, const QString &message);

    // The whole HTTP response; `close` ends the connection after it.
    QByteArray toHttp(bool close) const;
};
