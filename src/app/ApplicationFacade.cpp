/*
 * Keeps the one hub and its owner in two file-wide pointers and ties notification names to command
 * classes. The hub is made on first request, or as soon as an owner is set, and takes whatever
 * owner is recorded at that moment. The command table is filled in the constructor, so it is in
 * place before a caller of getInstance() can send anything.
 */
#include "ApplicationFacade.h"

#include "AppContext.h"
#include "ApplicationNotification.h"
#include "control/InitializeApplicationCommand.h"
#include "control/LanguageCommand.h"
#include "control/PictureCommand.h"
#include "control/ViewCommand.h"
#include "control/ToolbarCommand.h"
#include "util/PopUpHost.h"

namespace {
ApplicationFacade *s_instance = nullptr;
AppContext *s_owner = nullptr;
}

ApplicationFacade *ApplicationFacade::getInstance()
{
    // The pointer is set only after the constructor returns, so nothing the constructor runs may
    // call getInstance(): it would begin another hub.
    if (!s_instance)
        s_instance = new ApplicationFacade(s_owner);
    return s_instance;
}

void ApplicationFacade::destroyInstance()
{
    // The pointer is cleared after the delete, so code reached from the destructor still gets this
    // hub instead of making a new one.
    delete s_instance;
    s_instance = nullptr;
}

void ApplicationFacade::setOwner(AppContext *owner)
{
    // The class-wide objects are one set: a second owner beside the first would end them under it.
    if (owner && s_owner && owner != s_owner)
        qFatal("a second AppContext while the first lives");
    // Recorded first, because getInstance() below reads it. A hub that already exists keeps its
    // registrations and only changes its context.
    s_owner = owner;
    if (s_instance)
        s_instance->m_context = owner;
    else if (owner)
        getInstance();
}

ApplicationFacade::ApplicationFacade(AppContext *context) : m_context(context)
{
    initializeController();
    // app() dereferences the context's application object, so AppContext has to make that object
    // before it calls setOwner().
    PopUpHost::install(context ? &context->app() : nullptr);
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
    registerCommand<PictureCommand>(N::TAKE_PICTURE);
    registerCommand<PictureCommand>(N::INITIALIZE_CAMERA_ROLL);
    registerCommand<PictureCommand>(N::DELETE_PICTURE);
}
