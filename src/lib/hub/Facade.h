#pragma once

#include "Command.h"
#include "Mediator.h"
#include "Notification.h"
#include "Proxy.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <functional>
#include <memory>

// The notification hub: binds notification names to command classes and keeps the registries
// of proxies and mediators. Everything runs on the thread that owns it, synchronously: a send
// returns after its command (and every send nested inside it) has run.
class Facade : public QObject
{
    Q_OBJECT
public:
    using CommandFactory = std::function<std::unique_ptr<Command>()>;

    Facade() = default;
    ~Facade() override;

    // Commands: at most one class per name; a later registration replaces the binding.
    void registerCommand(const QString &name, CommandFactory factory);
    template <class C> void registerCommand(const QString &name)
    {
        registerCommand(name, [] { return std::make_unique<C>(); });
    }
    bool hasCommand(const QString &name) const { return m_commands.contains(name); }
    void removeCommand(const QString &name) { m_commands.remove(name); }

    // Makes a new command of the class bound to the name and runs it. Unbound names do nothing.
    void sendNotification(const QString &name, const QVariant &body = {}, const QString &type = {});
    int pendingCommandCount() const { return int(m_pending.size()); }

    // Proxies: the hub owns them. A proxy under a name in use replaces the earlier one silently.
    void registerProxy(Proxy *proxy);
    Proxy *retrieveProxy(const QString &name) const { return m_proxies.value(name); }
    template <class P> P *retrieveProxy(const QString &name) const { return qobject_cast<P *>(retrieveProxy(name)); }
    bool hasProxy(const QString &name) const { return m_proxies.contains(name); }
    // Runs the proxy's removal hook; the hub still deletes it, later, from the event loop.
    void removeProxy(const QString &name);

    // Mediators: the hub owns them. A mediator under a name in use is ignored (and deleted);
    // the answer tells whether it was registered.
    bool registerMediator(Mediator *mediator);
    Mediator *retrieveMediator(const QString &name) const { return m_mediators.value(name); }
    template <class M> M *retrieveMediator(const QString &name) const
    {
        return qobject_cast<M *>(retrieveMediator(name));
    }
    bool hasMediator(const QString &name) const { return m_mediators.contains(name); }
    void removeMediator(const QString &name);

private:
    friend class Command;
    void releaseCommand(Command *command);
    static void discard(QObject *object);

    QHash<QString, CommandFactory> m_commands;
    QHash<QString, Proxy *> m_proxies;
    QHash<QString, Mediator *> m_mediators;
    QSet<Command *> m_pending;
};
