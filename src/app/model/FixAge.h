#pragma once

#include <QVariantMap>
#include <QtGlobal>

#include <functional>

// How old the last position is. A fix older than STALE_AFTER_MS shows the avatar grey until the
// next one comes.
class FixAge
{
public:
    static constexpr qint64 STALE_AFTER_MS = 30000;

    // Milliseconds since the epoch; the wall clock unless a test puts its own in.
    static qint64 now();
    static void setClock(std::function<qint64()> clock);

    // The fix's time is the live record's timestamp; a fix without one counts from when it
    // arrived (`arrivedMs`). Stale when more than STALE_AFTER_MS lie between it and `nowMs`.
    static bool isStale(const QVariantMap &record, qint64 arrivedMs, qint64 nowMs);
    // The same for a fix's time already known.
    static bool isStale(qint64 fixTimeMs, qint64 nowMs);
};
