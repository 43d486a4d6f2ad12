/*
 * Ties a view to its mediator. componentComplete() has MediatorFactory build it and registers it
 * in the hub, while setActive() announces a change before the base class applies it.
 */
#include "MediatedView.h"

#include "MediatorFactory.h"
#include "lib/hub/Facade.h"

MediatedView::MediatedView(QQuickItem *parent) : NavigatorView(parent) {}

void MediatedView::setMediatedClass(const QString &className)
{
    if (m_mediatedClass == className)
        return;
    m_mediatedClass = className;
    emit mediatedClassChanged();
}

void MediatedView::setMenuItems(const QList<QQuickItem *> &items)
{
    m_menuItems = items;
    emit menuItemsChanged();
}

void MediatedView::componentComplete()
{
    NavigatorView::componentComplete();
    // The mediator comes first: its registration hook wires the view before anything else
    // reacts to the view being ready.
    Facade *hub = MediatorFactory::facade();
    // Without a hub, a class name or a registered class the view stays without a mediator.
    if (hub && !m_mediatedClass.isEmpty()) {
        if (Mediator *mediator = MediatorFactory::create(m_mediatedClass, this))
            hub->registerMediator(mediator);
    }
}

void MediatedView::setActive(bool active)
{
    if (active == isActive())
        return;
    // Slots still see the old isActive() here.
    emit action(MediatedEvent(MediatedEvent::VIEW_CHANGED, active));
    NavigatorView::setActive(active);
}
