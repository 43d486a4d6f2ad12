/*
 * Keeps the state of one toast, driven by platform signals and a single-shot timer. show()
 * restarts the timer, and both its timeout and a matching cancel() end in hide().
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
    // Dropped first, so that the former platform can no longer drive this toast.
    disconnect(m_connection);
    disconnect(m_cancelConnection);
    m_platform = platform;
    if (platform) {
        m_connection = connect(platform, &Platform::toastRequested, this, &ToastModel::show);
        m_cancelConnection = connect(platform, &Platform::toastCancelled, this, &ToastModel::cancel);
    }
}

void ToastModel::show(const QString &text, int durationMs, Platform::ToastPosition position)
{
    if (text.isEmpty()) {
        hide();
        return;
    }
    m_text = text;
    m_position = position;
    m_showing = true;
    // At least 1 ms, even if scaling gives 0. Starting a running timer restarts it.
    m_timer.start(qMax(1, TimeScale::ms(durationMs > 0 ? durationMs : DEFAULT_DURATION_MS)));
    emit changed();
}

void ToastModel::hide()
{
    m_timer.stop();
    // Hiding twice emits changed() just once.
    if (!m_showing)
        return;
    m_showing = false;
    emit changed();
}

void ToastModel::cancel(const QString &text)
{
    if (m_showing && text == m_text)
        hide();
}
