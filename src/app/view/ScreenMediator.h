#pragma once

#include "lib/event/MediatedEvent.h"
#include "lib/hub/Mediator.h"

class AppContext;
class MediatedView;
class Platform;
class QQuickItem;
class Vildra;

// What every screen's mediator does the same way: it hands itself to its view (the view binds
// to it as `mediator`), takes the busy indicator away when the view becomes active, and leaves
// the hub when the view leaves the screen, unless the view is kept alive beneath another one.
class ScreenMediator : public Mediator
{
    Q_OBJECT
public:
    ScreenMediator(QString name, QQuickItem *view);

protected:
    MediatedView *view() const;
    // The application object and the device of the context whose hub the screen is made for;
    // null for a hub made on its own.
    Vildra *application() const;
    Platform *device() const;
    // A text of the chosen language table; empty when absent.
    QString label(const QString &key) const;
    // The information page's title, which a screen reader says for the information button.
    QString infoPageTitle() const;
    // Called at the end of a subclass's onRegister(), once what the view shows is ready.
    void attachToView();
    // The view has become active; the default takes the busy indicator away.
    virtual void activated();
    // The view has stopped being active; it leaves the hub right after unless kept alive.
    virtual void deactivated() {}

private:
    void onViewAction(const MediatedEvent &event);
    void leave();

    AppContext *m_context;
};
