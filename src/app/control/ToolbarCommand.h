#pragma once

#include "lib/hub/Command.h"

// Runs for "toolClicked": turns the pressed toolbar button (the body's `toolId`) into a change
// of view or, for the camera, into taking a picture.
class ToolbarCommand : public Command
{
    Q_OBJECT
public:
    void execute(const Notification &notification) override;
};
