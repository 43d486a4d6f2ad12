#include "DeveloperViewController.h"

#include "app/ApplicationFacade.h"
#include "app/ApplicationNotification.h"
#include "app/Vildra.h"
#include "app/model/PersistedDataFile.h"
#include "lib/util/DataStorage.h"
#include "lib/util/IndicatorManager.h"
#include "lib/util/TimeScale.h"
#include "lib/view/StyleSheet.h"
#include "platform/Platform.h"

#include <QDir>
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
    ApplicationFacade::getInstance();
    DataStorage::init();
    QTimer::singleShot(TimeScale::ms(PAUSE_MS), this, &DeveloperViewController::route);
}

void DeveloperViewController::route()
{
    // A data.json that cannot be used is moved aside: the visitor starts again, and the old
    // file is kept beside the new one.
    if (PersistedDataFile::exists() && PersistedDataFile::setAsideIfUnusable(PersistedDataFile::path())) {
        emit routed(QStringLiteral("later"));
        ApplicationFacade::getInstance()->sendNotification(ApplicationNotification::LOAD_PERSISTED_DATA);
        return;
    }

    Platform *platform = Platform::instance();
    if (platform && platform->profile().isIphone())
        platform->excludeFromBackup(QDir::toNativeSeparators(DataStorage::filePrivate()));

    emit routed(QStringLiteral("first"));
    // The language screen is pushed directly: no notification, no entry in the back stack.
    if (Vildra *app = Vildra::instance(); app && app->navigator())
        app->navigator()->pushView(Vildra::viewUrl(QStringLiteral("LanguageView")));
}
