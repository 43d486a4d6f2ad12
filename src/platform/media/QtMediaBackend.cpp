/*
 * Drives one camera chain and one reusable sound effect through QtMultimedia. startCamera() picks
 * a mode, then joins camera, session and sink, whose frames become images for the callback;
 * stopCamera() takes the chain apart, also before a restart and on destruction.
 */
#include "QtMediaBackend.h"

#include <QAudioDevice>
#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QVideoFrame>
#include <QVideoSink>

#include <limits>

extern "C" Q_DECL_EXPORT MediaBackend *vildraCreateMediaBackend()
{
    return new QtMediaBackend;
}

QtMediaBackend::QtMediaBackend() = default;

QtMediaBackend::~QtMediaBackend()
{
    stopCamera();
}

bool QtMediaBackend::hasCamera() const
{
    return !QMediaDevices::defaultVideoInput().isNull();
}

void QtMediaBackend::startCamera(const QSize &size, int framesPerSecond, std::function<void(const QImage &)> onFrame)
{
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull())
        return;
    stopCamera();
    m_camera = std::make_unique<QCamera>(device);
    // The smallest mode that covers the size at the rate; else the nearest in area.
    QCameraFormat chosen;
    qint64 bestScore = std::numeric_limits<qint64>::max();
    for (const QCameraFormat &format : device.videoFormats()) {
        const QSize r = format.resolution();
        const bool covers = r.width() >= size.width() && r.height() >= size.height();
        const bool rate = format.minFrameRate() <= framesPerSecond && format.maxFrameRate() >= framesPerSecond;
        const qint64 area = qint64(r.width()) * r.height();
        // The penalties outweigh any real difference in area, so covering counts first, then the
        // rate, then closeness. Asked for 1280x720, a 1920x1080 mode at the right rate scores
        // 1152000, while 640x480 scores 2^40 + 614400.
        const qint64 score = (covers ? 0 : qint64(1) << 40) + (rate ? 0 : qint64(1) << 39)
            + qAbs(area - qint64(size.width()) * size.height());
        // Strictly less, so the first of equal modes wins.
        if (score < bestScore) {
            bestScore = score;
            chosen = format;
        }
    }
    // With no modes listed the camera keeps its own default.
    if (!chosen.isNull())
        m_camera->setCameraFormat(chosen);
    m_sink = std::make_unique<QVideoSink>();
    // The sink is also the receiver, so the connection and the callback it holds end with it.
    QObject::connect(m_sink.get(), &QVideoSink::videoFrameChanged, m_sink.get(),
                     [onFrame = std::move(onFrame)](const QVideoFrame &frame) {
                         const QImage image = frame.toImage();
                         if (!image.isNull())
                             onFrame(image);
                     });
    m_session = std::make_unique<QMediaCaptureSession>();
    m_session->setCamera(m_camera.get());
    m_session->setVideoSink(m_sink.get());
    m_camera->start();
}

void QtMediaBackend::stopCamera()
{
    if (m_camera)
        m_camera->stop();
    // The session points at the sink and the camera, so it goes first.
    m_session.reset();
    m_sink.reset();
    m_camera.reset();
}

void QtMediaBackend::playSound(const QUrl &sound)
{
    // Without an output device there is nothing to play on; trying would only log errors.
    if (QMediaDevices::defaultAudioOutput().isNull())
        return;
    // Kept as a member because play() returns at once and the effect must outlast the sound.
    if (!m_sound)
        m_sound = std::make_unique<QSoundEffect>();
    if (m_sound->source() != sound)
        m_sound->setSource(sound);
    m_sound->play();
}
