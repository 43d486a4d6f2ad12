/*
 * Runs the command bound to a notification's name and keeps proxies and mediators in registries
 * keyed by name. An object's m_facade is set before its onRegister() and cleared after its
 * onRemove(), so both hooks can use the hub. Removed objects are deleted from the event loop,
 * while the destructor deletes what is left at once and runs no hooks.
 */
#include "Facade.h"

Facade::~Facade()
{
    qDeleteAll(m_pending);
    qDeleteAll(m_mediators);
    qDeleteAll(m_proxies);
}

void Facade::registerCommand(const QString &name, CommandFactory factory)
{
    m_commands.insert(name, std::move(factory));
}

void Facade::sendNotification(const QString &name, const QVariant &body, const QString &type)
{
    const auto found = m_commands.constFind(name);
    if (found == m_commands.constEnd())
        return;
    // Copy the factory: a command may rebind its own name while it runs.
    const CommandFactory factory = found.value();
    std::unique_ptr<Command> command = factory();
    if (!command)
        return;
    command->m_facade = this;
    command->execute(Notification(name, body, type));
    // Ownership moves to m_pending only while work is outstanding; a command that called finish()
    // inside execute() is deleted here, when the pointer goes out of scope.
    if (command->m_keptAlive && !command->m_finished)
        m_pending.insert(command.release());
}

void Facade::releaseCommand(Command *command)
{
    if (m_pending.remove(command))
        command->deleteLater();
}

void Facade::discard(QObject *object)
{
    // Deferred: the object may be the caller further up the stack.
    object->deleteLater();
}

void Facade::registerProxy(Proxy *proxy)
{
    if (!proxy)
        return;
    if (Proxy *previous = m_proxies.value(proxy->getProxyName()); previous && previous != proxy) {
        previous->m_facade = nullptr;
        discard(previous);
    }
    proxy->m_facade = this;
    m_proxies.insert(proxy->getProxyName(), proxy);
    proxy->onRegister();
}

void Facade::removeProxy(const QString &name)
{
    Proxy *proxy = m_proxies.take(name);
    if (!proxy)
        return;
    proxy->onRemove();
    proxy->m_facade = nullptr;
    discard(proxy);
}

bool Facade::registerMediator(Mediator *mediator)
{
    if (!mediator)
        return false;
    if (m_mediators.contains(mediator->getMediatorName())) {
        // Registering the same mediator twice must not delete it, since the registry still holds
        // it.
        if (m_mediators.value(mediator->getMediatorName()) != mediator)
            discard(mediator);
        return false;
    }
    mediator->m_facade = this;
    m_mediators.insert(mediator->getMediatorName(), mediator);
    mediator->onRegister();
    return true;
}

void Facade::removeMediator(const QString &name)
{
    // Taken out first, so onRemove() already finds the name free.
    Mediator *mediator = m_mediators.take(name);
    if (!mediator)
        return;
    mediator->onRemove();
    mediator->m_facade = nullptr;
    discard(mediator);
}
