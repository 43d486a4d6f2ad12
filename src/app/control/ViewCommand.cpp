/*
 * Turns view-change notifications into moves on the navigator's stack of views. execute() hands a
 * request to changeView(), which lets chooseView() pick the screen class and then pops, pushes or
 * drops the request. The two share their decision through out-parameters and through the active
 * view's destruction policy: chooseView() may set it, and changeView() reads it afterwards to
 * learn whether that view stays beneath the new one. The busy indicator goes up before the choice,
 * so a path that ends without a new or revealed view has to take it down.
 */
#include "ViewCommand.h"

#include "app/AppContext.h"
#include "app/ApplicationConst.h"
#include "app/ApplicationNotification.h"
#include "app/model/ActionBarStateBody.h"
#include "app/Vildra.h"
#include "app/model/proxy/ImagesInfoVo.h"
#include "app/model/proxy/LanguagesVo.h"
#include "app/util/ApplicationStateManager.h"
#include "app/view/ViewCatalog.h"
#include "lib/hub/Facade.h"
#include "lib/hub/TypedBody.h"
#include "lib/util/IndicatorManager.h"
#include "platform/Platform.h"

using C = ApplicationConst;
using N = ApplicationNotification;
using V = ViewCatalog;

void ViewCommand::execute(const Notification &notification)
{
    const QString &name = notification.getName();
    if (name == N::APPLICATION_ACTIVE_STATE) {
        const auto state = typedBody<ActionBarStateBody>(notification.getBody(), "applicationActiveState");
        if (ViewNavigator *nav = navigator(); nav && state)
            nav->setActionBarEnabled(state->enable);
        return;
    }
    if (name == N::CHANGE_VIEW || name == N::CHANGE_VIEW_WITHOUT_STATE)
        changeView(notification.getType(), notification.getBody(), name == N::CHANGE_VIEW);
}

// Looked up anew on each call and null when there is no app, so callers must test the result.
ViewNavigator *ViewCommand::navigator() const
{
    Vildra *app = AppContext::appOf(facade());
    return app ? app->navigator() : nullptr;
}

// Empty when the language proxy is not registered; galleryShows() then falls back to a fixed text.
QString ViewCommand::label(const QString &key) const
{
    const auto *language = facade() ? facade()->retrieveProxy<LanguagesVo>(LanguagesVo::NAME) : nullptr;
    return language ? language->label(key) : QString();
}

void ViewCommand::changeView(const QString &viewName, const QVariant &data, bool recording)
{
    ViewNavigator *nav = navigator();
    if (!nav)
        return;
    // A screen is asked with its own body type or none; anything else would reach its mediator
    // as an empty request, so the change is refused and the screen in view stays.
    if (const ViewCatalog::Screen *screen = V::byViewId(viewName); screen && !bodyFits(data, screen->body)) {
        qWarning().nospace().noquote() << "changeView " << viewName << ": refused a body of type " << data.metaType().name()
                             << ", it takes " << screen->body.name();
        return;
    }
    ViewNavigator::Direction direction = ViewNavigator::Left;
    NavigatorView *activeView = nav->topView();
    // Read before anything moves, because both the choice of screen and the test for a repeated
    // request compare against it. A view other than the map then loses any Never policy from an
    // earlier change, so only this request's choice counts below.
    const QString active = V::classAt(nav);
    if (activeView && active != V::MAP_VIEW)
        activeView->setDestructionPolicy(NavigatorView::Auto);

    // Raised only after the refusals above, which therefore have nothing to take down.
    IndicatorManager::showBusyIndicator(false, true);
    const bool mapExists = facade()->hasMediator(MAP_MEDIATOR);

    bool goBack = viewName == C::POP_VIEW;
    const QString viewClass = goBack ? QString() : chooseView(viewName, active, &goBack, &direction, activeView);

    // Tested before the class name, since chooseView() may return a class and ask to go back at
    // once: Info to Home yields the Home class, yet only pops.
    if (goBack) {
        // The revealed view removes the indicator when it becomes active; with nothing beneath,
        // nothing will, so take it away here.
        if (!nav->popView(ViewNavigator::Right))
            IndicatorManager::removeBusyIndicator();
        else if (recording)
            ApplicationStateManager::getInstance()->popView();
        return;
    }
    // Empty means the name is unknown, is the language screen, or was dealt with by
    // galleryShows(); an equal class would stack a screen on itself.
    if (viewClass.isEmpty() || viewClass == active) {
        IndicatorManager::removeBusyIndicator();
        return;
    }

    // Going back and dropped requests have returned by now, so they add no state here.
    ApplicationStateManager::getInstance()->pushView(viewName, data);

    const bool clear = activeView && activeView->destructionPolicy() != NavigatorView::Never;
    bool moved = false;
    // The existing map is revealed instead of built again, so the new body has to reach it through
    // its mediator's property.
    if (mapExists && viewName == C::VIEW_MAPS) {
        if (Mediator *map = facade()->retrieveMediator(MAP_MEDIATOR))
            map->setProperty("body", data);
        moved = clear && nav->popToFirstView(direction);
    } else if (clear) {
        // A living map stays at the bottom of the stack while the views above it are replaced;
        // without one the whole stack is replaced.
        moved = mapExists ? nav->popToFirstAndPush(V::url(viewClass), data, direction)
                          : nav->popAllAndPush(V::url(viewClass), data, direction);
    } else {
        // Taken when the active view must survive, as from Site to Fullscreen, or when there is no
        // active view at all.
        moved = nav->pushView(V::url(viewClass), data, direction);
    }
    // A screen that could not be made (or a map already at the bottom) leaves no one to take
    // the indicator away.
    if (!moved)
        IndicatorManager::removeBusyIndicator();
}

