#pragma once

#include "lib/util/DataStorage.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

class ImageInfoVo;

// How a new picture enters the app, wherever it comes from (the system camera, the photo
// library, the in-app camera): its bytes kept under a time-based name, and its record.
class PictureIntake
{
public:
    PictureIntake() = delete;

    struct Stored
    {
        DataStorage::WriteOutcome outcome = DataStorage::WriteOutcome::Failed;
        QString file;     // the path written, when it was
        qint64 timeMs = 0; // the time the name was made from
        bool ok() const { return outcome == DataStorage::WriteOutcome::Written; }
        QString url() const;
    };

    // Writes the bytes to "<milliseconds>.jpg" in `dir`, from `nowMs` on: the first such name
    // no entry has, not even a link (a link is never written through, nor an older picture
    // replaced). The write is checked whole; a failure is told by the outcome.
    static Stored store(const QString &dir, const QByteArray &bytes,
                        qint64 nowMs = QDateTime::currentMSecsSinceEpoch());

    // A new record for a stored picture: its URL and name, and the position of the last fix.
    static ImageInfoVo *makeRecord(const QString &url, const QString &name);

    // The text of a position value; empty when there is none, or it is exactly 0 (no fix yet).
    static QString locationText(const QVariant &value);

    // The language key of the message that tells the visitor why a picture was not kept.
    static QString failureMessageKey(DataStorage::WriteOutcome outcome);
};
