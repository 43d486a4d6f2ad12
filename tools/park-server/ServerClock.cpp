#include "ServerClock.h"

#include "lib/util/TimeScale.h"

#include <QDateTime>
#include <QElapsedTimer>

qint64 ServerClock::nowMs()
{
    static const qint64 startMs = QDateTime::currentMSecsSinceEpoch();
    static const QElapsedTimer sinceStart = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    const double factor = TimeScale::factor();
    // 0 means "no waiting at all" to the app's timers; here it would stop time, so it is ignored.
    if (factor <= 0 || factor >= 1)
        return startMs + sinceStart.elapsed();
    return startMs + qint64(double(sinceStart.elapsed()) / factor);
}
