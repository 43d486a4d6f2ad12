#include "HomeViewMediator.h"

#include "app/model/MapViewBody.h"

#include "app/ApplicationConst.h"
#include "app/ApplicationNotification.h"
#include "app/Settings.h"
#include "app/component/Toolbar.h"
#include "lib/util/GeoLocationFinder.h"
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

HomeViewMediator::HomeViewMediator(QQuickItem *view) : ScreenMediator(NAME, view) {}

QUrl HomeViewMediator::webPageUrl()
{
    return Settings::instance().serverUrl().resolved(QUrl(WEB_PAGE_PATH));
}

void HomeViewMediator::onRegister()
{
    // Started now so that positions are coming in by the time the visitor opens the map.
    GeoLocationFinder::getInstance()->start();

    m_infoLabel = label(QStringLiteral("infoLabel"));
    m_infoName = infoPageTitle();
    QVariantList rows;
    for (const Entry &e : kEntries)
        rows.append(QVariantMap{{QStringLiteral("id"), QString::fromLatin1(e.id)},
                                {QStringLiteral("title"), label(QString::fromLatin1(e.titleKey))},
                                {QStringLiteral("description"), label(QString::fromLatin1(e.descriptionKey))}});
    m_entries.setRows(rows);

    attachToView();
}

void HomeViewMediator::activated()
{
    ScreenMediator::activated();
    Toolbar::showToolBar(TOOLBAR_BUTTON);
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
        sendNotification(ApplicationNotification::CHANGE_VIEW, QVariant::fromValue(MapViewBody{}), C::VIEW_MAPS);
    } else if (id == QLatin1String("tours")) {
        sendNotification(ApplicationNotification::CHANGE_VIEW, QVariantMap(), C::VIEW_TOURS);
    } else {
        if (Platform *platform = device())
            platform->openUrl(webPageUrl());
        // No screen change: the entry can be chosen again.
        setSelectedIndex(-1);
    }
}

void HomeViewMediator::showInfo()
{
    sendNotification(ApplicationNotification::CHANGE_VIEW, QVariantMap(), ApplicationConst::VIEW_HOMEINFO);
}
