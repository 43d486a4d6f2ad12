#pragma once

#include "CameraFrameSource.h"

// The default camera through QtMultimedia, in the media library loaded at the first question
// about the camera. Nothing touches the camera until start().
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
    bool m_started = false;
};
