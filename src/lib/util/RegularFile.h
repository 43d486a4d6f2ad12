#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>
#include <optional>

// Opens a file for reading only when its name is not a link and it is a regular file, and
// never waits doing so: a pipe, a device or a socket under the name is refused at once instead
// of blocking the thread that opened it until a writer comes (which may be never).
class RegularFile
{
public:
    RegularFile() = delete;

    // The open file and its size when opened; null when the name is a link, is not a regular
    // file or cannot be opened.
    static std::unique_ptr<QFile> open(const QString &path, qint64 *size = nullptr);

    // Every byte of the file as it was when opened; nothing when open() refuses it, it is
    // larger than `maximumSize` or it grows while being read. Never throws.
    static std::optional<QByteArray> readAll(const QString &path, qint64 maximumSize);
};
