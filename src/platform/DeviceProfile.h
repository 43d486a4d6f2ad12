#pragma once

#include <QFlags>
#include <QMargins>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// What a kind of device is: how it describes itself, how it lays out, and which services it has.
class DeviceProfile
{
public:
    enum Service {
        LocationSensor = 0x01,
        CameraCapture = 0x02, // the system's own camera screen
        PhotoLibrary = 0x04,  // the system's photo picker
        Camera = 0x08,        // a camera the app can drive itself
        Vibration = 0x10,
        BackupExclusion = 0x20,
        PhoneDialler = 0x40, // the phone's own call screen
    };
    Q_DECLARE_FLAGS(Services, Service)

    QString name;
    QString osDescription;      // the platform's operating-system description
    QString runtimeVersion;     // the runtime's version description
    int applicationDpi = 160;   // 160, 240 or 320
    double densityFactor = 1.0; // device pixels per logical pixel
    QSize windowSize;           // logical pixels
    // The edges the system draws over (status bar, home indicator), in logical pixels: the app
    // lays its screens out inside them and leaves only its background beneath.
    QMargins safeArea;
    // The smallest side a control's hit area may have, in logical pixels (44 pt, 48 dp).
    int minimumTouchTarget = 44;
    // Fingers on a touchscreen (the phones), or a mouse.
    bool touchScreen = true;
    Services services;

    bool has(Service service) const { return services.testFlag(service); }
    bool isIphone() const { return osDescription.toLower().contains(QLatin1String("iphone")); }

    static std::optional<DeviceProfile> named(const QString &name);
    static QStringList names();
    static QString defaultName();
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DeviceProfile::Services)
