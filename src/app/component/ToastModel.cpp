/*
 * Turns toast requests into one text, a position, a shown flag and a running timer. Requests
 * arrive by the platform's signal or by a direct call to show(); the timer, a matching cancel, an
 * empty text or a change of view ends in hide().
 */
#include "ToastModel.h"

#include "lib/util/TimeScale.h"

ToastModel::ToastModel(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ToastModel::hide);
    setPlatform(Platform::instance());
}

void ToastModel::setPlatform(Platform *platform)
{
    // Dropped first, so that setting the same platform again does not deliver each request twice.
    disconnect(m_connection);
    disconnect(m_cancelConnection);
    m_platform = platform;
    if (platform) {
        m_connection = connect(platform, &Platform::toastRequested, this, &ToastModel::show);
        m_cancelConnection = connect(platform, &Platform::toastCancelled, this, &ToastModel::cancel);
    }
}

void ToastModel::setNavigator(ViewNavigator *navigator)
{
    if (navigator == m_navigator)
        return;
    disconnect(m_screenConnection);
    m_navigator = navigator;
    if (navigator) {
        // The navigator names its new view before that view's activation runs, and tells of the
        // change after it: a toast the new screen shows while it becomes active is its own.
        m_screenConnection = connect(navigator, &ViewNavigator::activeViewChanged, this, [this] {
            // m_shownOn turns null when its view is destroyed, and so still differs from the new
            // active view.
            if (m_showing && m_screenToast && m_navigator && m_navigator->activeView() != m_shownOn)
                hide();
        });
    }
    emit navigatorChanged();
}

void ToastModel::show(const QString &text, int durationMs, Platform::ToastPosition position,
                      Platform::ToastScope scope)
{
    if (text.isEmpty()) {
        hide();
        return;
    }
    m_text = text;
    m_position = position;
    m_screenToast = scope == Platform::ToastScope::Screen;
    m_shownOn = m_navigator ? m_navigator->activeView() : nullptr;
    m_showing = true;
    // Starting a running timer restarts it. A duration of 0 or less becomes the default, and one
    // scaled down to 0 still lasts 1 ms.
    m_timer.start(qMax(1, TimeScale::ms(durationMs > 0 ? durationMs : DEFAULT_DURATION_MS)));
    emit changed();
}

void ToastModel::hide()
{
    m_timer.stop();
    if (!m_showing)
        return;
    m_showing = false;
    emit changed();
}

void ToastModel::cancel(const QString &text)
{
    // A late cancel for a replaced toast leaves the new one alone.
    if (m_showing && text == m_text)
        hide();
}
