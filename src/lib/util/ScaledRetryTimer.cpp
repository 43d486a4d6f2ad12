/*
 * Passes a one-shot QTimer's timeout on as its own, after scaling each requested wait.
 */
#include "ScaledRetryTimer.h"

#include "TimeScale.h"

ScaledRetryTimer::ScaledRetryTimer(QObject *parent) : RetryTimer(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RetryTimer::timeout);
}

void ScaledRetryTimer::start(int ms)
{
    m_timer.start(TimeScale::ms(ms));
}
