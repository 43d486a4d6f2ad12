/*
 * Rebuilds the whole model for one language choice. The text table is registered first, because
 * the fetch steps look their texts up in it through getLabel. Sites, tours, rewards and map
 * corners are then made from the content tables and registered with the hub; rewards are copied
 * from the registered tours, so they must follow them. Picture list, visited sites and persisted
 * object start out empty here. On a load, InitializeApplicationCommand sends this notification
 * first and registers its own versions from the file afterwards.
 */
#include "LanguageCommand.h"

#include "app/ApplicationConst.h"
#include "app/ApplicationNotification.h"
#include "app/Content.h"
#include "app/model/PersistedDataFile.h"
#include "app/model/LanguageChoiceBody.h"
#include "app/model/proxy/ImagesInfoVo.h"
#include "app/model/proxy/LanguagesVo.h"
#include "app/model/proxy/RewardsVo.h"
#include "app/model/proxy/SiteVisitedVo.h"
#include "app/model/proxy/SitesVo.h"
#include "app/model/proxy/ToursVo.h"
#include "app/model/vo/CoordinateVo.h"
#include "app/model/vo/DifficultyVo.h"
#include "app/model/vo/MapCoordinateInfoVo.h"
#include "app/model/vo/MapInfoVo.h"
#include "app/model/vo/RewardVo.h"
#include "app/model/vo/SiteVo.h"
#include "app/model/vo/TourVo.h"
#include "lib/hub/Facade.h"
#include "lib/hub/TypedBody.h"
#include "app/util/OverlayNames.h"
#include "app/util/SaveFailureNotice.h"
#include "lib/util/BackgroundFileWriter.h"
#include "lib/util/DataStorage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>

