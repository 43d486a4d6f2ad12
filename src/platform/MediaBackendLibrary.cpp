#include "MediaBackendLibrary.h"

#include "MediaBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcMediaBackend, "vildra.media")

namespace {

MediaBackend *load()
{
    // An installed program's private library directory; else beside the program (the build
    // tree); tests run from elsewhere in the build tree name the build tree in
    // VILDRA_MEDIA_LIBRARY_DIR.
    const QDir programDir(QCoreApplication::applicationDirPath());
    QStringList dirs{programDir.filePath(QStringLiteral("../") + QStringLiteral(VILDRA_MEDIA_INSTALL_DIR)),
                     programDir.path()};
    const QString fromTests = qEnvironmentVariable("VILDRA_MEDIA_LIBRARY_DIR");
    if (!fromTests.isEmpty())
        dirs << fromTests;
    for (const QString &dir : dirs) {
        QLibrary library(QDir(dir).filePath(QStringLiteral("vildra_media")));
        if (!library.load())
            continue;
        const auto create = reinterpret_cast<MediaBackendFactory>(library.resolve(VILDRA_MEDIA_BACKEND_FACTORY));
        if (create)
            return create(); // the library stays loaded: QLibrary's destructor does not unload it
    }
    qCWarning(lcMediaBackend) << "the media library was not found; no camera and no sounds";
    return nullptr;
}

} // namespace

MediaBackend *MediaBackendLibrary::backend()
{
    // Deleted with the application object, while QtMultimedia can still tear down its devices.
    static MediaBackend *const instance = [] {
        MediaBackend *made = load();
        if (made)
            qAddPostRoutine([] { delete backend(); });
        return made;
    }();
    return instance;
}
