/*
 * Puts generated bytes under one root directory and keeps count of what changed there. writePng()
 * and writeJpeg() encode an image in memory and hand the bytes to write(), which compares them
 * with the file on disk before it touches anything. The root, the check mode and the counters are
 * plain globals, so setRoot() and setCheckOnly() belong before the first write, and calls must not
 * overlap on several threads.
 */
#include "Output.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

#include <cstdio>

namespace {
QString g_root;
int g_written = 0;
int g_unchanged = 0;
bool g_checkOnly = false;
QStringList g_differing;
}

namespace Output {

void setRoot(const QString &root) { g_root = QDir(root).absolutePath(); }
QString root() { return g_root; }
QString path(const QString &relative) { return g_root + QLatin1Char('/') + relative; }

bool write(const QString &relative, const QByteArray &bytes)
{
    const QString file = path(relative);
    QFile old(file);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes) {
        ++g_unchanged;
        return true;
    }
    old.close();
    // A difference is not a failure, so the result is still true; the caller learns of it from
    // differing().
    if (g_checkOnly) {
        g_differing.append(relative);
        std::printf("differs %s\n", qPrintable(relative));
        return true;
    }
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "mapgen: cannot write %s\n", qPrintable(file));
        return false;
    }
    ++g_written;
    std::printf("wrote %s\n", qPrintable(relative));
    return true;
}

static QByteArray encode(const QImage &image, const char *format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // A negative quality, as writePng() passes, keeps the writer's own default.
    if (quality >= 0)
        writer.setQuality(quality);
    if (qstrcmp(format, "png") == 0)
        writer.setCompression(100);   // a percentage here: 100 is zlib level 9
    writer.write(image);
    return bytes;
}

bool writePng(const QString &relative, const QImage &image)
{
    return write(relative, encode(image, "png", -1));
}

bool writeJpeg(const QString &relative, const QImage &image, int quality)
{
    // JPEG has no alpha channel, so the image is made opaque first.
    return write(relative, encode(image.convertToFormat(QImage::Format_RGB32), "jpeg", quality));
}

void setCheckOnly(bool checkOnly) { g_checkOnly = checkOnly; }
QStringList differing() { return g_differing; }

int written() { return g_written; }
int unchanged() { return g_unchanged; }

} // namespace Output
