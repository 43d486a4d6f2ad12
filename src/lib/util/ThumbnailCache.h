#pragma once

#include <QImage>
#include <QString>

// Squares made from pictures, kept in the cache directory so that a picture whose camera left
// no usable thumbnail is decoded once, not at every opening of the gallery. An entry is named
// by the picture's path, then by its size, time of change and the square's side: a picture
// changed or replaced under the same name is made anew, and a deleted picture's squares can all
// be found and removed with it. Lossless, so a kept square looks as a fresh one.
// Safe off the UI thread.
class ThumbnailCache
{
public:
    ThumbnailCache() = delete;

    // The kept square of that side, or a null image.
    static QImage find(const QString &picture, int side);
    // Keeps the square; nothing when the cache directory cannot take it.
    static void keep(const QString &picture, int side, const QImage &square);

    // Removes every square kept of the picture, of whatever side or earlier version: a deleted
    // picture leaves nothing of itself in the cache.
    static void forget(const QString &picture);

    // Where the entry for the picture would lie; empty for a picture that is kept nowhere (a
    // compiled-in resource, no file, no storage yet).
    static QString entryPath(const QString &picture, int side);
};
