/*
 * Forwards a command's notifications to its hub and hands a finished command back for deletion.
 */
#include "Command.h"

#include "Facade.h"

void Command::sendNotification(const QString &name, const QVariant &body, const QString &type)
{
    if (m_facade)
        m_facade->sendNotification(name, body, type);
}

void Command::finish()
{
    m_finished = true;
    if (m_facade)
        m_facade->releaseCommand(this);
}
