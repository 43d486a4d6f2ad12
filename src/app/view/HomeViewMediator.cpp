#include "HomeViewMediator.h"

#include "app/ApplicationConst.h"
#include "app/ApplicationNotification.h"
#include "app/Settings.h"
#include "app/component/Toolbar.h"
#include "app/model/proxy/LanguagesVo.h"
#include "lib/hub/Facade.h"
#include "lib/util/GeoLocationFinder.h"
#include "lib/util/IndicatorManager.h"
#include "lib/view/MediatedView.h"
#include "platform/Platform.h"

namespace {
struct Entry {
    const char *id;
    const char *titleKey;
    const char *descriptionKey;
};
constexpr Entry kEntries[] = {
    {"map", "homeMapLabel", "homeMapDescription"},
    {"tours", "homeToursLabel", "homeToursDescription"},
    {"gallery", "homeGalleryLabel", "homeGalleryDescription"},
};
} // namespace

HomeViewMediator::HomeViewMediator(QQuickItem *view) : Mediator(NAME, view) {}

QUrl HomeViewMediator::webPageUrl()
{
    return Settings::instance().serverUrl().resolved(QUrl(WEB_PAGE_PATH));
}

MediatedView *HomeViewMediator::view() const
{
    return qobject_cast<MediatedView *>(getViewComponent());
}

QString HomeViewMediator::label(const QString &key) const
{
    const auto *language = facade() ? facade()->retrieveProxy<LanguagesVo>(ApplicationConst::LANGUAGE_MODEL) : nullptr;
    return language ? language->label(key) : QString();
}

void HomeViewMediator::onRegister()
{
    // Started now so that positions are coming in by the time the visitor opens the map.
    GeoLocationFinder::getInstance()->start();

    m_infoLabel = label(QStringLiteral("infoLabel"));
    QVariantList rows;
    for (const Entry &e : kEntries)
        rows.append(QVariantMap{{QStringLiteral("id"), QString::fromLatin1(e.id)},
                                {QStringLiteral("title"), label(QString::fromLatin1(e.titleKey))},
                                {QStringLiteral("description"), label(QString::fromLatin1(e.descriptionKey))}});
    m_entries.setRows(rows);

    MediatedView *v = view();
    if (!v)
        return;
    connect(v, &MediatedView::action, this, &HomeViewMediator::onViewAction);
    // A view dropped without leaving the screen first must not leave its mediator behind.
    connect(v, &QObject::destroyed, this, [this] { leave(); });
    v->setProperty("mediator", QVariant::fromValue(this));
}

void HomeViewMediator::onViewAction(const MediatedEvent &event)
{
    if (event.property().toBool()) {
        IndicatorManager::removeBusyIndicator();
        Toolbar::showToolBar(TOOLBAR_BUTTON);
    } else {
        leave();
    }
}

void HomeViewMediator::leave()
{
    MediatedView *v = view();
    // Kept alive under the information screen: the same mediator serves it when it returns.
    if (v && v->destructionPolicy() == NavigatorView::Never)
        return;
    if (v)
        disconnect(v, nullptr, this, nullptr);
    if (facade() && facade()->retrieveMediator(NAME) == this)
        facade()->removeMediator(NAME);
}

void HomeViewMediator::setSelectedIndex(int index)
{
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    emit selectedIndexChanged();
}

void HomeViewMediator::select(int index)
{
    const QVariantMap row = m_entries.rowAt(index).toMap();
    // A second press on the chosen row asks again: when the screen could not be changed (the
    // view command found nothing to show) the row must not stay stuck as chosen.
    if (row.isEmpty())
        return;
    setSelectedIndex(index);
    handleListChange(row.value(QStringLiteral("id")).toString());
}

void HomeViewMediator::handleListChange(const QString &id)
{
    using C = ApplicationConst;
    if (id == QLatin1String("map")) {
        sendNotification(ApplicationNotification::CHANGE_VIEW, QVariantMap(), C::VIEW_MAPS);
    } else if (id == QLatin1String("tours")) {
        sendNotification(ApplicationNotification::CHANGE_VIEW, QVariantMap(), C::VIEW_TOURS);
    } else {
        if (Platform *platform = Platform::instance())
            platform->openUrl(webPageUrl());
        // No screen change: the entry can be chosen again.
        setSelectedIndex(-1);
    }
}

void HomeViewMediator::showInfo()
{
    sendNotification(ApplicationNotification::CHANGE_VIEW, QVariantMap(), ApplicationConst::VIEW_HOMEINFO);
}
