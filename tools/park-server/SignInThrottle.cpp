/*
 * Turns counts of failed sign-ins into waiting times, with one table by name and one by peer, and
 * the longer of the two waits holds. The time comes from the caller, so waitMs() and failed() must
 * be given the same millisecond clock.
 */
#include "SignInThrottle.h"

#include <algorithm>

qint64 SignInThrottle::waitOf(const Failures &f, int free, qint64 nowMs)
{
    if (f.count < free)
        return 0;
    // With 3 free, the third failure waits 1 s, the fourth 2 s, and the ninth 64 s cut to 60 s.
    // The cap of 16 keeps the shift in range however high the count goes.
    const int doublings = std::min(f.count - free, 16);
    const qint64 wait = std::min(qint64(1000) << doublings, LONGEST_WAIT_MS);
    return std::max<qint64>(0, f.lastMs + wait - nowMs);
}

qint64 SignInThrottle::waitMs(const QString &name, const QString &peer, qint64 nowMs)
{
    forgetOld(nowMs);
    return std::max(waitOf(m_byName.value(name), FREE_FAILURES_PER_NAME, nowMs),
                    waitOf(m_byPeer.value(peer), FREE_FAILURES_PER_PEER, nowMs));
}

void SignInThrottle::failed(const QString &name, const QString &peer, qint64 nowMs)
{
    for (Failures *f : {&m_byName[name], &m_byPeer[peer]}) {
        ++f->count;
        f->lastMs = nowMs;
    }
}

void SignInThrottle::succeeded(const QString &name, const QString &peer)
{
    m_byName.remove(name);
    m_byPeer.remove(peer);
}

void SignInThrottle::forgetOld(qint64 nowMs)
{
    // A sweep a minute is enough to keep the tables to the last hour's guessers.
    if (nowMs - m_lastSweepMs < 60 * 1000)
        return;
    m_lastSweepMs = nowMs;
    for (auto *table : {&m_byName, &m_byPeer})
        table->removeIf([nowMs](const auto &entry) { return nowMs - entry.value().lastMs > FORGET_AFTER_MS; });
}
