#include "IndicatorManager.h"

#include "TimeScale.h"

#include <QJSEngine>
#include <QTimer>

IndicatorManager *IndicatorManager::instance()
{
    static IndicatorManager *s = new IndicatorManager();
    return s;
}

IndicatorManager *IndicatorManager::create(QQmlEngine *, QJSEngine *)
{
    IndicatorManager *s = instance();
    // Without this the QML engine could delete the object that C++ callers still use.
    QJSEngine::setObjectOwnership(s, QJSEngine::CppOwnership);
    return s;
}

void IndicatorManager::showBusyIndicator(bool autoRemove, bool modal)
{
    IndicatorManager *s = instance();
    if (s->m_showing)
        return;
    s->m_showing = true;
    s->m_modal = modal;
    emit s->showingChanged();
    if (autoRemove)
        QTimer::singleShot(TimeScale::ms(AUTO_REMOVE_MS), s, &IndicatorManager::removeBusyIndicator);
}

void IndicatorManager::removeBusyIndicator()
{
    IndicatorManager *s = instance();
    if (!s->m_showing)
        return;
    s->m_showing = false;
    s->m_modal = false;
    // Both properties notify through this signal, so both fields are set before it.
    emit s->showingChanged();
}

void IndicatorManager::setSpokenName(const QString &name)
{
    if (name == m_spokenName)
        return;
    m_spokenName = name;
    emit spokenNameChanged();
}
