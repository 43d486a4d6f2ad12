#pragma once

#include <QString>

class QDBusConnection;

// The system's location service, geoclue, on the system bus: what Qt's geoclue2 position plugin
// talks to. The plugin is made whether or not the service is there, and without it waits for
// ever without an error, so the app asks the bus itself to tell "no position yet" from "none".
class SystemLocationService
{
public:
    SystemLocationService() = delete;

    static inline const QString SERVICE = QStringLiteral("org.freedesktop.GeoClue2");
    // The name of Qt's position plugin that reads it.
    static inline const QString PLUGIN = QStringLiteral("geoclue2");

    // Running, or one that the bus starts when asked; false without a system bus.
    static bool isReachable();
    static bool isReachable(const QDBusConnection &bus);
};
