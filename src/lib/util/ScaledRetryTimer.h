#pragma once

#include "RetryTimer.h"

#include <QTimer>

// The retry wait on a QTimer, shortened by VILDRA_TIME_SCALE in tests like every timer of the app.
class ScaledRetryTimer : public RetryTimer
{
    Q_OBJECT
public:
    explicit ScaledRetryTimer(QObject *parent = nullptr);

    void start(int ms) override;
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};
