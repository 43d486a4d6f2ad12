#pragma once

#include <QObject>

#include <functional>

class QQuickItem;
class QQuickWindow;

// Work that the first frame does not need waits until that frame is on the screen, so the app
// shows itself as soon as it can: the control library, fonts, hidden toolbar buttons, the
// window's texture and the location sensor come a frame later. Without a window (tests that
// make items on their own) the work runs at once.
class FirstFrame
{
public:
    // Runs `task` once the window has shown a frame (at once if it has already), unless
    // `context` is gone by then.
    static void after(QQuickWindow *window, QObject *context, std::function<void()> task);
    // The same for the window an item is in.
    static void after(QQuickItem *item, std::function<void()> task);
    static bool shown(const QQuickWindow *window);
};
