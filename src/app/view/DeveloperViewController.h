#pragma once

#include "lib/view/NavigatorView.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The start-up view's logic: the logo from the style table, the fade when the view becomes
// active, then the storage, a 1000 ms pause and the choice between a later start (load
// data.json) and a first start (the language screen).
class DeveloperViewController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NavigatorView *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(QObject *transition READ transition WRITE setTransition NOTIFY transitionChanged)
    Q_PROPERTY(QUrl logoSource READ logoSource CONSTANT)
    Q_PROPERTY(int fadeDuration READ fadeDuration CONSTANT)
public:
    // Short: a visitor sees it on every start, many times a day.
    static constexpr int FADE_MS = 300;
    static constexpr int PAUSE_MS = 1000;

    explicit DeveloperViewController(QObject *parent = nullptr);

    NavigatorView *view() const { return m_view; }
    void setView(NavigatorView *view);
    QObject *transition() const { return m_transition; }
    void setTransition(QObject *transition);

    QUrl logoSource() const;
    int fadeDuration() const;

    // The fade has ended: set up the storage and wait before routing.
    Q_INVOKABLE void fadeEnded();

signals:
    void viewChanged();
    void transitionChanged();
    // Which way the start went: "later" or "first" (scenario checks and tests).
    void routed(const QString &startKind);

private:
    void onActivated();
    void route();

    QPointer<NavigatorView> m_view;
    QPointer<QObject> m_transition;
    bool m_started = false;
};
