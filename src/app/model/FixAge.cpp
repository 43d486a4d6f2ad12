/*
 * Judges whether a position is too old, against a clock that setClock() can replace; setting an
 * empty function brings the wall clock back.
 */
#include "FixAge.h"

#include "lib/util/GeoLocationFinder.h"

#include <QDateTime>

#include <cmath>

namespace {
std::function<qint64()> &fixClock()
{
    static std::function<qint64()> c;
    return c;
}
} // namespace

qint64 FixAge::now()
{
    return fixClock() ? fixClock()() : QDateTime::currentMSecsSinceEpoch();
}

void FixAge::setClock(std::function<qint64()> c)
{
    fixClock() = std::move(c);
}

bool FixAge::isStale(const QVariantMap &record, qint64 arrivedMs, qint64 nowMs)
{
    // NaN stands for a missing key, so the finite check below falls back to arrivedMs.
    const double stamp = record.value(GeoLocationFinder::TIMESTAMP, std::nan("")).toDouble();
    return isStale(std::isfinite(stamp) ? qint64(stamp) : arrivedMs, nowMs);
}

bool FixAge::isStale(qint64 fixTimeMs, qint64 nowMs)
{
    return nowMs - fixTimeMs > STALE_AFTER_MS;
}
