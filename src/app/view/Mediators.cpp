/*
 * Binds each screen mediator type to a string key in the mediator factory, so that a mediator can
 * be made from a name alone. The factory is first told how to reach the application's facade, then
 * given the types one by one.
 */
#include "Mediators.h"

#include "CameraViewMediator.h"
#include "FullScreenViewMediator.h"
#include "HomeViewMediator.h"
#include "InfoViewMediator.h"
#include "LanguageViewMediator.h"
#include "PictureViewMediator.h"
#include "MapViewMediator.h"
#include "RewardViewMediator.h"
#include "SiteViewMediator.h"
#include "ToursViewMediator.h"
#include "UploadInfoViewMediator.h"
#include "app/ApplicationFacade.h"
#include "lib/view/MediatorFactory.h"

void registerMediators()
{
    // The lambda puts off getInstance() until the factory calls it, and hands the hub over as its
    // base type.
    MediatorFactory::setFacade([] { return static_cast<Facade *>(ApplicationFacade::getInstance()); });
    // The compiler does not check a key against its type, so renaming a class means changing its
    // string too.
    MediatorFactory::registerClass<LanguageViewMediator>(QStringLiteral("LanguageViewMediator"));
    MediatorFactory::registerClass<HomeViewMediator>(QStringLiteral("HomeViewMediator"));
    MediatorFactory::registerClass<ToursViewMediator>(QStringLiteral("ToursViewMediator"));
    MediatorFactory::registerClass<InfoViewMediator>(QStringLiteral("InfoViewMediator"));
    MediatorFactory::registerClass<CameraViewMediator>(QStringLiteral("CameraViewMediator"));
    MediatorFactory::registerClass<FullScreenViewMediator>(QStringLiteral("FullScreenViewMediator"));
    MediatorFactory::registerClass<PictureViewMediator>(QStringLiteral("PictureViewMediator"));
    MediatorFactory::registerClass<MapViewMediator>(QStringLiteral("MapViewMediator"));
    MediatorFactory::registerClass<SiteViewMediator>(QStringLiteral("SiteViewMediator"));
    MediatorFactory::registerClass<UploadInfoViewMediator>(QStringLiteral("UploadInfoViewMediator"));
    MediatorFactory::registerClass<RewardViewMediator>(QStringLiteral("RewardViewMediator"));
}
