/*
 * Repeats a set picture on a timer in place of camera frames. A null picture sends nothing while
 * the timer keeps running, so a picture set later appears at once.
 */
#include "ScriptedCameraFrameSource.h"

ScriptedCameraFrameSource::ScriptedCameraFrameSource(QObject *parent) : CameraFrameSource(parent)
{
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (!m_picture.isNull())
            emit frameChanged(m_picture);
    });
}

void ScriptedCameraFrameSource::setPicture(const QImage &picture)
{
    m_picture = picture;
    if (m_timer.isActive() && !m_picture.isNull())
        emit frameChanged(m_picture);
}

void ScriptedCameraFrameSource::start(const QSize &size, int framesPerSecond)
{
    if (!m_available)
        return;
    m_size = size;
    m_fps = framesPerSecond;
    ++m_starts;
    // 30 frames per second give 33 ms; a rate of 0 or less counts as 1, which avoids dividing by
    // zero.
    m_timer.start(1000 / qMax(1, framesPerSecond));
    if (!m_picture.isNull())
        emit frameChanged(m_picture);
}

void ScriptedCameraFrameSource::stop()
{
    m_timer.stop();
}
