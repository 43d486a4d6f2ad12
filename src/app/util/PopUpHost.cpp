#include "PopUpHost.h"

#include "app/model/ActionBarStateBody.h"

#include "app/ApplicationFacade.h"
#include "app/ApplicationNotification.h"
#include "app/Vildra.h"
#include "app/util/ApplicationStateManager.h"
#include "lib/util/PopUpUtil.h"

#include <QVariantMap>

void PopUpHost::install(const Vildra *app)
{
    // Each call looks the hub and the back stack up again: both are made anew between runs of
    // the tests, the window lives on.
    if (app)
        PopUpUtil::getInstance()->setTouchTarget(app->minimumTouchTarget());
    PopUpUtil::getInstance()->setHost({
        [](bool enable) {
            ApplicationFacade::getInstance()->sendNotification(ApplicationNotification::APPLICATION_ACTIVE_STATE,
                                                               QVariant::fromValue(ActionBarStateBody{enable}));
        },
        [](QObject *owner, const QByteArray &operation) {
            ApplicationStateManager::getInstance()->registerItem(operation, {}, owner);
        },
        [](QObject *owner, const QByteArray &operation) {
            ApplicationStateManager::getInstance()->unregisterItem(operation, owner);
        },
    });
}
