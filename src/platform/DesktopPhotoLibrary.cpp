#include "DesktopPhotoLibrary.h"

#include "MediaItem.h"
#include "Platform.h"

#include <QFileInfo>
#include <QJSEngine>
#include <QStandardPaths>
#include <QTimer>

DesktopPhotoLibrary::DesktopPhotoLibrary(QObject *parent) : PhotoLibrary(parent) {}

DesktopPhotoLibrary *DesktopPhotoLibrary::create(QQmlEngine *, QJSEngine *)
{
    // The window talks to the platform's own library; without one (tests) to a detached one.
    Platform *platform = Platform::instance();
    if (auto *library = platform ? qobject_cast<DesktopPhotoLibrary *>(platform->photoLibrary()) : nullptr) {
        // Keeps the QML engine from deleting a library that it did not create.
        QJSEngine::setObjectOwnership(library, QJSEngine::CppOwnership);
        return library;
    }
    return new DesktopPhotoLibrary();
}

QUrl DesktopPhotoLibrary::folder() const
{
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

namespace {
// The file a picked name stands for: a link the visitor picked is their picture where it lies,
// so the record names that file itself, which the app opens without following links.
QString pickedFile(const QString &path)
{
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? path : resolved;
}
} // namespace

void DesktopPhotoLibrary::browseForImage(const QRect &)
{
    if (!m_scriptedPick.isEmpty()) {
        const QString path = std::exchange(m_scriptedPick, QString());
        QTimer::singleShot(0, this, [this, path] { emit picked(MediaItem::fromLocalFile(pickedFile(path), this)); });
        return;
    }
    m_browsing = true;
    emit browseRequested();
}

void DesktopPhotoLibrary::pick(const QUrl &file)
{
    if (!std::exchange(m_browsing, false))
        return;
    if (!file.isLocalFile()) {
        emit failed();
        return;
    }
    emit picked(MediaItem::fromLocalFile(pickedFile(file.toLocalFile()), this));
}

void DesktopPhotoLibrary::cancel()
{
    if (std::exchange(m_browsing, false))
        emit cancelled();
}
