#pragma once

#include <QFile>
#include <QString>

#include <memory>

// Picture files as the app reaches them. A record names its file by a path that outside hands
// may have changed: the name may now be a pipe, a device, a directory or a link to anywhere.
// Such a file is read only when it is a regular file, without waiting, and never through a link
// that leads out of the storage directories; it is removed only when it lies inside them.
class StorageFile
{
public:
    StorageFile() = delete;

    // The entry itself lies in one of the storage directories or below: its directory,
    // resolved, is inside; its last part is taken as it is (a link there is not followed).
    static bool liesInside(const QString &path);

    // Opens a picture for reading: a compiled-in resource (":/…"), or a local regular file. A
    // link is followed only to a file inside the storage directories, and a name inside them
    // only when no link along the way leads out. Null otherwise. Safe off the UI thread.
    static std::unique_ptr<QFile> openForReading(const QString &path);

    // Removes the entry when it lies inside and is a regular file or a link: a link goes
    // itself, never what it points to. False when nothing was removed.
    static bool remove(const QString &path);

private:
    static bool insideRoots(const QString &canonicalPath);
};
