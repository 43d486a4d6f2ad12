#pragma once

#include "CameraCaptureService.h"

#include <QByteArray>
#include <optional>

// A desktop has no system camera screen. Where a profile says it has one, a scripted session
// gives the bytes of the next picture with captureNext(), handed over without a file as a
// phone's camera does; a launch with nothing given cancels.
class DesktopCameraCapture : public CameraCaptureService
{
    Q_OBJECT
public:
    DesktopCameraCapture(bool supported, QObject *parent = nullptr);

    bool isSupported() const override { return m_supported; }
    void launch() override;

    void captureNext(const QByteArray &bytes) { m_next = bytes; }

private:
    bool m_supported;
    std::optional<QByteArray> m_next;
};
