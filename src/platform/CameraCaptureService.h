#pragma once

#include <QObject>

class MediaItem;

// The system's own camera screen for a still picture. One capture at a time: it ends with
// captured(), cancelled() or failed(). The item handed over is the service's child until the
// receiver adopts it (setParent), so an item nobody takes is still freed.
class CameraCaptureService : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool isSupported() const = 0;
    virtual void launch() = 0;

signals:
    void captured(MediaItem *media);
    void cancelled();
    void failed();
};
