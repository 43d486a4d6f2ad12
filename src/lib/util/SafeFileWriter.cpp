#include "SafeFileWriter.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <unistd.h>

bool SafeFileWriter::write(const QString &file, const QByteArray &bytes)
{
    // QSaveFile follows a link to its target, wherever that lies.
    const QFileInfo target(file);
    if (target.isSymLink() || (target.exists() && !target.isFile()))
        return false;

    QSaveFile out(file);
    // Unbuffered, so that each write reaches the file now and reports its own failure. A
    // buffered write that fits the buffer would only be made inside commit(), which on this Qt
    // does not notice that it failed and renames the empty or cut-off file over the old one.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 n = out.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            out.cancelWriting();
            return false;
        }
        written += n;
    }
    // Some file systems only report a full disk when the data is forced out.
    if (out.error() != QFileDevice::NoError || (::fsync(out.handle()) != 0 && errno != EINVAL)) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}
