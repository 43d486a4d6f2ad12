#include "PersistedDataFile.h"

#include "app/ServiceConst.h"
#include "lib/util/DataStorage.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString s_lastSetAside;
}

QString PersistedDataFile::path()
{
    const QString dir = DataStorage::filePrivate();
    return dir.isEmpty() ? QString() : dir + QLatin1Char('/') + ServiceConst::PERSISTED_DATA_FILE;
}

bool PersistedDataFile::exists()
{
    const QString p = path();
    if (p.isEmpty())
        return false;
    const QFileInfo info(p);
    return info.isSymLink() || info.exists();
}

std::optional<QByteArray> PersistedDataFile::read(const QString &file)
{
    try {
        // Not following a link, and not waiting for a writer when the name is a pipe.
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return std::nullopt;
        QFile in;
        if (!in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return std::nullopt;
        }
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > MAX_SIZE)
            return std::nullopt;
        // The size it had when opened, and no more: a file that grows meanwhile is being written
        // by something else and is not trusted. (read() reserves what it is asked for.)
        QByteArray bytes = in.read(qint64(info.st_size) + 1);
        if (in.error() != QFileDevice::NoError || bytes.size() > info.st_size)
            return std::nullopt;
        return bytes;
    } catch (...) {
        // Out of memory: the file is treated as unusable, and the start goes on.
        return std::nullopt;
    }
}

void PersistedDataFile::removeLeftovers()
{
    const QString p = path();
    if (!p.isEmpty())
        DataStorage::removeStaleTemporaries(p);
}

std::optional<QJsonObject> PersistedDataFile::parse(const QByteArray &text)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

void PersistedDataFile::setAside(const QString &file)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = file + QStringLiteral(".unreadable-") + stamp;
    for (int n = 2; QFileInfo(target).isSymLink() || QFileInfo::exists(target); ++n)
        target = file + QStringLiteral(".unreadable-") + stamp + QLatin1Char('-') + QString::number(n);
    // If even the rename fails the start still goes on as a first start; the language choice
    // then writes a new file through a rename of its own, so the old bytes are only replaced
    // by a complete new file. rename(2) itself, because QFile::rename refuses a link that leads
    // nowhere; a link is moved as the link, never its target.
    const bool moved = ::rename(QFile::encodeName(file).constData(), QFile::encodeName(target).constData()) == 0;
    s_lastSetAside = moved ? target : QString();
}

QString PersistedDataFile::lastSetAsideName()
{
    return s_lastSetAside;
}
