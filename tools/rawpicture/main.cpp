// Build step: writes a picture's pixel rows with RawPicture's header, for the resources.
// usage: vildra_rawpicture IN.png OUT.raw
#include "lib/util/RawPicture.h"

#include <QFile>
#include <QImage>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vildra_rawpicture IN OUT\n");
        return 2;
    }
    const QImage image(QString::fromLocal8Bit(argv[1]));
    const QByteArray bytes = RawPicture::encode(image);
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (bytes.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush()) {
        std::fprintf(stderr, "vildra_rawpicture: cannot turn %s into %s\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
