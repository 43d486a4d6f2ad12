#pragma once

#include <QHash>
#include <QString>
#include <QUrl>

class ViewNavigator;

// Which QML file each screen class is, so that the view command can tell what the navigator
// shows. A class is named by its file's base name ("MapView"); tests may point a class at a
// stand-in file.
class ViewCatalog
{
public:
    static inline const QString LANGUAGE_VIEW = QStringLiteral("LanguageView");
    static inline const QString HOME_VIEW = QStringLiteral("HomeView");
    static inline const QString TOURS_VIEW = QStringLiteral("ToursView");
    static inline const QString MAP_VIEW = QStringLiteral("MapView");
    static inline const QString SITE_VIEW = QStringLiteral("SiteView");
    static inline const QString INFO_VIEW = QStringLiteral("InfoView");
    static inline const QString REWARD_VIEW = QStringLiteral("RewardView");
    static inline const QString PICTURE_VIEW = QStringLiteral("PictureView");
    static inline const QString FULLSCREEN_VIEW = QStringLiteral("FullScreenView");
    static inline const QString UPLOADINFO_VIEW = QStringLiteral("UploadInfoView");
    static inline const QString CAMERA_VIEW = QStringLiteral("CameraView");

    static QUrl url(const QString &viewClass);
    // The class of the navigator's view at `index` (the top one by default); empty when none.
    static QString classAt(const ViewNavigator *navigator, int index = -1);

    static void setUrl(const QString &viewClass, const QUrl &url);
    static void resetUrls();

private:
    static QHash<QString, QUrl> &overrides();
};
