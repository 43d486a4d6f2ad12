/*
 * Encodes small generated pictures and reads them back through view(), then hands view() byte
 * arrays that each break the expected form in one way. Both halves build their input with
 * pattern(), so the good bytes the second half damages are of the kind the first half shows to
 * work.
 */
#include "lib/util/RawPicture.h"

#include <QtTest>

// Raw pictures: what encode() writes, view() shows pixel for pixel without a copy; bytes that
// are not such a picture, or are cut short, show nothing.
class TestRawPicture : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void refusesForeignBytes_data();
    void refusesForeignBytes();
};

namespace {
// Colour depends on both x and y, so swapped or shifted rows show. The factors stay within 255 at
// this size: x * 19 reaches 228, y * 31 reaches 186 and the alpha 160.
QImage pattern(QImage::Format format)
{
    QImage image(13, 7, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(x * 19, y * 31, (x * y) % 256, format == QImage::Format_RGB32 ? 255 : 40 + x * 10));
    return image;
}
} // namespace

void TestRawPicture::roundTrip_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("opaque") << int(QImage::Format_RGB32);
    QTest::newRow("with alpha") << int(QImage::Format_ARGB32);
}

void TestRawPicture::roundTrip()
{
    QFETCH(int, format);
    const QImage original = pattern(QImage::Format(format));
    const QByteArray bytes = RawPicture::encode(original);
    // The image uses the memory of bytes, which therefore has to outlive it.
    const QImage shown = RawPicture::view(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size());
    QCOMPARE(shown.size(), original.size());
    // Premultiplying rounds colours at low alpha, so the original takes the same detour before the
    // comparison; unconverted it could differ by small amounts.
    QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32), original.convertToFormat(QImage::Format_ARGB32_Premultiplied).convertToFormat(QImage::Format_ARGB32));
    // Laid over the bytes themselves.
    QCOMPARE(reinterpret_cast<const char *>(shown.constBits()), bytes.constData() + (bytes.size() - shown.sizeInBytes()));
}

void TestRawPicture::refusesForeignBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = RawPicture::encode(pattern(QImage::Format_RGB32));
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("header only") << good.left(24);
    // The length must match exactly: a missing byte and a surplus one are both refused.
    QTest::newRow("one byte short") << good.chopped(1);
    QTest::newRow("one byte more") << good + 'x';
    QByteArray magic = good;
    magic[0] = 'P';
    QTest::newRow("another kind") << magic;
    QTest::newRow("a PNG") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0", 33);
}

void TestRawPicture::refusesForeignBytes()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(RawPicture::view(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size()).isNull());
}

QTEST_GUILESS_MAIN(TestRawPicture)
#include "tst_rawpicture.moc"
