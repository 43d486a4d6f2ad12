#include "AppContext.h"

#include "ApplicationFacade.h"
#include "Vildra.h"
#include "app/util/ApplicationStateManager.h"
#include "app/util/SaveFailureNotice.h"
#include "app/view/Mediators.h"
#include "lib/util/BackgroundFileWriter.h"
#include "lib/util/DataStorage.h"
#include "lib/util/GeoLocationFinder.h"
#include "lib/util/IndicatorManager.h"
#include "platform/Platform.h"

AppContext::AppContext(Platform &platform) : m_platform(platform)
{
    Platform::setInstance(&m_platform);
    registerMediators();
    m_app = new Vildra(&m_platform);
    // The hub is made now, with what its commands and the screens' mediators are handed.
    ApplicationFacade::setOwner(this);
}

AppContext::~AppContext()
{
    // The back stack and the hub first: their commands and mediators still reach the rest.
    ApplicationStateManager::destroyInstance();
    ApplicationFacade::setOwner(nullptr);
    ApplicationFacade::destroyInstance();
    // The last saves land, and no report of them reaches a later context.
    BackgroundFileWriter::shutDown();
    SaveFailureNotice::reset();
    GeoLocationFinder::destroyInstance();
    GeoLocationFinder::configure({});
    IndicatorManager::removeBusyIndicator();
    delete m_app;
    Platform::setInstance(nullptr);
    DataStorage::reset();
}

ApplicationFacade &AppContext::hub() const
{
    return *ApplicationFacade::getInstance();
}

GeoLocationFinder &AppContext::locationFinder() const
{
    return *GeoLocationFinder::getInstance();
}

AppContext *AppContext::of(const Facade *hub)
{
    const auto *facade = qobject_cast<const ApplicationFacade *>(hub);
    return facade ? facade->context() : nullptr;
}

Vildra *AppContext::appOf(const Facade *hub)
{
    const AppContext *context = of(hub);
    return context ? &context->app() : nullptr;
}

Platform *AppContext::platformOf(const Facade *hub)
{
    const AppContext *context = of(hub);
    return context ? &context->platform() : nullptr;
}
