#pragma once

#include "lib/hub/Command.h"
#include "lib/hub/Facade.h"

#include <QList>

// A command that only remembers the notifications it was run for. Bind it to a name to see
// what the app sends there.
class NotificationRecorder : public Command
{
public:
    static QList<Notification> &received()
    {
        static QList<Notification> list;
        return list;
    }
    static void bind(Facade *hub, const QString &name) { hub->registerCommand<NotificationRecorder>(name); }
    static int count(const QString &name)
    {
        int n = 0;
        for (const Notification &note : received())
            n += note.getName() == name;
        return n;
    }

    void execute(const Notification &notification) override { received().append(notification); }
};
