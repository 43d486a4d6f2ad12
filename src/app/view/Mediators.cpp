/*
 * Gives the mediator factory a way to reach the hub, then one name and type pair for each screen
 * whose mediator is included here.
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
    // The cast makes the base type Facade the lambda's return type, and the instance is fetched
    // whenever the function is called.
    MediatorFactory::setFacade([] { return static_cast<Facade *>(ApplicationFacade::getInstance()); });
    // Name and type on a line must belong to the same class: a mixed-up pair still compiles, but
    // ties one screen's name to another's mediator.
    MediatorFactory::registerClass<LanguageViewMediator>(LanguageViewMediator::NAME);
    MediatorFactory::registerClass<HomeViewMediator>(HomeViewMediator::NAME);
    MediatorFactory::registerClass<ToursViewMediator>(ToursViewMediator::NAME);
    MediatorFactory::registerClass<InfoViewMediator>(InfoViewMediator::NAME);
    MediatorFactory::registerClass<CameraViewMediator>(CameraViewMediator::NAME);
    MediatorFactory::registerClass<FullScreenViewMediator>(FullScreenViewMediator::NAME);
    MediatorFactory::registerClass<PictureViewMediator>(PictureViewMediator::NAME);
    MediatorFactory::registerClass<MapViewMediator>(MapViewMediator::NAME);
    MediatorFactory::registerClass<SiteViewMediator>(SiteViewMediator::NAME);
    MediatorFactory::registerClass<UploadInfoViewMediator>(UploadInfoViewMediator::NAME);
    MediatorFactory::registerClass<RewardViewMediator>(RewardViewMediator::NAME);
}
