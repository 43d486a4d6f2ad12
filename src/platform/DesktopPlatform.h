#pragma once

#include "DesktopCameraCapture.h"
#include "DesktopPhotoLibrary.h"
#include "Platform.h"

#include "QtCameraFrameSource.h"
#include "QtSpeechEngine.h"
#include <QStringList>

// The desktop: the system browser is real, toasts show inside the window, and there is no
// vibration and no backup service to exclude a directory from. Sounds play on the default
// audio output, when the machine has one (through the media library, loaded at the first
// sound). The photo library is a file dialog; the system camera screen exists only where the
// profile says so (scripted sessions). The live camera of the in-app camera screen is the
// machine's default camera, if any. Speech is Qt TextToSpeech.
class DesktopPlatform : public Platform
{
    Q_OBJECT
public:
    explicit DesktopPlatform(DeviceProfile profile, QObject *parent = nullptr);

    bool excludeFromBackup(const QString &nativePath) override;
    void vibrate(int durationMs) override;
    void playSound(const QUrl &sound) override;
    void showToast(const QString &text, int durationMs, ToastPosition position, ToastScope scope) override;
    bool openUrl(const QUrl &url) override;
    // A phone profile stands in for its dialler: the number is kept (dialled()) and the
    // request reported, as the system's call screen would take it over.
    bool dial(const QString &number) override;
    QStringList dialled() const { return m_dialled; }

private:
    DesktopCameraCapture m_cameraCapture;
    DesktopPhotoLibrary m_photoLibrary;
    QtCameraFrameSource m_cameraFrames;
    QtSpeechEngine m_speech; // started at the first screen that offers speech
    QStringList m_dialled;
};
