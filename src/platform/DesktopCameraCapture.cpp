/*
 * Answers each launch() with captured() or cancelled(), depending on whether bytes were waiting.
 */
#include "DesktopCameraCapture.h"

#include "MediaItem.h"

#include <QTimer>

DesktopCameraCapture::DesktopCameraCapture(bool supported, QObject *parent)
    : CameraCaptureService(parent), m_supported(supported)
{
}

void DesktopCameraCapture::launch()
{
    // Taking the bytes out uses them for one launch only; the timer delivers the answer after
    // launch() has returned.
    std::optional<QByteArray> bytes = std::exchange(m_next, std::nullopt);
    QTimer::singleShot(0, this, [this, bytes] {
        if (bytes)
            emit captured(new MediaItem(*bytes, QUrl(), MediaItem::Delivery::AtOnce, this));
        else
            emit cancelled();
    });
}
