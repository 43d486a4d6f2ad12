#pragma once

#include <QByteArray>

// The EXIF data that a picture other than a JPEG carries in its own container: a PNG's eXIf
// chunk, or a WebP's EXIF chunk. Only the chunk structure is walked (lengths checked against
// the bytes there are); what the data says is left to the EXIF reader.
class EmbeddedExif
{
public:
    EmbeddedExif() = delete;

    // The TIFF data (it starts "II*\0" or "MM\0*"), without any "Exif\0\0" prefix; empty when
    // the picture carries none or is no PNG or WebP.
    static QByteArray find(const QByteArray &picture);

private:
    static QByteArray fromPng(const QByteArray &picture);
    static QByteArray fromWebp(const QByteArray &picture);
    static QByteArray tiffOnly(QByteArray data);
};
