/*
 * Forwards camera calls to the shared media backend and turns the frames it delivers into
 * frameChanged(); without a backend there is no camera and start() does nothing.
 */
#include "QtCameraFrameSource.h"

#include "MediaBackend.h"
#include "MediaBackendLibrary.h"

#include <QPointer>

QtCameraFrameSource::QtCameraFrameSource(QObject *parent) : CameraFrameSource(parent) {}

QtCameraFrameSource::~QtCameraFrameSource()
{
    stop();
}

bool QtCameraFrameSource::isAvailable() const
{
    MediaBackend *media = MediaBackendLibrary::backend();
    return media && media->hasCamera();
}

void QtCameraFrameSource::start(const QSize &size, int framesPerSecond)
{
    MediaBackend *media = MediaBackendLibrary::backend();
    if (!media)
        return;
    m_started = true;
    // The backend can outlive this object, so the guarded pointer drops any frame that comes after
    // it is gone.
    media->startCamera(size, framesPerSecond, [self = QPointer<QtCameraFrameSource>(this)](const QImage &frame) {
        if (self)
            emit self->frameChanged(frame);
    });
}

void QtCameraFrameSource::stop()
{
    // A source never started has no reason to load the library just to stop.
    if (!m_started)
        return;
    m_started = false;
    if (MediaBackend *media = MediaBackendLibrary::backend())
        media->stopCamera();
}
