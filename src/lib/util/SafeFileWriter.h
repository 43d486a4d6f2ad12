#pragma once

#include <QByteArray>
#include <QString>

// The one way this project replaces a file's contents, in the app and in the park server
// alike. The bytes go to a temporary file beside the target that is renamed over it only when
// every byte was written and forced to the disk; on any failure (a full disk among them) the
// old contents stay whole and the answer is false. A target that is a link or not a regular
// file is never written: a link would take the write wherever it points.
class SafeFileWriter
{
public:
    SafeFileWriter() = delete;

    static bool write(const QString &file, const QByteArray &bytes);
};
