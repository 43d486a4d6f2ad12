#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>

#include <functional>

class QPointingDevice;

// One finger on the window, played over real time as a person moves it: it lands on the first
// point, passes through the others one frame apart, rests, and lifts at the last. A touchscreen
// delivers touches through the window system's queue; a mouse sends the left button's press,
// moves and release. Every event carries the time it was sent, so velocity trackers (a list's
// flick, the map's fling) see the speed the finger had.
class FingerStroke : public QObject
{
    Q_OBJECT
public:
    enum class Pointer { Touch, Mouse };
    static constexpr int FRAME_MS = 16;

    FingerStroke(QQuickWindow *window, Pointer pointer, QObject *parent = nullptr);

    // The points the finger passes, the first where it lands; `restMs` still on the last point
    // before it lifts (0: it lifts while still moving, a flick). `done` runs after the lift.
    void play(QList<QPointF> path, int restMs, std::function<void()> done);

    // Straight from `from` by `by` in steps of one frame at `pixelsPerFrame` (at least `minSteps`).
    static QList<QPointF> line(QPointF from, QPointF by, double pixelsPerFrame, int minSteps);

    // The one touchscreen the run's touches come from (the pinch's two fingers too).
    static QPointingDevice *touchscreen();

private:
    void press(QPointF at);
    void move(QPointF to);
    void release(QPointF at);
    void step();
    void sendMouse(int type, QPointF at);

    QPointer<QQuickWindow> m_window;
    Pointer m_pointer;
    QList<QPointF> m_path;
    int m_next = 0;
    int m_restMs = 0;
    std::function<void()> m_done;
    QTimer m_frame;
};
