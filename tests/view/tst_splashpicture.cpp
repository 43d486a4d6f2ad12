/*
 * Feeds cropFor() pairs of picture and target sizes and compares the returned part, in picture
 * coordinates, with values worked out by hand. Only the target's aspect matters, not its scale,
 * and a size without area on either side gives an empty rectangle.
 */
#include "lib/view/SplashPicture.h"

#include <QtTest>

// The splash's zoom: the largest centred part of the picture with the target's aspect.
class TestSplashPicture : public QObject
{
    Q_OBJECT
private slots:
    void crop_data();
    void crop();
};

void TestSplashPicture::crop_data()
{
    QTest::addColumn<QSizeF>("picture");
    QTest::addColumn<QSizeF>("target");
    QTest::addColumn<QRectF>("expected");
    QTest::newRow("same aspect, larger") << QSizeF(720, 1280) << QSizeF(1440, 2560) << QRectF(0, 0, 720, 1280);
    QTest::newRow("same aspect, smaller") << QSizeF(720, 1280) << QSizeF(360, 640) << QRectF(0, 0, 720, 1280);
    // 480 / 800 is 0.6, so the full width of 720 needs a height of 1200; the spare 80 is split
    // into 40 above and below.
    QTest::newRow("wider target: top and bottom cut") << QSizeF(720, 1280) << QSizeF(480, 800) << QRectF(0, 40, 720, 1200);
    QTest::newRow("taller target: sides cut") << QSizeF(720, 1280) << QSizeF(300, 800) << QRectF(120, 0, 480, 1280);
    // 720 * 750 / 1334 is about 404.8, which leaves 437.6 on each side.
    QTest::newRow("turned phone") << QSizeF(720, 1280) << QSizeF(1334, 750) << QRectF(0, 437.6, 720, 404.8);
    QTest::newRow("no target") << QSizeF(720, 1280) << QSizeF(0, 800) << QRectF();
    QTest::newRow("no picture") << QSizeF() << QSizeF(480, 800) << QRectF();
}

void TestSplashPicture::crop()
{
    QFETCH(QSizeF, picture);
    QFETCH(QSizeF, target);
    QFETCH(QRectF, expected);
    const QRectF got = SplashPicture::cropFor(picture, target);
    // The turned phone's numbers are rounded to one decimal, hence the tolerance.
    QVERIFY2(qAbs(got.x() - expected.x()) < 0.1 && qAbs(got.y() - expected.y()) < 0.1
                 && qAbs(got.width() - expected.width()) < 0.1 && qAbs(got.height() - expected.height()) < 0.1,
             qPrintable(QStringLiteral("got %1,%2 %3x%4").arg(got.x()).arg(got.y()).arg(got.width()).arg(got.height())));
}

QTEST_GUILESS_MAIN(TestSplashPicture)
#include "tst_splashpicture.moc"
