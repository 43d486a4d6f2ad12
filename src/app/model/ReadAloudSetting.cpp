/*
 * Reads and changes one boolean inside the persisted object held by a proxy, looked up on the hub
 * at each call so that no copy is kept here; without a hub or proxy, reading gives false and
 * setting does nothing.
 */
#include "ReadAloudSetting.h"

#include "app/ApplicationConst.h"
#include "app/ApplicationNotification.h"
#include "app/model/PersistedDataFile.h"
#include "lib/hub/Facade.h"
#include "lib/hub/Proxy.h"

#include <QJsonObject>

namespace {
QJsonObject persistedOf(const Proxy *proxy)
{
    const QVariant data = proxy->getData();
    // The proxy may hold a JSON object or a variant map; anything that converts to neither gives
    // an empty object.
    if (data.typeId() == QMetaType::QJsonObject)
        return data.toJsonObject();
    return QJsonObject::fromVariantMap(data.toMap());
}
} // namespace

bool ReadAloudSetting::enabled(const Facade *hub)
{
    const Proxy *proxy = hub ? hub->retrieveProxy(ApplicationConst::PROXY_PERSIST_DATA) : nullptr;
    if (!proxy)
        return false;
    const QJsonValue value = persistedOf(proxy).value(QLatin1String(PersistedDataFile::Key::READ_ALOUD_ON_ARRIVAL));
    return value.isBool() && value.toBool();
}

void ReadAloudSetting::setEnabled(Facade *hub, bool on)
{
    Proxy *proxy = hub ? hub->retrieveProxy(ApplicationConst::PROXY_PERSIST_DATA) : nullptr;
    if (!proxy)
        return;
    QJsonObject data = persistedOf(proxy);
    data.insert(QLatin1String(PersistedDataFile::Key::READ_ALOUD_ON_ARRIVAL), on);
    // Set before the notification, so that the save finds the new value.
    proxy->setData(QVariant::fromValue(data));
    hub->sendNotification(ApplicationNotification::SAVE_PERSISTED_DATA);
}
