/*
 * Ties a screen's mediator to its view and to the hub. A subclass calls attachToView() when its
 * data is ready; from then on the view's action events drive activated(), or deactivated()
 * followed by leave(). The lookups for the application, the device and the language texts give
 * null or an empty string when their source is absent.
 */
#include "ScreenMediator.h"

#include "app/AppContext.h"
#include "app/ApplicationConst.h"
#include "app/model/proxy/LanguagesVo.h"
#include "lib/hub/Facade.h"
#include "lib/util/IndicatorManager.h"
#include "lib/view/MediatedView.h"
#include "lib/view/MediatorFactory.h"

// The hub the factory registers the screen in is the context's own, and the context outlives it.
ScreenMediator::ScreenMediator(QString name, QQuickItem *view)
    : Mediator(std::move(name), view), m_context(AppContext::of(MediatorFactory::facade()))
{
}

Vildra *ScreenMediator::application() const
{
    return m_context ? &m_context->app() : nullptr;
}

Platform *ScreenMediator::device() const
{
    return m_context ? &m_context->platform() : nullptr;
}

MediatedView *ScreenMediator::view() const
{
    return qobject_cast<MediatedView *>(getViewComponent());
}

QString ScreenMediator::label(const QString &key) const
{
    const auto *language = facade() ? facade()->retrieveProxy<LanguagesVo>(LanguagesVo::NAME) : nullptr;
    return language ? language->label(key) : QString();
}

QString ScreenMediator::infoPageTitle() const
{
    const auto *language = facade() ? facade()->retrieveProxy<LanguagesVo>(LanguagesVo::NAME) : nullptr;
    // The entry is read as a list whose first element is the title; a value that is no list, or an
    // empty one, ends as an empty string.
    return language ? language->getLabel(QStringLiteral("infoText")).toList().value(0).toString() : QString();
}

void ScreenMediator::attachToView()
{
    MediatedView *v = view();
    if (!v)
        return;
    connect(v, &MediatedView::action, this, &ScreenMediator::onViewAction);
    // A view dropped without leaving the screen first must not leave its mediator behind.
    connect(v, &QObject::destroyed, this, [this] { leave(); });
    // Handed over last, when the connections are already in place, because bindings in the view
    // may react to it at once.
    v->setProperty("mediator", QVariant::fromValue(this));
}

void ScreenMediator::activated()
{
    IndicatorManager::removeBusyIndicator();
}

void ScreenMediator::onViewAction(const MediatedEvent &event)
{
    if (event.property().toBool()) {
        activated();
    } else {
        deactivated();
        leave();
    }
}

void ScreenMediator::leave()
{
    // A view with the policy Never stays registered and connected, so it can become active again.
    // With no view left, the removal below still runs.
    MediatedView *v = view();
    if (v && v->destructionPolicy() == NavigatorView::Never)
        return;
    // Cuts the destroyed connection as well, so the view's later destruction does not bring a
    // second leave().
    if (v)
        disconnect(v, nullptr, this, nullptr);
    const QString &name = getMediatorName();
    // Another mediator may by now be registered under this name; only this one's own entry may be
    // removed.
    if (facade() && facade()->retrieveMediator(name) == this)
        facade()->removeMediator(name);
}
