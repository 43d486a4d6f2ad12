#pragma once

#include "lib/util/RetryTimer.h"

#include <QList>

// A retry wait the test ends itself: it records each wait asked for and fires on fire().
class ManualRetryTimer : public RetryTimer
{
public:
    void start(int ms) override
    {
        waits.append(ms);
        m_active = true;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    // As the wait running out would; false when none runs.
    bool fire()
    {
        if (!m_active)
            return false;
        m_active = false;
        emit timeout();
        return true;
    }

    QList<int> waits;

private:
    bool m_active = false;
};