namespace {
// InitializeApplicationCommand::save writes its lists under these same two keys, so the first file
// and later ones have the same layout.
const QString KEY_IMAGES = QLatin1String(PersistedDataFile::Key::PICTURES);
const QString KEY_SITES = QLatin1String(PersistedDataFile::Key::SITES);

// A field of a content row taken as it is: absent when the row lacks it.
Text rowText(const QVariantMap &row, const QString &key)
{
    // Only a missing or null value counts as absent. A text that is present but empty comes back
    // as an empty text, so callers can tell the two apart.
    const QVariant value = row.value(key);
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

// Each number goes through toReal, so a field the row lacks becomes not-a-number instead of 0,
// which would pass for a real coordinate.
CoordinateVo corner(const QVariantMap &row)
{
    CoordinateVo point;
    point.setLongitude(LanguageCommand::toReal(row.value(QStringLiteral("longitude"))));
    point.setLatitude(LanguageCommand::toReal(row.value(QStringLiteral("latitude"))));
    point.setEast(LanguageCommand::toReal(row.value(QStringLiteral("east"))));
    point.setNorth(LanguageCommand::toReal(row.value(QStringLiteral("north"))));
    return point;
}
} // namespace

void LanguageCommand::execute(const Notification &notification)
{
    Facade *hub = facade();
    if (!hub)
        return;
    // A body of another type ends the command here, before anything is registered, so the model in
    // use stays as it was.
    const auto choice = typedBody<LanguageChoiceBody>(notification.getBody(), "setLanguage");
    if (!choice)
        return;
    // Stored as given: an unknown id selects the Swedish texts but is written back unchanged.
    const QString &id = choice->language;
    // False when the choice comes from a loaded file. Writing then would replace that file's
    // pictures with the empty list made below.
    const bool writeToFile = choice->writeToFile;

    // Must be set before the fetch steps: while this pointer is null, getLabel finds no text at
    // all.
    m_languages = new LanguagesVo();
    m_languages->setLanguageLabel(id);
    hub->registerProxy(m_languages);
    OverlayNames::apply(m_languages);

    // The first file holds the language and an empty picture list but no sites. The load reads a
    // missing list as an empty one, so such a file is complete enough to start from.
    QJsonObject persisted{{QLatin1String(PersistedDataFile::Key::LANGUAGE), id}, {KEY_IMAGES, QJsonArray()}};
    if (writeToFile) {
        const QString file = PersistedDataFile::path();
        // Without storage directories there is nowhere to write; the model is built all the same.
        if (!file.isEmpty())
            BackgroundFileWriter::write(file, QJsonDocument(persisted).toJson(QJsonDocument::Indented), &SaveFailureNotice::saved);
    }

    const Content &content = Content::builtIn();
    fetchSites(content);
    fetchTours(content);
    fetchRewards();
    fetchMapCoordinateInfo(content);

    // The pointer is kept to recognise this very proxy again after the home screen has been asked
    // for.
    auto *persistData = new Proxy(ApplicationConst::PROXY_PERSIST_DATA, QVariant::fromValue(persisted));
    hub->registerProxy(persistData);
    hub->registerProxy(new ImagesInfoVo(persisted.value(KEY_IMAGES).toArray()));

    sendNotification(ApplicationNotification::CHANGE_VIEW, QVariant(), ApplicationConst::VIEW_HOME);

    // The persisted object is held by value: the proxy gets the extended copy, so that a save
    // before the next load writes an object with "sites" as well.
    persisted.insert(KEY_SITES, QJsonArray());
    // Handlers of the notification may have registered another object under this name. Only the
    // addresses are compared, and the data is set only if this proxy is still the registered one.
    if (hub->retrieveProxy(ApplicationConst::PROXY_PERSIST_DATA) == persistData)
        persistData->setData(QVariant::fromValue(persisted));
    // No site counts as visited yet. After a load, apply() registers this proxy again with the
    // entries read from the file.
    hub->registerProxy(new SiteVisitedVo(persisted.value(KEY_SITES).toArray()));
}

Text LanguageCommand::getLabel(const QString &key) const
{
    const QVariant value = m_languages ? m_languages->getLabel(key) : QVariant();
    // A value of another type is not converted: a number 5 in the table counts as absent and does
    // not become the text "5".
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

// Text is read with a decimal point whatever the device's language: "59.33" gives 59.33, while
// "59,33" and an empty text give not-a-number.
double LanguageCommand::toReal(const QVariant &value)
{
    const int type = value.typeId();
    if (type == QMetaType::QString) {
        bool ok = false;
        const double number = value.toString().toDouble(&ok);
        return ok ? number : std::numeric_limits<double>::quiet_NaN();
    }
    // The number types are listed because QVariant would also convert others, turning a boolean
    // true into 1.
    if (type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong
        || type == QMetaType::UInt || type == QMetaType::ULongLong)
        return value.toDouble();
    return std::numeric_limits<double>::quiet_NaN();
}

// Headings and descriptions in a row are keys into the text table, so they pass through getLabel.
// Ids, image paths and the theme are the same in each language and are taken directly.
void LanguageCommand::fetchSites(const Content &content)
{
    QList<SiteVo *> sites;
    for (const QVariant &entry : content.sites()) {
        const QVariantMap row = entry.toMap();
        auto *site = new SiteVo();
        // The content tables carry no progress. On a load, apply() passes the visited entries to
        // SitesVo once this list is registered.
        site->setCompleted(false);
        // A row without an id gets an empty one, whereas a missing theme stays absent.
        site->setLocationId(rowText(row, QStringLiteral("locationId")).value_or(QString()));
        site->setHeading(getLabel(row.value(QStringLiteral("heading")).toString()));
        site->setSubHeading(getLabel(row.value(QStringLiteral("subHeading")).toString()));
        site->setDescription(getLabel(row.value(QStringLiteral("description")).toString()));
        site->setLongitudeTop(toReal(row.value(QStringLiteral("longitudeTop"))));
        site->setLattitudeLeft(toReal(row.value(QStringLiteral("lattitudeLeft"))));
        site->setLongitudeBottom(toReal(row.value(QStringLiteral("longitudeBottom"))));
        site->setLattitudeRight(toReal(row.value(QStringLiteral("lattitudeRight"))));
        site->setEast(toReal(row.value(QStringLiteral("east"))));
        site->setNorth(toReal(row.value(QStringLiteral("north"))));
        // A missing key gives an empty list, and a single text gives a list of one.
        site->setImages(row.value(QStringLiteral("images")).toStringList());
        site->setImages_thumb(row.value(QStringLiteral("images_thumb")).toStringList());
        site->setTheme(rowText(row, QStringLiteral("theme")));
        sites.append(site);
    }
    facade()->registerProxy(new SitesVo(sites));
}

void LanguageCommand::fetchTours(const Content &content)
{
    QList<TourVo *> tours;
    for (const QVariant &entry : content.tours()) {
        const QVariantMap row = entry.toMap();
        auto *tour = new TourVo();
        tour->setIcons(row.value(QStringLiteral("icons")).toStringList());
        tour->setTourId(rowText(row, QStringLiteral("tourId")).value_or(QString()));
        tour->setCompleted(false);
        tour->setDistance(getLabel(row.value(QStringLiteral("distance")).toString()));
        tour->setTime(getLabel(row.value(QStringLiteral("time")).toString()));
        tour->setTitle(getLabel(row.value(QStringLiteral("title")).toString()));
        tour->setSubTitle(getLabel(row.value(QStringLiteral("subTitle")).toString()));
        tour->setDescription(getLabel(row.value(QStringLiteral("description")).toString()));
        tour->setFacebookMessage(getLabel(row.value(QStringLiteral("facebookMessage")).toString()));
        tour->setCompleteMessage(getLabel(row.value(QStringLiteral("completeMessage")).toString()));
        // The tour keeps the ids only, not the SiteVo objects made by fetchSites.
        tour->setSites(row.value(QStringLiteral("locationIds")).toStringList());
        tour->setRewardId(rowText(row, QStringLiteral("rewardId")).value_or(QString()));

        // A row without this block gives an empty map: the four numbers become not-a-number and
        // the overlay is absent.
        const QVariantMap window = row.value(QStringLiteral("mapInfo")).toMap();
        MapInfoVo mapInfo;
        mapInfo.setWidth(toReal(window.value(QStringLiteral("width"))));
        mapInfo.setHeight(toReal(window.value(QStringLiteral("height"))));
        mapInfo.setX(toReal(window.value(QStringLiteral("x"))));
        mapInfo.setY(toReal(window.value(QStringLiteral("y"))));
        mapInfo.setOverlay(rowText(window, QStringLiteral("overlay")));
        tour->setMapInfo(mapInfo);

        QList<DifficultyVo> difficulties;
        for (const QVariant &note : row.value(QStringLiteral("difficulties")).toList()) {
            const QVariantMap fields = note.toMap();
            DifficultyVo difficulty;
            // Unlike the tour's own title, these texts come straight from the row, not through
            // getLabel, so they do not change with the language.
            difficulty.setTitle(rowText(fields, QStringLiteral("title")));
            difficulty.setDescription(rowText(fields, QStringLiteral("description")));
            difficulties.append(difficulty);
        }
        tour->setDifficulties(difficulties);
        tours.append(tour);
    }
    facade()->registerProxy(new ToursVo(tours));
}

void LanguageCommand::fetchRewards()
{
    // Reward k belongs to tour k: they are tied only by this walk over the registered tours.
    QList<RewardVo *> rewards;
    // Without a registered tour list the loop is skipped, and an empty reward list is still
    // registered below.
    if (const auto *tours = facade()->retrieveProxy<ToursVo>(ToursVo::NAME)) {
        for (const TourVo *tour : tours->toursList()) {
            auto *reward = new RewardVo();
            reward->setCompleted(false);
            reward->setId(tour->rewardId());
            reward->setFacebookMessage(tour->facebookMessage());
            reward->setCompleteMessage(tour->completeMessage());
            reward->setImage(REWARD_IMAGE);
            reward->setTotalSites(tour->sites().size());
            reward->setCompletedSites(tour->sites().size());
            reward->setTitle(tour->title());
            reward->setStatusMessage(getLabel(QStringLiteral("statusMessage")));
            rewards.append(reward);
        }
    }
    facade()->registerProxy(new RewardsVo(rewards));
}

void LanguageCommand::fetchMapCoordinateInfo(const Content &content)
{
    auto *calibration = new MapCoordinateInfoVo(ApplicationConst::PROXY_MAP_COORDINATE);
    // The corners are stored by the position of their row, not by geography; rows after the
    // fourth are ignored, and missing rows leave their corner unset.
    const QVariantList rows = content.mapCoordinateInfo();
    for (int i = 0; i < rows.size(); ++i) {
        const CoordinateVo point = corner(rows.at(i).toMap());
        // The rows run down the left side and then down the right: index 1 is the bottom left
        // corner, not the top right.
        switch (i) {
        case 0:
            calibration->setTopLeft(point);
            break;
        case 1:
            calibration->setBottomLeft(point);
            break;
        case 2:
            calibration->setTopRight(point);
            break;
        case 3:
            calibration->setBottomRight(point);
            break;
        default:
            break;
        }
    }
    facade()->registerProxy(calibration);
}
