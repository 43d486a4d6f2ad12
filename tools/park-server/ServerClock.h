#pragma once

#include <QtGlobal>

// The time that session and sign-in limits are measured in: the wall clock, except under
// VILDRA_TIME_SCALE (tests), where it runs faster by that factor from the moment of start, so
// that a 12-hour idle limit can pass in seconds. Stored times stay comparable across restarts
// of a server without the factor.
class ServerClock
{
public:
    ServerClock() = delete;

    static qint64 nowMs();
    static qint64 nowSeconds() { return nowMs() / 1000; }
};
