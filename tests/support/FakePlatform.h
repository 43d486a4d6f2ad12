#pragma once

#include "platform/Platform.h"

#include <QStringList>

// Records what the app asks of the device instead of doing it.
class FakePlatform : public Platform
{
public:
    explicit FakePlatform(DeviceProfile profile) : Platform(std::move(profile)) {}

    bool excludeFromBackup(const QString &nativePath) override
    {
        excludedFromBackup.append(nativePath);
        return has(DeviceProfile::BackupExclusion);
    }
    void vibrate() override { ++vibrations; }
    void showToast(const QString &text, int durationMs, ToastPosition position) override
    {
        toasts.append(text);
        emit toastRequested(text, durationMs, position);
    }
    bool openUrl(const QUrl &url) override
    {
        openedUrls.append(url);
        return true;
    }

    QStringList excludedFromBackup;
    int vibrations = 0;
    QStringList toasts;
    QList<QUrl> openedUrls;
};
