#pragma once

#include "CameraCaptureService.h"
#include "CameraFrameSource.h"
#include "DeviceProfile.h"
#include "PhotoLibrary.h"
#include "SpeechEngine.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

// The device services the app uses, behind one class with one implementation per platform.
// The composition root makes one and its context installs it: commands and screens get it from
// that context, and what QML makes, which has no constructor to hand it to, asks instance().
class Platform : public QObject
{
    Q_OBJECT
public:
    enum class ToastPosition { Top, Bottom };
    Q_ENUM(ToastPosition)
    // A screen's toast goes when its screen goes; the app's own (news from work in the
    // background) stays its time whatever screen comes, as a phone's system toast does.
    enum class ToastScope { Screen, App };
    Q_ENUM(ToastScope)

    explicit Platform(DeviceProfile profile, QObject *parent = nullptr);
    ~Platform() override;

    static Platform *instance();
    static void setInstance(Platform *platform);

    const DeviceProfile &profile() const { return m_profile; }
    bool has(DeviceProfile::Service service) const { return m_profile.has(service); }

    // Excludes a directory from device backups; false where the device cannot.
    virtual bool excludeFromBackup(const QString &nativePath) = 0;
    // Buzzes for the time given where the device can (DeviceProfile::Vibration); else nothing.
    virtual void vibrate(int durationMs) = 0;
    // Plays a short sound once, without waiting for it; a device without sound output stays
    // silent and reports nothing.
    virtual void playSound(const QUrl &sound) = 0;
    virtual void showToast(const QString &text, int durationMs, ToastPosition position,
                           ToastScope scope = ToastScope::Screen)
        = 0;
    // Takes back the toast showing `text` while it still shows (a notice that no longer holds);
    // another toast, or none, stays as it is.
    virtual void cancelToast(const QString &text) { emit toastCancelled(text); }
    virtual bool openUrl(const QUrl &url) = 0;
    // Opens the phone's dialler with the number filled in, where the device has one
    // (DeviceProfile::PhoneDialler); false where it has none or would not open.
    virtual bool dial(const QString &number)
    {
        Q_UNUSED(number)
        return false;
    }

    // Whether the system's screen reader is speaking now: the app's own speech waits for it.
    // The platform reports it as the screen reader starts and stops.
    bool screenReaderSpeaking() const { return m_screenReaderSpeaking; }
    void setScreenReaderSpeaking(bool speaking);

    // The system's camera screen and photo picker; null where the platform has none. The
    // platform installs its own; tests put fakes in. Not owned.
    CameraCaptureService *cameraCapture() const { return m_cameraCapture; }
    void setCameraCapture(CameraCaptureService *service) { m_cameraCapture = service; }
    PhotoLibrary *photoLibrary() const { return m_photoLibrary; }
    void setPhotoLibrary(PhotoLibrary *library) { m_photoLibrary = library; }
    // The live camera of the in-app camera screen; null where there is none. Not owned.
    CameraFrameSource *cameraFrames() const { return m_cameraFrames; }
    void setCameraFrames(CameraFrameSource *source) { m_cameraFrames = source; }
    // Text-to-speech; null where the device has no engine. Not owned.
    SpeechEngine *speech() const { return m_speech; }
    void setSpeech(SpeechEngine *engine) { m_speech = engine; }

signals:
    // A toast shown inside the window, for platforms without a system toast.
    void toastRequested(const QString &text, int durationMs, Platform::ToastPosition position,
                        Platform::ToastScope scope);
    void toastCancelled(const QString &text);
    void screenReaderSpeakingChanged(bool speaking);

private:
    DeviceProfile m_profile;
    QPointer<CameraCaptureService> m_cameraCapture;
    QPointer<PhotoLibrary> m_photoLibrary;
    QPointer<CameraFrameSource> m_cameraFrames;
    QPointer<SpeechEngine> m_speech;
    bool m_screenReaderSpeaking = false;
};
