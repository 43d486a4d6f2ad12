#include "PictureCache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstring>

namespace {
// The entry's header, before the pixel rows.
struct Header {
    char magic[4];
    quint32 version;
    quint32 width;
    quint32 height;
    quint32 format;
    quint32 bytesPerLine;
    quint64 check;
};
constexpr char kMagic[4] = {'V', 'P', 'I', 'C'};

// The formats an entry holds as they are; any other is stored premultiplied.
bool storedAsItIs(quint32 format)
{
    return format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_RGB32;
}

QMutex &directoryLock()
{
    static QMutex lock;
    return lock;
}

QString &directoryOverride()
{
    static QString path;
    return path;
}

// A check of the pixel bytes, word by word (FNV-1a over 64-bit words): a torn or flipped entry
// fails it, and a window's worth of pixels costs well under a millisecond.
quint64 checkOf(const uchar *data, qsizetype size)
{
    quint64 hash = 0xcbf29ce484222325ULL;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, 8);
        hash = (hash ^ word) * 0x100000001b3ULL;
    }
    for (; i < size; ++i)
        hash = (hash ^ data[i]) * 0x100000001b3ULL;
    return hash;
}

QImage readEntry(const QString &path, const QSize &pixels)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    Header header;
    if (file.read(reinterpret_cast<char *>(&header), sizeof header) != qint64(sizeof header))
        return {};
    if (std::memcmp(header.magic, kMagic, 4) != 0 || header.version != PictureCache::FORMAT_VERSION
        || int(header.width) != pixels.width() || int(header.height) != pixels.height() || !storedAsItIs(header.format))
        return {};
    QImage image(pixels, QImage::Format(header.format));
    if (image.isNull() || quint32(image.bytesPerLine()) != header.bytesPerLine
        || file.size() != qint64(sizeof header) + image.sizeInBytes())
        return {};
    if (file.read(reinterpret_cast<char *>(image.bits()), image.sizeInBytes()) != image.sizeInBytes())
        return {};
    if (checkOf(image.constBits(), image.sizeInBytes()) != header.check)
        return {};
    return image;
}

bool writeEntry(const QString &path, const QImage &image)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    Header header;
    std::memcpy(header.magic, kMagic, 4);
    header.version = PictureCache::FORMAT_VERSION;
    header.width = quint32(image.width());
    header.height = quint32(image.height());
    header.format = quint32(image.format());
    header.bytesPerLine = quint32(image.bytesPerLine());
    header.check = checkOf(image.constBits(), image.sizeInBytes());
    // Written aside and renamed: another start reading the entry meanwhile sees the old one or
    // none, never half of this one. A failure leaves no entry, which only costs a render.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(reinterpret_cast<const char *>(&header), sizeof header) != qint64(sizeof header)
        || file.write(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()) != image.sizeInBytes()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
} // namespace

QString PictureCache::directory()
{
    QMutexLocker locker(&directoryLock());
    if (!directoryOverride().isEmpty())
        return directoryOverride();
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return base.isEmpty() ? QString() : base + QStringLiteral("/pictures");
}

void PictureCache::setDirectory(const QString &path)
{
    QMutexLocker locker(&directoryLock());
    directoryOverride() = path;
}

QString PictureCache::entryPath(const QString &file, const QSize &pixels)
{
    const QString dir = directory();
    if (dir.isEmpty())
        return {};
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash name(QCryptographicHash::Sha256);
    name.addData(QByteArray::number(FORMAT_VERSION) + ' ' + qVersion() + ' ');
    name.addData(file.toUtf8() + ' ' + QByteArray::number(pixels.width()) + 'x' + QByteArray::number(pixels.height())
                 + ' ');
    const QByteArray bytes = source.readAll();
    const quint64 digest = checkOf(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size());
    name.addData(QByteArray::number(digest, 16) + ' ' + QByteArray::number(bytes.size()));
    return dir + QLatin1Char('/') + QString::fromLatin1(name.result().toHex().left(40)) + QStringLiteral(".pixels");
}

QImage PictureCache::picture(const QString &file, const QSize &pixels, const std::function<QImage()> &render,
                             bool *kept)
{
    if (kept)
        *kept = false;
    if (pixels.isEmpty())
        return render ? render() : QImage();
    const QString entry = entryPath(file, pixels);
    if (!entry.isEmpty()) {
        const QImage stored = readEntry(entry, pixels);
        if (!stored.isNull()) {
            if (kept)
                *kept = true;
            return stored;
        }
    }
    QImage made = render ? render() : QImage();
    if (!entry.isEmpty() && made.size() == pixels) {
        if (!storedAsItIs(made.format()))
            made = made.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const bool written = writeEntry(entry, made);
        if (kept)
            *kept = written;
    }
    return made;
}
