#include "DeviceProfile.h"

namespace {

DeviceProfile iphone()
{
    DeviceProfile p;
    p.name = QStringLiteral("iphone");
    p.osDescription = QStringLiteral("iPhone OS 16.4");
    p.runtimeVersion = QStringLiteral("IOS 16.4.1");
    p.applicationDpi = 320;
    p.densityFactor = 2.0;
    p.windowSize = QSize(375, 667);
    p.safeArea = QMargins(0, 20, 0, 0); // the status bar of a phone with a home button
    p.minimumTouchTarget = 44;
    // The desktop has no system camera screen, so the in-app camera stands in for it.
    p.services = DeviceProfile::LocationSensor | DeviceProfile::PhotoLibrary | DeviceProfile::Camera
        | DeviceProfile::Vibration | DeviceProfile::BackupExclusion | DeviceProfile::PhoneDialler;
    return p;
}

DeviceProfile android()
{
    DeviceProfile p;
    p.name = QStringLiteral("android");
    p.osDescription = QStringLiteral("Linux 5.15 Android 13");
    p.runtimeVersion = QStringLiteral("Android 13");
    p.applicationDpi = 240;
    p.densityFactor = 1.5;
    // 712 dp is 1068 device pixels: a window of whole device pixels leaves no half row of
    // background beneath the toolbar, as 711 (1066.5) did.
    p.windowSize = QSize(400, 712);
    p.safeArea = QMargins(0, 24, 0, 0); // the status bar; the navigation bar lies outside the window
    p.minimumTouchTarget = 48;
    p.services = DeviceProfile::LocationSensor | DeviceProfile::PhotoLibrary | DeviceProfile::Camera
        | DeviceProfile::Vibration | DeviceProfile::PhoneDialler;
    return p;
}

DeviceProfile desktop()
{
    DeviceProfile p;
    p.name = QStringLiteral("desktop");
    p.osDescription = QStringLiteral("Linux Desktop");
    p.runtimeVersion = QStringLiteral("Desktop");
    p.applicationDpi = 160;
    p.densityFactor = 1.0;
    p.windowSize = QSize(480, 800);
    p.minimumTouchTarget = 44;
    p.touchScreen = false;
    p.services = DeviceProfile::PhotoLibrary | DeviceProfile::Camera;
    return p;
}

} // namespace

std::optional<DeviceProfile> DeviceProfile::named(const QString &name)
{
    const QString key = name.trimmed().toLower();
    if (key == QLatin1String("iphone"))
        return iphone();
    if (key == QLatin1String("android"))
        return android();
    if (key == QLatin1String("desktop"))
        return desktop();
    return std::nullopt;
}

QStringList DeviceProfile::names()
{
    return {QStringLiteral("iphone"), QStringLiteral("android"), QStringLiteral("desktop")};
}

QString DeviceProfile::defaultName()
{
    // The iPhone-like profile shows the most of the app: the gallery, delete and the backup step.
    return QStringLiteral("iphone");
}
