#include "platform/MediaBackend.h"
#include "platform/MediaBackendLibrary.h"
#include "platform/QtCameraFrameSource.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

// QtMultimedia lives in a library of its own, loaded at the first camera question or sound.
class TestMediaBackend : public QObject
{
    Q_OBJECT
private slots:
    void programDoesNotNeedMultimediaAtStart();
    void backendLoadsAndAnswers();
    void cameraSourceWithoutCameraStaysQuiet();
};

void TestMediaBackend::programDoesNotNeedMultimediaAtStart()
{
    // What the dynamic linker loads before main(): QtMultimedia there would bring the audio
    // stack back onto every start.
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {QStringLiteral(VILDRA_BINARY)});
    QVERIFY(ldd.waitForFinished(30000));
    const QByteArray needed = ldd.readAllStandardOutput();
    QVERIFY2(needed.contains("libQt6Core"), needed.constData());
    QVERIFY2(!needed.contains("libQt6Multimedia"), needed.constData());
    QVERIFY2(!needed.contains("libpulse"), needed.constData());
}

void TestMediaBackend::backendLoadsAndAnswers()
{
    MediaBackend *media = MediaBackendLibrary::backend();
    QVERIFY(media);
    QCOMPARE(MediaBackendLibrary::backend(), media); // loaded once
    // Whatever this machine has, asking and playing must not fail.
    media->hasCamera();
    media->playSound(QUrl(QStringLiteral("qrc:/nowhere.wav")));
}

void TestMediaBackend::cameraSourceWithoutCameraStaysQuiet()
{
    QtCameraFrameSource source;
    QSignalSpy frames(&source, &CameraFrameSource::frameChanged);
    source.stop(); // never started
    if (source.isAvailable())
        QSKIP("this machine has a camera");
    source.start(QSize(640, 480), 30);
    source.stop();
    QCOMPARE(frames.count(), 0);
}

QTEST_MAIN(TestMediaBackend)
#include "tst_mediabackend.moc"
