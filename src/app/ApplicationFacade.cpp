#include "ApplicationFacade.h"

#include "ApplicationNotification.h"
#include "control/InitializeApplicationCommand.h"
#include "control/LanguageCommand.h"
#include "control/ViewCommand.h"
#include "control/ToolbarCommand.h"
#include "util/PopUpHost.h"

namespace {
ApplicationFacade *s_instance = nullptr;
}

ApplicationFacade *ApplicationFacade::getInstance()
{
    if (!s_instance)
        s_instance = new ApplicationFacade();
    return s_instance;
}

void ApplicationFacade::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

ApplicationFacade::ApplicationFacade()
{
    initializeController();
    PopUpHost::install();
}

void ApplicationFacade::initializeController()
{
    using N = ApplicationNotification;
    registerCommand<InitializeApplicationCommand>(N::INITIALIZE_APP);
    registerCommand<InitializeApplicationCommand>(N::LOAD_PERSISTED_DATA);
    registerCommand<InitializeApplicationCommand>(N::SAVE_PERSISTED_DATA);
    registerCommand<ToolbarCommand>(N::TOOL_CLICKED);
    registerCommand<LanguageCommand>(N::SET_LANGUAGE);
    registerCommand<ViewCommand>(N::CHANGE_VIEW);
    registerCommand<ViewCommand>(N::CHANGE_VIEW_WITHOUT_STATE);
    registerCommand<ViewCommand>(N::APPLICATION_ACTIVE_STATE);
    // "takePicture", "deletePicture" and "initializeCameraRoll" are bound here with the
    // picture command.
}
