#pragma once

#include "CameraFrameSource.h"

#include <QTimer>

// A camera that shows one given picture, at the rate it was started with: for scripted
// sessions and tests on machines without a camera. It remembers what it was asked for.
class ScriptedCameraFrameSource : public CameraFrameSource
{
    Q_OBJECT
public:
    explicit ScriptedCameraFrameSource(QObject *parent = nullptr);

    // The picture each frame shows from now on; frames follow at once when started.
    void setPicture(const QImage &picture);
    // Sends one frame now, started or not (tests).
    void sendFrame(const QImage &frame) { emit frameChanged(frame); }

    bool isAvailable() const override { return m_available; }
    void setAvailable(bool available) { m_available = available; }
    void start(const QSize &size, int framesPerSecond) override;
    void stop() override;

    bool isStarted() const { return m_timer.isActive(); }
    QSize requestedSize() const { return m_size; }
    int requestedFramesPerSecond() const { return m_fps; }
    int startCount() const { return m_starts; }

private:
    QTimer m_timer;
    QImage m_picture;
    QSize m_size;
    int m_fps = 0;
    int m_starts = 0;
    bool m_available = true;
};
