/*
 * Declares a frame source that owns its camera, sink and session only between start() and stop().
 * The destructor calls stop(), so a running camera is released with the object.
 */
#pragma once

#include "CameraFrameSource.h"

#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoSink;

// The default camera through QtMultimedia. Nothing touches the camera until start().
class QtCameraFrameSource : public CameraFrameSource
{
    Q_OBJECT
public:
    explicit QtCameraFrameSource(QObject *parent = nullptr);
    ~QtCameraFrameSource() override;

    bool isAvailable() const override;
    void start(const QSize &size, int framesPerSecond) override;
    void stop() override;

private:
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QVideoSink> m_sink;
};
