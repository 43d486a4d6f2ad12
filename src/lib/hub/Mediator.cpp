/*
 * Passes a mediator's notifications on to its hub, synchronously.
 */
#include "Mediator.h"

#include "Facade.h"

Mediator::Mediator(QString name, QObject *viewComponent) : m_name(std::move(name)), m_viewComponent(viewComponent) {}

void Mediator::sendNotification(const QString &name, const QVariant &body, const QString &type)
{
    // Still null during construction, so a send from there is silently dropped.
    if (m_facade)
        m_facade->sendNotification(name, body, type);
}
