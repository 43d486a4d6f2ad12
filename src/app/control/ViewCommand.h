#pragma once

#include "app/view/ViewCatalog.h"
#include "lib/hub/Command.h"
#include "lib/view/ViewNavigator.h"

// Every change of screen: "changeView" (recorded on the back stack), "changeViewWithoutState"
// (sent by the back stack, which has already popped itself) and "applicationActiveState"
// (the action bar on or off). Per view name it picks the screen, the slide, which views stay
// alive beneath, and when a request is answered by going back instead.
class ViewCommand : public Command
{
    Q_OBJECT
public:
    void execute(const Notification &notification) override;

    static inline const QString MAP_MEDIATOR = QLatin1String(ViewCatalog::MAP.mediator);
    static constexpr int NO_PICTURES_TOAST_MS = 3000;

private:
    void changeView(const QString &viewName, const QVariant &data, bool recording);
    // The screen class for the name, or empty when the request ends here; may turn the request
    // into going back (`goBack`) and adjust the slide and the active view's policy.
    QString chooseView(const QString &viewName, const QString &active, bool *goBack,
                       ViewNavigator::Direction *direction, NavigatorView *activeView);
    bool galleryShows(const QString &active, bool *goBack);
    QString label(const QString &key) const;
    ViewNavigator *navigator() const;
};
