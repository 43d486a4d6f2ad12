/*
 * Device calls append an argument to public lists, in call order, for a test to read afterwards.
 * The profile passed at construction decides the outcome where a capability matters: vibrations
 * and dialled numbers are recorded only if the profile has it, while a backup exclusion is
 * recorded either way and only the returned value differs.
 */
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
    void vibrate(int durationMs) override
    {
        if (has(DeviceProfile::Vibration))
            vibrations.append(durationMs);
    }
    void playSound(const QUrl &sound) override { sounds.append(sound); }
    void showToast(const QString &text, int durationMs, ToastPosition position,
                   ToastScope scope = ToastScope::Screen) override
    {
        // Only the text is kept in the list; duration, position and scope reach a test through the
        // signal alone.
        toasts.append(text);
        emit toastRequested(text, durationMs, position, scope);
    }
    void cancelToast(const QString &text) override
    {
        cancelledToasts.append(text);
        Platform::cancelToast(text);
    }
    bool openUrl(const QUrl &url) override
    {
        openedUrls.append(url);
        return true;
    }

    bool dial(const QString &number) override
    {
        // A refused number leaves no entry, so dialled holds just the calls that returned true.
        if (!has(DeviceProfile::PhoneDialler))
            return false;
        dialled.append(number);
        return true;
    }

    QStringList excludedFromBackup;
    QList<int> vibrations; // durations, where the profile can vibrate
    QList<QUrl> sounds;
    QStringList toasts;
    QStringList cancelledToasts;
    QList<QUrl> openedUrls;
    QStringList dialled;
};
