#include "Mediators.h"

#include "FullScreenStandInMediator.h"
#include "HomeViewMediator.h"
#include "InfoViewMediator.h"
#include "LanguageViewMediator.h"
#include "MapViewMediator.h"
#include "RewardViewMediator.h"
#include "SiteViewMediator.h"
#include "ToursViewMediator.h"
#include "lib/view/MediatorFactory.h"

void registerMediators()
{
    MediatorFactory::registerClass<LanguageViewMediator>(QStringLiteral("LanguageViewMediator"));
    MediatorFactory::registerClass<HomeViewMediator>(QStringLiteral("HomeViewMediator"));
    MediatorFactory::registerClass<ToursViewMediator>(QStringLiteral("ToursViewMediator"));
    MediatorFactory::registerClass<InfoViewMediator>(QStringLiteral("InfoViewMediator"));
    MediatorFactory::registerClass<MapViewMediator>(QStringLiteral("MapViewMediator"));
    MediatorFactory::registerClass<SiteViewMediator>(QStringLiteral("SiteViewMediator"));
    MediatorFactory::registerClass<RewardViewMediator>(QStringLiteral("RewardViewMediator"));
    MediatorFactory::registerClass<FullScreenStandInMediator>(QStringLiteral("FullScreenStandInMediator"));
}
