#pragma once

#include "FakePlatform.h"
#include "app/AppContext.h"

// The app's own context on a fake device, for tests of the hub and the model that show no
// screen: its end takes down what they leave (the hub, the file writer's last saves, the save
// notice, the storage directories), as the app's end does.
class FakeDeviceContext
{
public:
    explicit FakeDeviceContext(const QString &profile) : m_platform(*DeviceProfile::named(profile)), m_context(m_platform) {}

    FakePlatform &platform() { return m_platform; }
    AppContext &context() { return m_context; }

private:
    FakePlatform m_platform;
    AppContext m_context;
};
