/*
 * Serves the app's device requests within the limits of the profile. The constructor registers the
 * camera, photo library and speech members with the base class, which then refers to them by
 * address. Sounds and web addresses are passed on, toasts leave as a signal, and dialled numbers
 * are only recorded.
 */
#include "DesktopPlatform.h"

#include "MediaBackend.h"
#include "MediaBackendLibrary.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>

// The base class is built before the members, so has() can already read the profile in the
// initialiser list.
DesktopPlatform::DesktopPlatform(DeviceProfile profile, QObject *parent)
    : Platform(std::move(profile), parent), m_cameraCapture(has(DeviceProfile::CameraCapture))
{
    if (has(DeviceProfile::CameraCapture))
        setCameraCapture(&m_cameraCapture);
    if (has(DeviceProfile::PhotoLibrary))
        setPhotoLibrary(&m_photoLibrary);
    if (has(DeviceProfile::Camera))
        setCameraFrames(&m_cameraFrames);
    setSpeech(&m_speech);
}

bool DesktopPlatform::excludeFromBackup(const QString &nativePath)
{
    // A phone profile run on the desktop marks the directory the way desktop backup tools
    // understand: a CACHEDIR.TAG file. The desktop profile itself has no such service.
    if (!has(DeviceProfile::BackupExclusion))
        return false;
    QFile tag(QDir(QDir::fromNativeSeparators(nativePath)).filePath(QStringLiteral("CACHEDIR.TAG")));
    // A tag already there counts as done, whatever it holds, so repeated calls write nothing.
    if (tag.exists())
        return true;
    if (!tag.open(QIODevice::WriteOnly))
        return false;
    tag.write("Signature: 8a477f597d28d172789f06886806bc55\n"
              "# Vildra's private data; kept out of backups.\n");
    // Flushing pushes out the buffered bytes now, so a write error can still turn the answer to
    // false.
    return tag.flush();
}

void DesktopPlatform::vibrate(int durationMs)
{
    Q_UNUSED(durationMs) // a desktop has no vibration motor
}

void DesktopPlatform::playSound(const QUrl &sound)
{
    if (MediaBackend *media = MediaBackendLibrary::backend())
        media->playSound(sound);
}

void DesktopPlatform::showToast(const QString &text, int durationMs, ToastPosition position, ToastScope scope)
{
    emit toastRequested(text, durationMs, position, scope);
}

bool DesktopPlatform::openUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return false;
    return QDesktopServices::openUrl(url);
}

bool DesktopPlatform::dial(const QString &number)
{
    if (!has(DeviceProfile::PhoneDialler))
        return false;
    m_dialled.append(number);
    return true;
}
