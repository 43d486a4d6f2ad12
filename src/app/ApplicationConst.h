#pragma once

#include "app/view/ViewCatalog.h"

#include <QString>
#include <QUrl>

// View names (the type of a view change, each screen's taken from ViewCatalog), the names of the
// proxies that have no class of their own (a list proxy carries its name as its NAME), and the
// addresses of the park's services.
class ApplicationConst
{
public:
    ApplicationConst() = delete;

    static inline const QString LANG_SELECTION_VIEW = QLatin1String(ViewCatalog::LANGUAGE.viewId);
    static inline const QString VIEW_HOME = QLatin1String(ViewCatalog::HOME.viewId);
    static inline const QString VIEW_TOURS = QLatin1String(ViewCatalog::TOURS.viewId);
    static inline const QString VIEW_MAPS = QLatin1String(ViewCatalog::MAP.viewId);
    static inline const QString VIEW_SITE = QLatin1String(ViewCatalog::SITE.viewId);
    static inline const QString VIEW_HOMEINFO = QLatin1String(ViewCatalog::INFO.viewId);
    static inline const QString VIEW_REWARDS = QLatin1String(ViewCatalog::REWARD.viewId);
    static inline const QString VIEW_PICTURE = QLatin1String(ViewCatalog::PICTURE.viewId);
    static inline const QString VIEW_FULLSCREEN = QLatin1String(ViewCatalog::FULLSCREEN.viewId);
    static inline const QString VIEW_UPLOADINFO = QLatin1String(ViewCatalog::UPLOADINFO.viewId);
    static inline const QString VIEW_CAMERA = QLatin1String(ViewCatalog::CAMERA.viewId);
    static inline const QString POP_VIEW = QStringLiteral("popView");

    // The app's name to the desktop: its desktop entry, icon and AppStream id, the Wayland app
    // id, and the id the system's location service knows it by.
    static inline const QString DESKTOP_ID = QStringLiteral("org.lindmora.Vildra");

    static inline const QString PROXY_PERSIST_DATA = QStringLiteral("persistData");
    static inline const QString PROXY_MAP_COORDINATE = QStringLiteral("mapCoordinateProxy");
    static inline const QString PROXY_UPLOAD_IMAGE_DATA = QStringLiteral("uploadImageData");

    static inline const QString AWARD_IMAGE_PATH = QStringLiteral("/vildra/sites/default/img/award_fb.jpg");

    // Formed from the server setting, so both follow its scheme and host.
    static QUrl UPLOAD_URL();
    static QUrl AWARD_IMAGE();
    static QString FACEBOOK_ID();
};
