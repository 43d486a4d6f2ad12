#pragma once

#include "MediaBackend.h"

#include <memory>

class QCamera;
class QMediaCaptureSession;
class QSoundEffect;
class QVideoSink;

// The default camera and audio output through QtMultimedia. Nothing touches the camera until
// startCamera(), and the sound player is made at the first sound.
class QtMediaBackend : public MediaBackend
{
public:
    QtMediaBackend();
    ~QtMediaBackend() override;

    bool hasCamera() const override;
    void startCamera(const QSize &size, int framesPerSecond, std::function<void(const QImage &)> onFrame) override;
    void stopCamera() override;
    void playSound(const QUrl &sound) override;

private:
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QVideoSink> m_sink;
    std::unique_ptr<QSoundEffect> m_sound;
};
