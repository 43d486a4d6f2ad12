/*
 * Stores square thumbnails as PNG files whose names hash the picture's path and, separately, its
 * current version and the square's side. Finding and keeping build the same name, so a changed
 * picture simply misses its old entry. Forgetting uses the path part alone and removes all
 * versions.
 */
#include "ThumbnailCache.h"

#include "DataStorage.h"
#include "StorageFile.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

namespace {
const QString kFolder = QStringLiteral("thumbnails");
} // namespace

namespace {
// The part of an entry's name that the picture's path gives.
QString pathKey(const QString &picture)
{
    // The absolute path makes a relative and a full spelling of one picture give the same key. The
    // key is the first 32 hexadecimal digits, 128 bits of the hash.
    const QByteArray path = QFileInfo(picture).absoluteFilePath().toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex().left(32));
}
} // namespace

QString ThumbnailCache::entryPath(const QString &picture, int side)
{
    const QString cache = DataStorage::fileCache();
    if (cache.isEmpty() || picture.isEmpty() || picture.startsWith(QLatin1Char(':')) || side <= 0)
        return {};
    const QFileInfo info(picture);
    if (!info.isFile())
        return {};
    // The spaces keep the numbers apart: size 12 with time 3 differs from size 1 with time 23.
    const QByteArray version = QByteArray::number(info.size()) + ' '
        + QByteArray::number(info.lastModified().toMSecsSinceEpoch()) + ' ' + QByteArray::number(side);
    const QString versionKey
        = QString::fromLatin1(QCryptographicHash::hash(version, QCryptographicHash::Sha256).toHex().left(32));
    return QDir(cache).filePath(kFolder + QLatin1Char('/') + pathKey(picture) + QLatin1Char('-') + versionKey
                                + QStringLiteral(".png"));
}

void ThumbnailCache::forget(const QString &picture)
{
    const QString cache = DataStorage::fileCache();
    if (cache.isEmpty() || picture.isEmpty() || picture.startsWith(QLatin1Char(':')))
        return;
    QDir folder(QDir(cache).filePath(kFolder));
    // No look at the picture itself is needed, so this also works once it has been deleted. The
    // star stands for any version key.
    const QStringList entries
        = folder.entryList({pathKey(picture) + QStringLiteral("-*.png")}, QDir::Files | QDir::System | QDir::Hidden);
    for (const QString &entry : entries)
        folder.remove(entry);
}

QImage ThumbnailCache::find(const QString &picture, int side)
{
    const QString entry = entryPath(picture, side);
    if (entry.isEmpty())
        return {};
    // The entry is read as any picture file is: a regular file, never waited on.
    const std::unique_ptr<QFile> file = StorageFile::openForReading(entry);
    if (!file)
        return {};
    QImageReader reader(file.get(), "png");
    // The size is read from the image header, so an entry of another size is refused before it is
    // decoded.
    if (reader.size() != QSize(side, side))
        return {};
    const QImage square = reader.read();
    return square.size() == QSize(side, side) ? square.convertToFormat(QImage::Format_RGB32) : QImage();
}

void ThumbnailCache::keep(const QString &picture, int side, const QImage &square)
{
    const QString entry = entryPath(picture, side);
    // The folder is made on the first keep; a square of the wrong size is dropped, since find()
    // would refuse it.
    if (entry.isEmpty() || square.size() != QSize(side, side) || !QDir().mkpath(QFileInfo(entry).absolutePath()))
        return;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // The least compression: a square is written once per picture and read back at once.
    writer.setCompression(1);
    // The PNG is encoded in memory first, so a failed encoding writes nothing to the cache.
    if (writer.write(square))
        DataStorage::writeData(entry, bytes);
}
