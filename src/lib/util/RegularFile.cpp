#include "RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::unique_ptr<QFile> RegularFile::open(const QString &path, qint64 *size)
{
    if (path.isEmpty())
        return nullptr;
    // Not following a link, and not waiting for a writer when the name is a pipe.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    auto file = std::make_unique<QFile>();
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return nullptr;
    }
    if (size)
        *size = qint64(info.st_size);
    return file;
}

std::optional<QByteArray> RegularFile::readAll(const QString &path, qint64 maximumSize)
{
    try {
        qint64 size = 0;
        const std::unique_ptr<QFile> in = open(path, &size);
        if (!in || size > maximumSize)
            return std::nullopt;
        // The size it had when opened, and no more: a file that grows meanwhile is being written
        // by something else and is not trusted. (read() reserves what it is asked for.)
        QByteArray bytes = in->read(size + 1);
        if (in->error() != QFileDevice::NoError || bytes.size() > size)
            return std::nullopt;
        return bytes;
    } catch (...) {
        // Out of memory: the file is treated as unusable.
        return std::nullopt;
    }
}
