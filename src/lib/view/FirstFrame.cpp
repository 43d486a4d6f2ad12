#include "FirstFrame.h"

#include "NavigatorView.h"
#include "ViewNavigator.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

namespace {
QSet<const QQuickWindow *> &shownWindows()
{
    static QSet<const QQuickWindow *> set;
    return set;
}

void watch(QQuickWindow *window)
{
    if (window->property("_vildraFirstFrameWatched").toBool())
        return;
    window->setProperty("_vildraFirstFrameWatched", true);
    // Queued: a threaded render loop swaps frames on its own thread.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window, [window] { shownWindows().insert(window); }, Qt::QueuedConnection);
    QObject::connect(window, &QObject::destroyed, [window] { shownWindows().remove(window); });
}
} // namespace

bool FirstFrame::shown(const QQuickWindow *window)
{
    return shownWindows().contains(window);
}

void FirstFrame::after(QQuickWindow *window, QObject *context, std::function<void()> task)
{
    if (!window || shown(window)) {
        task();
        return;
    }
    watch(window);
    auto connection = std::make_shared<QMetaObject::Connection>();
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    // Queued: the task runs from the event loop after the frame, not inside the render step.
    *connection = QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [connection, guard, hasContext, task = std::move(task)] {
            QObject::disconnect(*connection);
            if (!hasContext || guard)
                task();
        },
        Qt::QueuedConnection);
    // A frame swapped just before this call is not seen here: ask for one more, so the task
    // does not wait for a screen that stays still.
    window->update();
}

void FirstFrame::after(QQuickItem *item, std::function<void()> task)
{
    after(item ? item->window() : nullptr, item, std::move(task));
}

void FirstFrame::afterLeaving(QQuickWindow *window, ViewNavigator *navigator, const QString &startView,
                              std::function<void()> task)
{
    if (!navigator) {
        after(window, window, std::move(task));
        return;
    }
    auto viewChange = std::make_shared<QMetaObject::Connection>();
    *viewChange = QObject::connect(navigator, &ViewNavigator::activeViewChanged, window,
                                   [viewChange, navigator, window, startView, task = std::move(task)] {
                                       const NavigatorView *active = navigator->activeView();
                                       if (!active || active->objectName() == startView)
                                           return;
                                       QObject::disconnect(*viewChange);
                                       auto frame = std::make_shared<QMetaObject::Connection>();
                                       // Queued: the task runs from the event loop after that frame, not inside the
                                       // render step.
                                       *frame = QObject::connect(
                                           window, &QQuickWindow::frameSwapped, window,
                                           [frame, task] {
                                               QObject::disconnect(*frame);
                                               task();
                                           },
                                           Qt::QueuedConnection);
                                       window->update();
                                   });
}
