#pragma once

#include "platform/Platform.h"

// A device that does nothing: the frame benchmark measures drawing, not toasts or sounds.
class FakeBenchPlatform : public Platform
{
public:
    explicit FakeBenchPlatform(DeviceProfile profile) : Platform(std::move(profile)) {}
    bool excludeFromBackup(const QString &) override { return false; }
    void vibrate(int) override {}
    void playSound(const QUrl &) override {}
    void showToast(const QString &, int, ToastPosition, ToastScope) override {}
    bool openUrl(const QUrl &) override { return false; }
};
