#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

// Pictures rendered from a built-in file at one size in device pixels, kept on disk between
// runs: a later start reads the pixels back instead of parsing and rendering the file again.
// An entry is named by the file's path, a digest of its bytes, the size and the entry format's
// version, so a changed file or a new size is a new entry. An entry that cannot be read whole,
// whose header does not match or whose pixels fail their check is rendered again and replaced.
// The disk only helps: without a writable cache directory every picture is simply rendered.
class PictureCache
{
public:
    PictureCache() = delete;

    static constexpr quint32 FORMAT_VERSION = 1;

    // The picture of `file` at `pixels`: the stored one, else what `render` makes (stored then,
    // when it has exactly that size). Null when `render` gives a null image. `kept`, when given,
    // says whether the picture is on disk now, so that asking again costs no render.
    static QImage picture(const QString &file, const QSize &pixels, const std::function<QImage()> &render,
                          bool *kept = nullptr);

    // Where the entries live: "pictures" in the user's cache directory
    // (QStandardPaths::CacheLocation), unless set otherwise.
    static QString directory();
    // An empty path goes back to the user's cache directory.
    static void setDirectory(const QString &path);

    // The entry's file for that picture and size; empty when the file cannot be read.
    static QString entryPath(const QString &file, const QSize &pixels);
};
