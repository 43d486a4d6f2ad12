#pragma once

#include "Notification.h"

#include <QObject>

class Facade;

// The handler of one notification. The hub makes a new command object for every notification
// it delivers and deletes it when execute() returns, unless the command has asked to be kept
// alive for asynchronous work; such a command calls finish() when that work is done.
class Command : public QObject
{
    Q_OBJECT
public:
    Command() = default;
    ~Command() override = default;

    virtual void execute(const Notification &notification) = 0;

protected:
    Facade *facade() const { return m_facade; }
    void sendNotification(const QString &name, const QVariant &body = {}, const QString &type = {});

    // Keeps this object after execute() returns, until finish().
    void keepAlive() { m_keptAlive = true; }
    void finish();

private:
    friend class Facade;
    Facade *m_facade = nullptr;
    bool m_keptAlive = false;
    bool m_finished = false;
};
