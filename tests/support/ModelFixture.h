/*
 * Builds a small in-memory model and a command that registers it with a hub. Sites and tours draw
 * on the same id lists, and the rewards are derived from the tours, so ids and totals agree
 * between them. Once bindLanguage has tied the command to "setLanguage", each run builds and
 * registers new objects and adds the notification's body to a list shared by the whole process.
 */
#pragma once

#include "app/ApplicationConst.h"
#include "app/model/proxy/ImagesInfoVo.h"
#include "app/model/proxy/RewardsVo.h"
#include "app/model/proxy/SiteVisitedVo.h"
#include "app/model/proxy/SitesVo.h"
#include "app/model/proxy/ToursVo.h"
#include "app/model/vo/MapCoordinateInfoVo.h"
#include "lib/hub/Command.h"
#include "lib/hub/Facade.h"
#include "app/model/LanguageChoiceBody.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>

// A small park for model tests: four sites and two tours that share one site.
//   sites, in list order: "9", "11", "50", "51"
//   tour "t001" (reward "r01"): "9", "11", "50"
//   tour "t002" (reward "r02"): "51", "50"  (ids not in site-list order)
namespace ModelFixture {

inline const QStringList SITE_IDS = {QStringLiteral("9"), QStringLiteral("11"), QStringLiteral("50"),
                                     QStringLiteral("51")};
inline const QStringList TOUR1_SITES = {QStringLiteral("9"), QStringLiteral("11"), QStringLiteral("50")};
inline const QStringList TOUR2_SITES = {QStringLiteral("51"), QStringLiteral("50")};

inline SitesVo *makeSites()
{
    QList<SiteVo *> sites;
    // Moves each site 0.01 further along both axes so that no two share a position: "9" lies at
    // 18.1, 59.1 and "51", the fourth, at about 18.13, 59.13. Top equals bottom and left equals
    // right, so a site is a point, not an area.
    double offset = 0;
    for (const QString &id : SITE_IDS) {
        auto *site = new SiteVo();
        site->setLocationId(id);
        site->setHeading(QStringLiteral("Site ") + id);
        site->setTheme(QStringLiteral("geo"));
        site->setLongitudeTop(18.1 + offset);
        site->setLongitudeBottom(18.1 + offset);
        site->setLattitudeLeft(59.1 + offset);
        site->setLattitudeRight(59.1 + offset);
        offset += 0.01;
        sites.append(site);
    }
    return new SitesVo(sites);
}

inline ToursVo *makeTours()
{
    auto *first = new TourVo();
    first->setTourId(QStringLiteral("t001"));
    first->setRewardId(QStringLiteral("r01"));
    first->setTitle(QStringLiteral("Tour one"));
    first->setSites(TOUR1_SITES);
    first->mapInfo().setX(100);
    first->mapInfo().setOverlay(QStringLiteral("map01"));
    auto *second = new TourVo();
    second->setTourId(QStringLiteral("t002"));
    second->setRewardId(QStringLiteral("r02"));
    second->setTitle(QStringLiteral("Tour two"));
    second->setSites(TOUR2_SITES);
    second->mapInfo().setX(200);
    second->mapInfo().setOverlay(QStringLiteral("map02"));
    return new ToursVo({first, second});
}

inline RewardsVo *makeRewards(const ToursVo &tours)
{
    QList<RewardVo *> rewards;
    for (TourVo *tour : tours.toursList()) {
        auto *reward = new RewardVo();
        reward->setId(tour->rewardId());
        reward->setTitle(tour->title());
        // Both counts come from the length of the tour's site list: 3 and 3 for "r01", 2 and 2 for
        // "r02".
        reward->setTotalSites(tour->sites().size());
        reward->setCompletedSites(tour->sites().size());
        rewards.append(reward);
    }
    return new RewardsVo(rewards);
}

// Stands in for the language command: registers the model built from the fixture, with every
// flag false, and the placeholders that the load replaces. Remembers what it was sent.
class LanguageStandIn : public Command
{
public:
    static QList<LanguageChoiceBody> &bodies()
    {
        // A function-local static outlives the command objects and the hub, so entries carry over
        // between tests in one process until bindLanguage clears them.
        static QList<LanguageChoiceBody> list;
        return list;
    }

    void execute(const Notification &notification) override
    {
        bodies().append(notification.getBody().value<LanguageChoiceBody>());
        Facade *hub = facade();
        hub->registerProxy(makeSites());
        // Kept in a variable because the rewards are worked out from these same tours, which are
        // read again after the hub has been given them.
        auto *tours = makeTours();
        hub->registerProxy(tours);
        hub->registerProxy(makeRewards(*tours));
        hub->registerProxy(new MapCoordinateInfoVo());
        QJsonObject persisted{{QStringLiteral("language"), notification.getBody().value<LanguageChoiceBody>().language},
                              {QStringLiteral("imagesInfo"), QJsonArray()}};
        hub->registerProxy(new ImagesInfoVo(QJsonArray()));
        persisted.insert(QStringLiteral("sites"), QJsonArray());
        // fromValue copies the object, so each key has to be inserted before this line; a later
        // insert would not reach the proxy.
        hub->registerProxy(new Proxy(ApplicationConst::PROXY_PERSIST_DATA, QVariant::fromValue(persisted)));
        hub->registerProxy(new SiteVisitedVo(QJsonArray()));
    }
};

inline void bindLanguage(Facade *hub)
{
    // Drops what an earlier test left behind, so that bodies() holds just the choices sent after
    // this call.
    LanguageStandIn::bodies().clear();
    hub->registerCommand<LanguageStandIn>(QStringLiteral("setLanguage"));
}

} // namespace ModelFixture
