#include "DeveloperViewController.h"

#include "app/ApplicationFacade.h"
#include "app/ApplicationNotification.h"
#include "app/Fonts.h"
#include "app/Vildra.h"
#include "app/model/PersistedDataFile.h"
#include "lib/util/DataStorage.h"
#include "lib/util/IndicatorManager.h"
#include "lib/util/TimeScale.h"
#include "lib/view/StyleSheet.h"

#include <QTimer>

DeveloperViewController::DeveloperViewController(QObject *parent) : QObject(parent) {}

void DeveloperViewController::setView(NavigatorView *view)
{
    if (m_view == view)
        return;
    if (m_view)
        disconnect(m_view, nullptr, this, nullptr);
    m_view = view;
    if (m_view) {
        connect(m_view, &NavigatorView::activated, this, &DeveloperViewController::onActivated);
        if (m_view->isActive())
            onActivated();
    }
    emit viewChanged();
}

void DeveloperViewController::setTransition(QObject *transition)
{
    if (m_transition == transition)
        return;
    m_transition = transition;
    emit transitionChanged();
}

QUrl DeveloperViewController::logoSource() const
{
    return StyleSheet::instance()->image(QStringLiteral(".veltoLogo"), QStringLiteral("logo"));
}

int DeveloperViewController::fadeDuration() const
{
    return TimeScale::ms(FADE_MS);
}

void DeveloperViewController::onActivated()
{
    IndicatorManager::removeBusyIndicator();
    if (m_started)
        return;
    m_started = true;
    if (m_transition)
        QMetaObject::invokeMethod(m_transition, "start");
    else
        fadeEnded();
}

void DeveloperViewController::fadeEnded()
{
    DataStorage::init();
    // Before anything reads or writes data.json: what killed saves left beside it goes.
    PersistedDataFile::removeLeftovers();
    QTimer::singleShot(TimeScale::ms(PAUSE_MS), this, &DeveloperViewController::route);
}

void DeveloperViewController::route()
{
    // Every screen from here on has texts: the embedded face must be there before the first of
    // them is made. After the first frame it is already; a start whose timers ran out before that
    // frame (timers scaled to zero) would otherwise lay its texts out twice, in a fallback face first.
    Fonts::install();
    // A file that turns out to be unusable is dealt with by the load itself: it is moved aside
    // and the start goes on as a first start.
    if (PersistedDataFile::exists()) {
        emit routed(QStringLiteral("later"));
        ApplicationFacade::getInstance()->sendNotification(ApplicationNotification::LOAD_PERSISTED_DATA);
        return;
    }
    emit routed(QStringLiteral("first"));
    if (Vildra *app = Vildra::instance())
        app->beginFirstStart();
}
