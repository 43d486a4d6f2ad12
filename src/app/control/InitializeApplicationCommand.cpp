#include "InitializeApplicationCommand.h"

void InitializeApplicationCommand::execute(const Notification &notification)
{
    Q_UNUSED(notification);
}
