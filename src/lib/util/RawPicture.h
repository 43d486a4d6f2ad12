#pragma once

#include <QByteArray>
#include <QImage>

// A picture as its pixel rows behind a small header, made when the app is built so that the
// start can draw it without decoding anything: kept uncompressed in the resources, its bytes
// are mapped with the program and an image is laid over them as they are.
class RawPicture
{
public:
    RawPicture() = delete;

    // The bytes of `image` (stored as 32-bit RGB, or premultiplied ARGB when it has alpha).
    static QByteArray encode(const QImage &image);
    // An image over `bytes`, not copied: they must outlive it and every copy of it. Null when
    // the bytes are no picture of this kind or are cut short.
    static QImage view(const uchar *bytes, qsizetype size);
};