// Leaves `goBack` and `direction` as the caller set them unless a case below changes them, so the
// map, for instance, slides in with the caller's Left.
QString ViewCommand::chooseView(const QString &viewName, const QString &active, bool *goBack,
                                ViewNavigator::Direction *direction, NavigatorView *activeView)
{
    auto keepActive = [activeView] {
        if (activeView)
            activeView->setDestructionPolicy(NavigatorView::Never);
    };

    // The language screen is the first one only; no view change brings it back.
    const ViewCatalog::Screen *screen = V::byViewId(viewName);
    const QString wanted = screen ? QLatin1String(screen->viewClass) : QLatin1String();
    if (wanted.isEmpty() || wanted == V::LANGUAGE_VIEW)
        return {};
    if (wanted == V::HOME_VIEW) {
        if (active == V::INFO_VIEW)
            *goBack = true;
        *direction = active == V::LANGUAGE_VIEW ? ViewNavigator::Left : ViewNavigator::Right;
    } else if (wanted == V::TOURS_VIEW) {
        if (active == V::INFO_VIEW)
            *goBack = true;
        *direction = active == V::MAP_VIEW ? ViewNavigator::Right : ViewNavigator::Left;
    } else if (wanted == V::SITE_VIEW) {
        if (active == V::FULLSCREEN_VIEW)
            *goBack = true;
    } else if (wanted == V::INFO_VIEW || wanted == V::UPLOADINFO_VIEW) {
        // Must happen before changeView() reads the policy; otherwise the view in front would be
        // cleared instead of kept beneath.
        keepActive();
    } else if (wanted == V::PICTURE_VIEW) {
        return galleryShows(active, goBack) ? wanted : QString();
    } else if (wanted == V::FULLSCREEN_VIEW) {
        // From UploadInfo the request pops; from Site or Picture the view is kept beneath; from
        // any other screen the policy stays as it was.
        if (active == V::UPLOADINFO_VIEW)
            *goBack = true;
        else if (active == V::SITE_VIEW || active == V::PICTURE_VIEW)
            keepActive();
    }
    return wanted;
}

// False ends the request: chooseView() then returns an empty class, and changeView() takes the
// indicator down without recording a state.
bool ViewCommand::galleryShows(const QString &active, bool *goBack)
{
    Platform *platform = AppContext::platformOf(facade());
    if (!platform || !platform->profile().isIphone()) {
        // Elsewhere the device's own photo library stands in for the gallery.
        IndicatorManager::removeBusyIndicator();
        sendNotification(N::INITIALIZE_CAMERA_ROLL);
        return false;
    }
    // Decided before the picture list is looked at, so going back from Fullscreen works even with
    // an empty list.
    if (active == V::FULLSCREEN_VIEW) {
        *goBack = true;
        return true;
    }
    const auto *images = facade()->retrieveProxy<ImagesInfoVo>(ImagesInfoVo::NAME);
    if (!images || images->imagesList().isEmpty()) {
        const QString text = label(QStringLiteral("noimagemessage"));
        platform->showToast(text.isEmpty() ? QStringLiteral("Waiting...") : text, NO_PICTURES_TOAST_MS,
                            Platform::ToastPosition::Bottom);
        return false;
    }
    return true;
}
