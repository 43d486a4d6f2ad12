#pragma once

#include <QByteArray>

// What a picked or captured file becomes before it is kept. It must decode, whole, as a picture
// the app can show; a JPEG is kept as it is, any other picture the image readers know (PNG,
// WebP, GIF, ...) becomes a JPEG copy, which the park's server takes, carrying the original's
// EXIF date, position and orientation where it had them. Decoding takes time: call examine()
// off the UI thread.
class ImportedPicture
{
public:
    enum class Kind { NotAPicture, Jpeg, Converted };

    static constexpr int JPEG_QUALITY = 90;
    // Larger pictures are refused; the decoders would need gigabytes for them.
    static constexpr int MAXIMUM_SIDE = 30000;

    static ImportedPicture examine(const QByteArray &bytes);

    Kind kind() const { return m_kind; }
    // The bytes to keep: the JPEG as it came, or the JPEG copy; empty for NotAPicture.
    QByteArray jpeg() const { return m_jpeg; }

    // True when the JPEG's entropy-coded data after its first start-of-scan runs to an
    // end-of-image marker: a file cut short has none, however much of it decodes.
    static bool jpegIsWhole(const QByteArray &jpeg);

private:
    Kind m_kind = Kind::NotAPicture;
    QByteArray m_jpeg;
};
