/*
 * Asks the bus daemon whether the location service runs or could be started, without starting it.
 */
#include "SystemLocationService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

bool SystemLocationService::isReachable()
{
    return isReachable(QDBusConnection::systemBus());
}

bool SystemLocationService::isReachable(const QDBusConnection &bus)
{
    if (!bus.isConnected() || !bus.interface())
        return false;
    QDBusConnectionInterface *daemon = bus.interface();
    // An error reply reads as false here and falls through to the activatable names.
    if (daemon->isServiceRegistered(SERVICE).value())
        return true;
    const QDBusReply<QStringList> activatable = daemon->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(SERVICE);
}
