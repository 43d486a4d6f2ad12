#pragma once

// Hands the message window what it needs of the application: the hub's notice that the action
// bar is to be disabled or enabled, and the back stack that the back key closes it through.
class Vildra;

class PopUpHost
{
public:
    PopUpHost() = delete;

    // `app` (may be null) gives the message window its least touch target.
    static void install(const Vildra *app);
};
