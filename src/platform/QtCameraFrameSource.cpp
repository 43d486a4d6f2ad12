#include "QtCameraFrameSource.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

#include <limits>

QtCameraFrameSource::QtCameraFrameSource(QObject *parent) : CameraFrameSource(parent) {}

QtCameraFrameSource::~QtCameraFrameSource()
{
    stop();
}

bool QtCameraFrameSource::isAvailable() const
{
    return !QMediaDevices::defaultVideoInput().isNull();
}

void QtCameraFrameSource::start(const QSize &size, int framesPerSecond)
{
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull())
        return;
    stop();
    m_camera = std::make_unique<QCamera>(device);
    // The smallest mode that covers the size at the rate; else the nearest in area.
    QCameraFormat chosen;
    qint64 bestScore = std::numeric_limits<qint64>::max();
    for (const QCameraFormat &format : device.videoFormats()) {
        const QSize r = format.resolution();
        const bool covers = r.width() >= size.width() && r.height() >= size.height();
        const bool rate = format.minFrameRate() <= framesPerSecond && format.maxFrameRate() >= framesPerSecond;
        const qint64 area = qint64(r.width()) * r.height();
        const qint64 score = (covers ? 0 : qint64(1) << 40) + (rate ? 0 : qint64(1) << 39)
            + qAbs(area - qint64(size.width()) * size.height());
        if (score < bestScore) {
            bestScore = score;
            chosen = format;
        }
    }
    if (!chosen.isNull())
        m_camera->setCameraFormat(chosen);
    m_sink = std::make_unique<QVideoSink>();
    connect(m_sink.get(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
        const QImage image = frame.toImage();
        if (!image.isNull())
            emit frameChanged(image);
    });
    m_session = std::make_unique<QMediaCaptureSession>();
    m_session->setCamera(m_camera.get());
    m_session->setVideoSink(m_sink.get());
    m_camera->start();
}

void QtCameraFrameSource::stop()
{
    if (m_camera)
        m_camera->stop();
    m_session.reset();
    m_sink.reset();
    m_camera.reset();
}
