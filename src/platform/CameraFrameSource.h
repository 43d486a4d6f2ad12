#pragma once

#include <QImage>
#include <QObject>
#include <QSize>

// The device's live camera as a stream of pictures, for the in-app camera screen. The platform
// installs the real one; tests and scenarios put scripted ones in.
class CameraFrameSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether the device has a camera at all.
    virtual bool isAvailable() const = 0;
    // Starts the default camera in the capture mode nearest to `size` at `framesPerSecond`;
    // frames then arrive through frameChanged(). Nothing happens without a camera.
    virtual void start(const QSize &size, int framesPerSecond) = 0;
    virtual void stop() = 0;

signals:
    void frameChanged(const QImage &frame);
};
