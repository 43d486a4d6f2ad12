#pragma once

#include "lib/hub/Command.h"

// Start-up and persistence: nothing on "initializeApp", loads data.json on
// "loadPersistedData" and writes it on "savePersistedData".
class InitializeApplicationCommand : public Command
{
    Q_OBJECT
public:
    void execute(const Notification &notification) override;
};
