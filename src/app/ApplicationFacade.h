#pragma once

#include "lib/hub/Facade.h"

class AppContext;

// The application's one hub. Creating it installs the command table and gives the message
// window its way into the hub and the back stack.
class ApplicationFacade : public Facade
{
    Q_OBJECT
public:
    static ApplicationFacade *getInstance();
    // Ends the hub with everything registered in it: at the end of main() and between tests.
    static void destroyInstance();
    // The owner whose objects the hub hands to its commands and the screens' mediators: set, it
    // makes the hub at once (and any later one) with them; null, later hubs are made without.
    static void setOwner(AppContext *owner);
    AppContext *context() const { return m_context; }

private:
    explicit ApplicationFacade(AppContext *context);
    void initializeController();

    AppContext *m_context;
};
