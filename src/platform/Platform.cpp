/*
 * Holds the installed platform in a plain pointer that owns nothing, and announces screen reader
 * changes once each.
 */
#include "Platform.h"

namespace {
Platform *s_platform = nullptr;
}

Platform::Platform(DeviceProfile profile, QObject *parent) : QObject(parent), m_profile(std::move(profile)) {}

Platform::~Platform()
{
    // A platform replaced in the meantime must not clear its successor.
    if (s_platform == this)
        s_platform = nullptr;
}

Platform *Platform::instance()
{
    return s_platform;
}

void Platform::setInstance(Platform *platform)
{
    s_platform = platform;
}

void Platform::setScreenReaderSpeaking(bool speaking)
{
    if (m_screenReaderSpeaking == speaking)
        return;
    m_screenReaderSpeaking = speaking;
    emit screenReaderSpeakingChanged(speaking);
}
