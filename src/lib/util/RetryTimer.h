#pragma once

#include <QObject>

// A one-shot wait that something retries after. The app's runs on a QTimer (ScaledRetryTimer);
// tests put in one they fire themselves, to follow a schedule of minutes at once.
class RetryTimer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts the wait anew; `ms` in real time.
    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void timeout();
};
