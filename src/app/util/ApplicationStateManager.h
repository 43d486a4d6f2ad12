#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>

// The app's own back stack: the screens visited (name and data) and the back actions that take
// precedence over going back (an open message window registers one). From its creation on it
// takes the hardware back key (and Escape on the desktop) before any screen sees it.
//
// There is one instance, made by getInstance(). The constructor is private, so a second
// instance cannot be made at all: the compiler refuses it.
class ApplicationStateManager : public QObject
{
    Q_OBJECT
public:
    struct ViewEntry
    {
        QString viewName;
        QVariant data;
    };

    static ApplicationStateManager *getInstance();
    // Ends the instance and its key filter (tests; a later getInstance() makes a fresh one).
    static void destroyInstance();

    // Records a screen: nothing when it is on top already; cuts back to it (taking the new
    // data) when it is lower down; else appends it.
    void pushView(const QString &viewName, const QVariant &data = {});
    void popView();
    // The lowest entry with that name, or -1.
    int getViewIndex(const QString &viewName) const;

    // A back action is the owner's method `function`, called with `arguments`. The same method
    // of the same owner is registered at most once. An action whose owner has been destroyed
    // is dropped, never called.
    bool registerItem(const QByteArray &function, const QVariantList &arguments, QObject *owner);
    // Removes the most recent matching action.
    bool unregisterItem(const QByteArray &function, QObject *owner);

    // Runs the latest back action; else returns to the previous screen; else nothing.
    void performBackOperation();

    const QList<ViewEntry> &viewStack() const { return m_views; }
    int backActionCount() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ApplicationStateManager();
    ~ApplicationStateManager() override;
    Q_DISABLE_COPY_MOVE(ApplicationStateManager)

    struct BackAction
    {
        QByteArray function;
        QVariantList arguments;
        QPointer<QObject> owner;
    };

    static bool isBackKey(int key);
    static bool invoke(QObject *owner, const QByteArray &function, const QVariantList &arguments);
    void dropDeadActions();

    QList<ViewEntry> m_views;
    QList<BackAction> m_actions;
};
