#pragma once

#include <QHash>
#include <QString>

// Slows password guessing: after a few failed sign-ins for one name, or from one peer, the next
// attempt must wait, twice as long after every further failure (up to a minute). The name's
// count stops a guesser who changes address, the peer's one who changes names; both are
// forgotten on a success or an hour after the last failure. Kept in memory: a restart forgets it.
class SignInThrottle
{
public:
    static constexpr int FREE_FAILURES_PER_NAME = 3;
    static constexpr int FREE_FAILURES_PER_PEER = 10;
    static constexpr qint64 LONGEST_WAIT_MS = 60 * 1000;
    static constexpr qint64 FORGET_AFTER_MS = 60 * 60 * 1000;

    // Milliseconds until this name may be tried from this peer; 0 when it may be now.
    qint64 waitMs(const QString &name, const QString &peer, qint64 nowMs);
    void failed(const QString &name, const QString &peer, qint64 nowMs);
    void succeeded(const QString &name, const QString &peer);

private:
    struct Failures {
        int count = 0;
        qint64 lastMs = 0;
    };
    static qint64 waitOf(const Failures &f, int free, qint64 nowMs);
    void forgetOld(qint64 nowMs);

    QHash<QString, Failures> m_byName;
    QHash<QString, Failures> m_byPeer;
    qint64 m_lastSweepMs = 0;
};
