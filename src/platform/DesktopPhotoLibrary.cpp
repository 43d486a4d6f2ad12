/*
 * Hands over a picture either from a path set beforehand or through a dialog that the window shows
 * on browseRequested(). m_browsing marks a dialog awaiting its answer, which pick() or cancel()
 * gives once.
 */
#include "DesktopPhotoLibrary.h"

#include "MediaItem.h"
#include "Platform.h"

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

void DesktopPhotoLibrary::browseForImage(const QRect &)
{
    if (!m_scriptedPick.isEmpty()) {
        // The path serves one browse; the next opens the dialog again. The timer lets
        // browseForImage() return before picked() is emitted.
        const QString path = std::exchange(m_scriptedPick, QString());
        QTimer::singleShot(0, this, [this, path] { emit picked(MediaItem::fromLocalFile(path, this)); });
        return;
    }
    m_browsing = true;
    emit browseRequested();
}

void DesktopPhotoLibrary::pick(const QUrl &file)
{
    // An answer with no browse open, or a second one, is dropped without a signal.
    if (!std::exchange(m_browsing, false))
        return;
    if (!file.isLocalFile()) {
        emit failed();
        return;
    }
    emit picked(MediaItem::fromLocalFile(file.toLocalFile(), this));
}

void DesktopPhotoLibrary::cancel()
{
    if (std::exchange(m_browsing, false))
        emit cancelled();
}
