#include "ToolbarCommand.h"

#include "app/ApplicationConst.h"
#include "app/ApplicationNotification.h"
#include "app/model/MapViewBody.h"
#include "app/model/ToolClickBody.h"
#include "lib/hub/Facade.h"
#include "lib/hub/TypedBody.h"
#include "lib/util/IndicatorManager.h"

#include <QVariantMap>

void ToolbarCommand::execute(const Notification &notification)
{
    using N = ApplicationNotification;
    using C = ApplicationConst;
    const auto click = typedBody<ToolClickBody>(notification.getBody(), "toolClicked");
    if (!click)
        return;
    const QString &toolId = click->toolId;
    if (toolId == QLatin1String("homeLabel")) {
        sendNotification(N::CHANGE_VIEW, {}, C::VIEW_HOME);
    } else if (toolId == QLatin1String("mapLabel")) {
        // A body with no tour, not none: the map keeps the body it had when given none.
        sendNotification(N::CHANGE_VIEW, QVariant::fromValue(MapViewBody{}), C::VIEW_MAPS);
    } else if (toolId == QLatin1String("cameraLabel")) {
        // Stays until the picture flow removes it: the camera may take a while to open.
        // With nothing bound to take the picture, nothing would ever take the indicator away,
        // and a modal indicator holds the whole app: show it only for a real picture flow.
        if (facade() && facade()->hasCommand(N::TAKE_PICTURE))
            IndicatorManager::showBusyIndicator(false);
        sendNotification(N::TAKE_PICTURE);
    } else if (toolId == QLatin1String("tourLabel")) {
        sendNotification(N::CHANGE_VIEW, {}, C::VIEW_TOURS);
    } else if (toolId == QLatin1String("picsLabel")) {
        sendNotification(N::CHANGE_VIEW, {}, C::VIEW_PICTURE);
    }
}
