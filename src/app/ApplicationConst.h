#pragma once

#include <QString>
#include <QUrl>

// View names (the type of a view change), the names of the proxies that have no class of their
// own (a list proxy carries its name as its NAME), and the addresses of the park's services.
class ApplicationConst
{
public:
    ApplicationConst() = delete;

    static inline const QString LANG_SELECTION_VIEW = QStringLiteral("languageSelectionView");
    static inline const QString VIEW_HOME = QStringLiteral("homeView");
    static inline const QString VIEW_TOURS = QStringLiteral("toursView");
    static inline const QString VIEW_MAPS = QStringLiteral("mapsView");
    static inline const QString VIEW_SITE = QStringLiteral("siteView");
    static inline const QString VIEW_HOMEINFO = QStringLiteral("homeInfoView");
    static inline const QString VIEW_REWARDS = QStringLiteral("rewardsView");
    static inline const QString VIEW_PICTURE = QStringLiteral("pictureView");
    static inline const QString VIEW_FULLSCREEN = QStringLiteral("FullScreenView");
    static inline const QString VIEW_UPLOADINFO = QStringLiteral("uploadInfo");
    static inline const QString VIEW_CAMERA = QStringLiteral("cameraView");
    static inline const QString POP_VIEW = QStringLiteral("popView");

    static inline const QString PROXY_PERSIST_DATA = QStringLiteral("persistData");
    static inline const QString PROXY_MAP_COORDINATE = QStringLiteral("mapCoordinateProxy");
    static inline const QString PROXY_UPLOAD_IMAGE_DATA = QStringLiteral("uploadImageData");

    static inline const QString AWARD_IMAGE_PATH = QStringLiteral("/vildra/sites/default/img/award_fb.jpg");

    // Formed from the server setting, so both follow its scheme and host.
    static QUrl UPLOAD_URL();
    static QUrl AWARD_IMAGE();
    static QString FACEBOOK_ID();
};
