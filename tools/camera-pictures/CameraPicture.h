#pragma once

#include <QByteArray>
#include <QSize>

// A JPEG as a phone's camera writes it, for benchmarks of the gallery: a 12-megapixel view of
// woods, hills and sky with the fine texture and sensor noise of a photograph (so that it is as
// large and as slow to decode as one, 3-4 MB), and an EXIF block like a phone's (camera, exposure,
// dates, GPS position, orientation and a thumbnail in IFD1). Each seed gives another picture.
class CameraPicture
{
public:
    struct Options
    {
        quint32 seed = 1;
        QSize size = QSize(4000, 3000);
        int quality = 92;
        // The thumbnail in IFD1 (empty: none), at the picture's shape.
        QSize thumbnail = QSize(512, 384);
        quint16 orientation = 1;
    };

    static QByteArray make(const Options &options);
};
