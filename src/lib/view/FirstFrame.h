#pragma once

#include <QObject>

#include <functional>

class QQuickItem;
class QQuickWindow;
class QString;
class ViewNavigator;

// Work that the first frame does not need waits until that frame is on the screen, so the app
// shows itself as soon as it can: the control library, fonts, hidden toolbar buttons and the
// window's texture come a frame later, the location sensor after the first screen's frame. Without a window (tests that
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
    // Runs `task` once, from the event loop after the window's first frame of the first view
    // past the start-up view named `startView` (the first screen the visitor uses). Without a
    // navigator it waits for the window's first frame.
    static void afterLeaving(QQuickWindow *window, ViewNavigator *navigator, const QString &startView,
                             std::function<void()> task);
};
