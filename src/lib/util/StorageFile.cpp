/*
 * Decides which paths may be opened or removed by comparing resolved paths with the app's four
 * storage directories. Reading and removing both look at the entry itself with lstat first, so a
 * link is seen as a link. Reading then follows it under conditions, while removing acts on the
 * link.
 */
#include "StorageFile.h"

#include "DataStorage.h"
#include "RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {
QStringList roots()
{
    return {DataStorage::filePublic(), DataStorage::filePrivate(), DataStorage::fileCache(), DataStorage::fileTemp()};
}
} // namespace

bool StorageFile::insideRoots(const QString &canonicalPath)
{
    // A canonical path is empty when the file does not exist, so a broken link ends here.
    if (canonicalPath.isEmpty())
        return false;
    for (const QString &dir : roots()) {
        const QString root = dir.isEmpty() ? QString() : QFileInfo(dir).canonicalFilePath();
        // The added slash keeps siblings out: with root "/data/app", "/data/app/a.jpg" is inside
        // but "/data/app2/a.jpg" is not.
        if (!root.isEmpty() && (canonicalPath == root || canonicalPath.startsWith(root + QLatin1Char('/'))))
            return true;
    }
    return false;
}

bool StorageFile::liesInside(const QString &path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char(':')))
        return false;
    const QFileInfo entry(QDir::cleanPath(QDir(path).absolutePath()));
    const QString name = entry.fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // Only the parent directory is resolved, so a link is judged by where it lies, not by its
    // target.
    return insideRoots(QFileInfo(entry.absolutePath()).canonicalFilePath());
}

std::unique_ptr<QFile> StorageFile::openForReading(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    if (path.startsWith(QLatin1Char(':'))) {
        auto resource = std::make_unique<QFile>(path);
        return resource->open(QIODevice::ReadOnly) ? std::move(resource) : nullptr;
    }
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    struct stat info {};
    if (::lstat(QFile::encodeName(absolute).constData(), &info) != 0)
        return nullptr;
    if (S_ISLNK(info.st_mode)) {
        // Only to a file of the app's own.
        const QString target = QFileInfo(absolute).canonicalFilePath();
        // Opens the resolved target that was checked, not the link's name.
        return insideRoots(target) ? RegularFile::open(target) : nullptr;
    }
    // A name under a storage directory whose way there leads out through a linked directory
    // is not the app's file.
    for (const QString &dir : roots()) {
        if (dir.isEmpty())
            continue;
        const QString root = QDir::cleanPath(dir);
        // The prefix test goes by spelling, liesInside() by the resolved directory; a path that
        // passes the first and fails the second leaves through a link.
        if ((absolute.startsWith(root + QLatin1Char('/'))) && !liesInside(absolute))
            return nullptr;
    }
    return RegularFile::open(absolute);
}

bool StorageFile::remove(const QString &path)
{
    if (!liesInside(path))
        return false;
    const QFileInfo entry(QDir::cleanPath(QDir(path).absolutePath()));
    // The directory is resolved but the last name is kept, so unlink takes away a link and not its
    // target.
    const QString resolvedName
        = QFileInfo(entry.absolutePath()).canonicalFilePath() + QLatin1Char('/') + entry.fileName();
    struct stat info {};
    if (::lstat(QFile::encodeName(resolvedName).constData(), &info) != 0
        || !(S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)))
        return false;
    return ::unlink(QFile::encodeName(resolvedName).constData()) == 0;
}
