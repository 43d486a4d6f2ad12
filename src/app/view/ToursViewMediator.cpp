/*
 * Fills the tour list from the model on the first activation and turns presses into view changes.
 * m_toursPopulated guards both sides: it keeps populate() from running twice and blocks presses
 * until the rows are in place. A chosen tour's ids and sites travel to the map as the
 * notification's body.
 */
#include "ToursViewMediator.h"

#include "app/ApplicationConst.h"
#include "app/ApplicationNotification.h"
#include "app/component/Toolbar.h"
#include "app/model/proxy/ToursVo.h"
#include "lib/hub/Facade.h"

ToursViewMediator::ToursViewMediator(QQuickItem *view) : ScreenMediator(NAME, view) {}

void ToursViewMediator::onRegister()
{
    m_infoLabel = label(QStringLiteral("infoLabel"));
    m_infoName = infoPageTitle();
    attachToView();
}

void ToursViewMediator::activated()
{
    Toolbar::showToolBar(TOOLBAR_BUTTON);
    if (!m_toursPopulated)
        populate();
    ScreenMediator::activated();
}

void ToursViewMediator::populate()
{
    // Set even when no ToursVo is found, so the list then stays empty for this mediator's life.
    m_toursPopulated = true;
    QVariantList rows;
    if (const auto *tours = facade() ? facade()->retrieveProxy<ToursVo>(ToursVo::NAME) : nullptr)
        for (TourVo *tour : tours->toursList())
            rows.append(QVariant::fromValue(tour));
    m_tours.setRows(rows);
    emit toursPopulatedChanged();
}

void ToursViewMediator::select(int index)
{
    // Presses count only once the list has been filled and is being listened to.
    if (!m_toursPopulated)
        return;
    // With three rows, 0 to 2 are kept and 3 becomes -1.
    const int chosen = index >= 0 && index < m_tours.rowCount() ? index : -1;
    if (chosen != m_selectedIndex) {
        m_selectedIndex = chosen;
        emit selectedIndexChanged();
    }
    // Runs even if the index did not change, so pressing the same row again reopens its map.
    tourSelected();
}

void ToursViewMediator::tourSelected()
{
    TourVo *tour = m_tours.rowAt(m_selectedIndex).value<TourVo *>();
    if (!tour)
        return;
    const QVariantMap body{{QStringLiteral("tourId"), shown(tour->tourId())},
                           {QStringLiteral("sites"), tour->sites()},
                           {QStringLiteral("rewardId"), shown(tour->rewardId())}};
    sendNotification(ApplicationNotification::CHANGE_VIEW, body, ApplicationConst::VIEW_MAPS);
}

void ToursViewMediator::showInfo()
{
    if (m_toursPopulated)
        sendNotification(ApplicationNotification::CHANGE_VIEW, QVariantMap(), ApplicationConst::VIEW_HOMEINFO);
}
