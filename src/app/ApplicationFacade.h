#pragma once

#include "lib/hub/Facade.h"

// The application's one hub. Creating it installs the command table and gives the message
// window its way into the hub and the back stack.
class ApplicationFacade : public Facade
{
    Q_OBJECT
public:
    static ApplicationFacade *getInstance();
    // Ends the hub with everything registered in it: at the end of main() and between tests.
    static void destroyInstance();

private:
    ApplicationFacade();
    void initializeController();
};
