#include "ToursViewMediator.h"

#include "app/ApplicationConst.h"
#include "app/ApplicationNotification.h"
#include "app/component/Toolbar.h"
#include "app/model/proxy/LanguagesVo.h"
#include "app/model/proxy/ToursVo.h"
#include "lib/hub/Facade.h"
#include "lib/util/IndicatorManager.h"
#include "lib/view/MediatedView.h"

ToursViewMediator::ToursViewMediator(QQuickItem *view) : Mediator(NAME, view) {}

MediatedView *ToursViewMediator::view() const
{
    return qobject_cast<MediatedView *>(getViewComponent());
}

void ToursViewMediator::onRegister()
{
    if (const auto *language = facade()->retrieveProxy<LanguagesVo>(ApplicationConst::LANGUAGE_MODEL))
        m_infoLabel = language->label(QStringLiteral("infoLabel"));
    MediatedView *v = view();
    if (!v)
        return;
    connect(v, &MediatedView::action, this, &ToursViewMediator::onViewAction);
    // A view dropped without leaving the screen first must not leave its mediator behind.
    connect(v, &QObject::destroyed, this, [this] { leave(); });
    v->setProperty("mediator", QVariant::fromValue(this));
}

void ToursViewMediator::onViewAction(const MediatedEvent &event)
{
    if (!event.property().toBool()) {
        leave();
        return;
    }
    Toolbar::showToolBar(TOOLBAR_BUTTON);
    if (!m_toursPopulated)
        populate();
    IndicatorManager::removeBusyIndicator();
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

void ToursViewMediator::leave()
{
    MediatedView *v = view();
    // Kept alive under the information screen, filled, for when it comes back.
    if (v && v->destructionPolicy() == NavigatorView::Never)
        return;
    if (v)
        disconnect(v, nullptr, this, nullptr);
    if (facade() && facade()->retrieveMediator(NAME) == this)
        facade()->removeMediator(NAME);
}

void ToursViewMediator::select(int index)
{
    // Presses count only once the list has been filled and is being listened to.
    if (!m_toursPopulated)
        return;
    const int chosen = index >= 0 && index < m_tours.rowCount() ? index : -1;
    if (chosen != m_selectedIndex) {
        m_selectedIndex = chosen;
        emit selectedIndexChanged();
    }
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
