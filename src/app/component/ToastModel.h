#pragma once

#include "lib/view/ViewNavigator.h"
#include "platform/Platform.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The in-window toast: listens to the platform's toast requests and holds the text, where it
// shows (top or bottom) and whether it shows, for its duration. A new toast replaces the one
// showing and starts its own time, as a phone's toast does; a toast taken back goes at once, and
// so does a screen's toast whose screen has gone (the navigator's active view when it was shown).
class ToastModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool showing READ isShowing NOTIFY changed)
    Q_PROPERTY(bool atTop READ isAtTop NOTIFY changed)
    Q_PROPERTY(ViewNavigator *navigator READ navigator WRITE setNavigator NOTIFY navigatorChanged)
public:
    // A request without a usable duration shows for this long.
    static constexpr int DEFAULT_DURATION_MS = 2000;

    explicit ToastModel(QObject *parent = nullptr);

    // Listens to this platform instead of Platform::instance().
    void setPlatform(Platform *platform);

    ViewNavigator *navigator() const { return m_navigator; }
    void setNavigator(ViewNavigator *navigator);

    QString text() const { return m_text; }
    bool isShowing() const { return m_showing; }
    bool isAtTop() const { return m_position == Platform::ToastPosition::Top; }

    void show(const QString &text, int durationMs, Platform::ToastPosition position,
              Platform::ToastScope scope = Platform::ToastScope::Screen);
    void hide();
    // Hides the toast only while it is the one showing `text`.
    void cancel(const QString &text);

signals:
    void changed();
    void navigatorChanged();

private:
    QPointer<Platform> m_platform;
    QMetaObject::Connection m_connection;
    QMetaObject::Connection m_cancelConnection;
    QPointer<ViewNavigator> m_navigator;
    QMetaObject::Connection m_screenConnection;
    QPointer<NavigatorView> m_shownOn;
    QTimer m_timer;
    QString m_text;
    bool m_showing = false;
    bool m_screenToast = true;
    Platform::ToastPosition m_position = Platform::ToastPosition::Bottom;
};
