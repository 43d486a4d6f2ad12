#pragma once

#include "app/model/MapViewBody.h"
#include "app/model/PictureViewerBody.h"
#include "app/model/RewardViewBody.h"
#include "app/model/SiteViewBody.h"
#include "lib/util/UploadItem.h"

#include <QHash>
#include <QMetaType>
#include <QString>
#include <QUrl>

class ViewNavigator;

// Each screen's names in one place: the view change's type that asks for it ("mapsView"), its
// QML file's base name, which is the class the navigator shows ("MapView"), and its mediator's
// class ("MapViewMediator"), which the QML file declares as `mediatedClass`, the factory makes and
// the hub holds the mediator under, and the one type of body it is asked with (none: it takes
// none). Tests may point a class at a stand-in file.
class ViewCatalog
{
public:
    struct Screen {
        const char *viewId;
        const char *viewClass;
        const char *mediator;
        QMetaType body; // invalid: the screen takes no body
    };

    static constexpr Screen LANGUAGE{"languageSelectionView", "LanguageView", "LanguageViewMediator"};
    static constexpr Screen HOME{"homeView", "HomeView", "HomeViewMediator"};
    static constexpr Screen TOURS{"toursView", "ToursView", "ToursViewMediator"};
    static constexpr Screen MAP{"mapsView", "MapView", "MapViewMediator", QMetaType::fromType<MapViewBody>()};
    static constexpr Screen SITE{"siteView", "SiteView", "SiteViewMediator", QMetaType::fromType<SiteViewBody>()};
    static constexpr Screen INFO{"homeInfoView", "InfoView", "InfoViewMediator"};
    static constexpr Screen REWARD{"rewardsView", "RewardView", "RewardViewMediator", QMetaType::fromType<RewardViewBody>()};
    static constexpr Screen PICTURE{"pictureView", "PictureView", "PictureViewMediator"};
    static constexpr Screen FULLSCREEN{"FullScreenView", "FullScreenView", "FullScreenViewMediator", QMetaType::fromType<PictureViewerBody>()};
    static constexpr Screen UPLOADINFO{"uploadInfo", "UploadInfoView", "UploadInfoViewMediator", QMetaType::fromType<UploadItem>()};
    static constexpr Screen CAMERA{"cameraView", "CameraView", "CameraViewMediator"};
    static constexpr Screen SCREENS[] = {LANGUAGE, HOME, TOURS, MAP, SITE, INFO, REWARD, PICTURE, FULLSCREEN, UPLOADINFO, CAMERA};

    static inline const QString LANGUAGE_VIEW = QLatin1String(LANGUAGE.viewClass);
    static inline const QString HOME_VIEW = QLatin1String(HOME.viewClass);
    static inline const QString TOURS_VIEW = QLatin1String(TOURS.viewClass);
    static inline const QString MAP_VIEW = QLatin1String(MAP.viewClass);
    static inline const QString SITE_VIEW = QLatin1String(SITE.viewClass);
    static inline const QString INFO_VIEW = QLatin1String(INFO.viewClass);
    static inline const QString REWARD_VIEW = QLatin1String(REWARD.viewClass);
    static inline const QString PICTURE_VIEW = QLatin1String(PICTURE.viewClass);
    static inline const QString FULLSCREEN_VIEW = QLatin1String(FULLSCREEN.viewClass);
    static inline const QString UPLOADINFO_VIEW = QLatin1String(UPLOADINFO.viewClass);
    static inline const QString CAMERA_VIEW = QLatin1String(CAMERA.viewClass);

    // The screen a view change's type asks for; null when it names none.
    static const Screen *byViewId(QStringView viewId);

    static QUrl url(const QString &viewClass);
    // The class of the navigator's view at `index` (the top one by default); empty when none.
    static QString classAt(const ViewNavigator *navigator, int index = -1);

    static void setUrl(const QString &viewClass, const QUrl &url);
    static void resetUrls();

private:
    static QHash<QString, QUrl> &overrides();
};
