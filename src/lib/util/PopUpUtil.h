#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;

// The one modal message window: a title, a message and a row of buttons, answering with the
// 1-based number of the pressed button. The window's QML binds to this object; while it is
// open the application is told to disable its action bar, and the back key closes it (without
// an answer, unless the window names the button the back key stands for). What the window needs of the application
// comes in through setHost().
//
// There is one instance, made by getInstance(); the constructor is private, so no second one
// can be made.
class PopUpUtil : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
    Q_PROPERTY(QString title READ title NOTIFY contentChanged)
    Q_PROPERTY(QString message READ message NOTIFY contentChanged)
    // Each entry: {label, name ("1", "2", ...), widthPercent}.
    Q_PROPERTY(QVariantList buttons READ buttons NOTIFY contentChanged)
    Q_PROPERTY(bool hasButtons READ hasButtons NOTIFY contentChanged)
    // The least side of the window's buttons, in logical pixels: the device's touch target.
    Q_PROPERTY(int touchTarget READ touchTarget NOTIFY touchTargetChanged)
    // What a screen reader says of the close control, in the application's language.
    Q_PROPERTY(QString closeName READ closeName NOTIFY closeNameChanged)
public:
    using Handler = std::function<void(int)>;

    // What the application does for the window. Any part may be left empty.
    struct Host {
        // Called with false when a window opens and true when it closes.
        std::function<void(bool enable)> setApplicationActive;
        // The back key calls `operation` on `owner` (without arguments) while it is registered.
        std::function<void(QObject *owner, const QByteArray &operation)> registerBackAction;
        std::function<void(QObject *owner, const QByteArray &operation)> unregisterBackAction;
    };

    // What a window shows, built before it is shown.
    struct Content {
        QString title;
        QString message;
        QVariantList buttons;
        bool hasButtons = false;
    };

    static PopUpUtil *getInstance();
    static PopUpUtil *create(QQmlEngine *, QJSEngine *);

    void setHost(Host host);

    // Opens the window unless one is open; then the request is dropped and its handler is
    // never called. `backAnswer` (1-based) is the answer the back key gives; 0: none.
    void showPopup(const QString &title, const QString &message, Handler handler = {}, const QStringList &labels = {},
                   int backAnswer = 0);
    static Content createPopupContent(const QString &title, const QString &message, const QStringList &labels = {});
    // Button widths in whole per cent of the bar: 100 / n, halves upward.
    static int buttonWidthPercent(int buttonCount);

    // The back key: closes with the window's back answer, or without an answer.
    Q_INVOKABLE void handlePopUpEvent();
    // Closes with the answer written in the pressed button's name, or 1 from the close
    // control of a window without buttons (an empty name).
    Q_INVOKABLE void handlePopUpEvent(const QString &buttonName);
    Q_INVOKABLE void pressButton(const QString &name);
    // Only a window without buttons listens to its close control.
    Q_INVOKABLE void closeControl();

    bool isOpen() const { return m_open; }
    QString title() const { return m_content.title; }
    QString message() const { return m_content.message; }
    QVariantList buttons() const { return m_content.buttons; }
    bool hasButtons() const { return m_content.hasButtons; }
    int touchTarget() const { return m_touchTarget; }
    void setTouchTarget(int side);
    QString closeName() const { return m_closeName; }
    void setCloseName(const QString &name);

signals:
    void touchTargetChanged();
    void closeNameChanged();
    void openChanged();
    void contentChanged();

private:
    PopUpUtil() = default;
    Q_DISABLE_COPY_MOVE(PopUpUtil)

    // Closes the window; answers the handler to call, if any.
    Handler close();
    void setApplicationActive(bool enable) const;

    Host m_host;
    Content m_content;
    Handler m_handler;
    int m_backAnswer = 0;
    bool m_open = false;
    int m_touchTarget = 44;
    QString m_closeName;
};
