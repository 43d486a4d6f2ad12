#include "FingerStroke.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QQuickWindow>
#include <QtTest/qtesttouch.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr int FINGER_ID = 1;

// The mouse's event times: one clock for the whole run, as a window system keeps.
ulong mouseTime()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return ulong(clock.elapsed());
}
} // namespace

QPointingDevice *FingerStroke::touchscreen()
{
    static QPointingDevice *device = QTest::createTouchDevice();
    return device;
}

FingerStroke::FingerStroke(QQuickWindow *window, Pointer pointer, QObject *parent)
    : QObject(parent), m_window(window), m_pointer(pointer)
{
    m_frame.setSingleShot(true);
    m_frame.setTimerType(Qt::PreciseTimer);
    connect(&m_frame, &QTimer::timeout, this, &FingerStroke::step);
}

QList<QPointF> FingerStroke::line(QPointF from, QPointF by, double pixelsPerFrame, int minSteps)
{
    const double length = std::hypot(by.x(), by.y());
    const int steps = std::max(minSteps, int(std::ceil(length / std::max(pixelsPerFrame, 0.1))));
    QList<QPointF> path{from};
    for (int i = 1; i <= steps; ++i)
        path.append(from + by * (double(i) / steps));
    return path;
}

void FingerStroke::play(QList<QPointF> path, int restMs, std::function<void()> done)
{
    m_path = std::move(path);
    m_restMs = std::max(0, restMs);
    m_done = std::move(done);
    m_next = 0;
    if (m_path.isEmpty() || !m_window) {
        if (m_done)
            m_done();
        return;
    }
    step();
}

void FingerStroke::step()
{
    // A window closed under the finger ends the stroke.
    if (!m_window) {
        if (m_done)
            m_done();
        return;
    }
    if (m_next == 0) {
        press(m_path.first());
    } else if (m_next < m_path.size()) {
        move(m_path.at(m_next));
    } else {
        release(m_path.constLast());
        if (m_done)
            m_done();
        return;
    }
    ++m_next;
    // Moves come one frame apart; after the last one the finger rests (or, for a flick, lifts
    // at the next frame).
    const bool lastPoint = m_next >= m_path.size();
    m_frame.start(lastPoint ? std::max(m_restMs, FRAME_MS) : FRAME_MS);
}

void FingerStroke::press(QPointF at)
{
    if (m_pointer == Pointer::Touch)
        QTest::touchEvent(m_window, touchscreen()).press(FINGER_ID, at.toPoint(), m_window);
    else
        sendMouse(QEvent::MouseButtonPress, at);
}

void FingerStroke::move(QPointF to)
{
    if (m_pointer == Pointer::Touch)
        QTest::touchEvent(m_window, touchscreen()).move(FINGER_ID, to.toPoint(), m_window);
    else
        sendMouse(QEvent::MouseMove, to);
}

void FingerStroke::release(QPointF at)
{
    if (m_pointer == Pointer::Touch)
        QTest::touchEvent(m_window, touchscreen()).release(FINGER_ID, at.toPoint(), m_window);
    else
        sendMouse(QEvent::MouseButtonRelease, at);
}

void FingerStroke::sendMouse(int type, QPointF at)
{
    const auto t = QEvent::Type(type);
    // A move names no button of its own, as the window system sends it; the press and the
    // release name the left one.
    const Qt::MouseButton button = t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(t, at, at, m_window->mapToGlobal(at), button, held, Qt::NoModifier,
                  QPointingDevice::primaryPointingDevice());
    e.setTimestamp(mouseTime());
    QCoreApplication::sendEvent(m_window, &e);
}
