/*
 * Fills the list of tours once from the tours proxy, recounts the visited sites at each
 * activation, and turns a press on a row into a view change that carries the tour's id, sites and
 * reward. Activation fills the rows before it counts, because the progress texts are matched to
 * the rows by position. Presses on a row or on the information button do nothing until the list
 * has been filled.
 */
#include "ToursViewMediator.h"

#include "app/model/MapViewBody.h"

#include "app/ApplicationConst.h"
#include "app/ApplicationNotification.h"
#include "app/component/Toolbar.h"
#include "app/model/TourGuide.h"
#include "app/model/proxy/SitesVo.h"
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
    countProgress();
    ScreenMediator::activated();
}

void ToursViewMediator::countProgress()
{
    QStringList progress;
    const auto *sites = facade() ? facade()->retrieveProxy<SitesVo>(SitesVo::NAME) : nullptr;
    const QString pattern = label(QStringLiteral("tourProgressLabel"));
    // One text is appended for each row, empty or not, so that an index means the same tour in
    // both lists. With a pattern of "%1 of %2 visited", 3 visited sites out of 8 give "3 of 8
    // visited"; with none visited the text stays empty.
    for (int row = 0; row < m_tours.rowCount(); ++row) {
        const TourVo *tour = m_tours.rowAt(row).value<TourVo *>();
        QList<SiteVo *> members;
        if (tour && sites)
            for (SiteVo *site : sites->siteList())
                if (tour->containsSite(site->locationId().value_or(QString())))
                    members.append(site);
        const int visited = TourGuide::visitedCount(members);
        // A tour not begun says nothing; a completed one has its tick.
        const bool started = visited > 0 && tour && !tour->completed() && !pattern.isEmpty();
        progress.append(started ? pattern.arg(visited).arg(members.size()) : QString());
    }
    if (progress != m_progress) {
        m_progress = progress;
        emit progressChanged();
    }
}

void ToursViewMediator::populate()
{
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
    // An index outside the list becomes -1 and clears the selection: with 5 rows, 4 is kept and 5
    // becomes -1.
    const int chosen = index >= 0 && index < m_tours.rowCount() ? index : -1;
    if (chosen != m_selectedIndex) {
        m_selectedIndex = chosen;
        emit selectedIndexChanged();
    }
    // Runs even when the selection did not change, so pressing the same row again opens its map
    // again.
    tourSelected();
}

void ToursViewMediator::tourSelected()
{
    TourVo *tour = m_tours.rowAt(m_selectedIndex).value<TourVo *>();
    if (!tour)
        return;
    const MapViewBody body{shown(tour->tourId()), tour->sites(), shown(tour->rewardId())};
    sendNotification(ApplicationNotification::CHANGE_VIEW, QVariant::fromValue(body), ApplicationConst::VIEW_MAPS);
}

void ToursViewMediator::showInfo()
{
    if (m_toursPopulated)
        sendNotification(ApplicationNotification::CHANGE_VIEW, QVariantMap(), ApplicationConst::VIEW_HOMEINFO);
}
