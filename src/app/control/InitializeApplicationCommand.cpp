#include "InitializeApplicationCommand.h"

#include "app/AppContext.h"
#include "app/ApplicationConst.h"
#include "app/ApplicationNotification.h"
#include "app/Vildra.h"
#include "app/model/PersistedDataFile.h"
#include "app/model/LanguageChoiceBody.h"
#include "app/model/proxy/ImagesInfoVo.h"
#include "app/model/proxy/SiteVisitedVo.h"
#include "app/model/proxy/SitesVo.h"
#include "app/model/proxy/ToursVo.h"
#include "app/util/SaveFailureNotice.h"
#include "app/util/WaitingPictureSender.h"
#include "lib/hub/Facade.h"
#include "lib/util/BackgroundFileWriter.h"
#include "lib/util/DataStorage.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// A key that is missing, null or of the wrong kind becomes an empty list; the next save
// writes the list from the model anyway.
QJsonArray listAt(QJsonObject &data, const QString &key)
{
    const QJsonValue value = data.value(key);
    if (!value.isArray()) {
        data.insert(key, QJsonArray());
        return {};
    }
    return value.toArray();
}

// The persisted object as LanguageCommand or the load registered it.
std::optional<QJsonObject> persistedObject(const QVariant &data)
{
    // Any other content yields nothing, and save() then leaves the file untouched.
    if (data.typeId() == QMetaType::QJsonObject)
        return data.toJsonObject();
    if (data.typeId() == QMetaType::QVariantMap)
        return QJsonObject::fromVariantMap(data.toMap());
    return std::nullopt;
}
} // namespace

void InitializeApplicationCommand::execute(const Notification &notification)
{
    const QString &name = notification.getName();
    if (name == ApplicationNotification::LOAD_PERSISTED_DATA)
        load();
    else if (name == ApplicationNotification::SAVE_PERSISTED_DATA)
        save();
}

void InitializeApplicationCommand::load()
{
    const QString file = PersistedDataFile::path();
    if (file.isEmpty())
        return;
    // Nothing else holds the command while the worker reads; finish() at the end of loaded() is
    // the counterpart.
    keepAlive();
    m_read = new QFutureWatcher<std::optional<QByteArray>>(this);
    // Connected before setFuture(), so that even a read that ends at once is noticed.
    connect(m_read, &QFutureWatcherBase::finished, this, &InitializeApplicationCommand::loaded);
    m_read->setFuture(QtConcurrent::run(&PersistedDataFile::read, file));
}

void InitializeApplicationCommand::loaded()
{
    disconnect(m_read, nullptr, this, nullptr);
    const std::optional<QByteArray> text = m_read->result();
    const std::optional<QJsonObject> data = text ? PersistedDataFile::parse(*text) : std::nullopt;
    if (data) {
        apply(*data);
    } else {
        // Kept aside with every byte, and the visitor starts again with the language screen.
        PersistedDataFile::setAside(PersistedDataFile::path());
        if (Vildra *app = AppContext::appOf(facade()))
            app->beginFirstStart();
    }
    finish();
}

void InitializeApplicationCommand::apply(QJsonObject data)
{
    Facade *hub = facade();
    if (!hub)
        return;
    sendNotification(ApplicationNotification::SET_LANGUAGE,
                     QVariant::fromValue(LanguageChoiceBody{data.value(QLatin1String(PersistedDataFile::Key::LANGUAGE)).toString(), false}));

    hub->registerProxy(new ImagesInfoVo(listAt(data, QLatin1String(PersistedDataFile::Key::PICTURES))));

    const QJsonArray sites = listAt(data, QLatin1String(PersistedDataFile::Key::SITES));
    if (!sites.isEmpty()) {
        if (auto *siteList = hub->retrieveProxy<SitesVo>(SitesVo::NAME))
            siteList->setVisited(sites);
        if (auto *tours = hub->retrieveProxy<ToursVo>(ToursVo::NAME))
            tours->setVisited();
    }
    hub->registerProxy(new SiteVisitedVo(sites));

    hub->registerProxy(new Proxy(ApplicationConst::PROXY_PERSIST_DATA, QVariant::fromValue(data)));
    // Pictures left waiting by an earlier run go now that their records are back.
    if (WaitingPictureSender *sender = WaitingPictureSender::instance())
        QMetaObject::invokeMethod(sender, &WaitingPictureSender::checkNow, Qt::QueuedConnection);
}

void InitializeApplicationCommand::save()
{
    Facade *hub = facade();
    const QString file = PersistedDataFile::path();
    if (!hub || file.isEmpty())
        return;
    Proxy *persisted = hub->retrieveProxy(ApplicationConst::PROXY_PERSIST_DATA);
    auto *images = hub->retrieveProxy<ImagesInfoVo>(ImagesInfoVo::NAME);
    auto *sites = hub->retrieveProxy<SitesVo>(SitesVo::NAME);
    if (!persisted || !images || !sites)
        return;
    std::optional<QJsonObject> data = persistedObject(persisted->getData());
    if (!data)
        return;
    data->insert(QLatin1String(PersistedDataFile::Key::PICTURES), images->imageEntries());
    data->insert(QLatin1String(PersistedDataFile::Key::SITES), sites->siteEntries());
    persisted->setData(QVariant::fromValue(*data));
    // The state is taken here, as the model has it now: the object is a copy that nothing
    // changes later (the model's next change detaches its own). Its text, the write and the
    // sync, tens of milliseconds each for a large gallery, are the worker's.
    BackgroundFileWriter::write(file, [state = *data] { return QJsonDocument(state).toJson(QJsonDocument::Indented); },
                                &SaveFailureNotice::saved);
}
