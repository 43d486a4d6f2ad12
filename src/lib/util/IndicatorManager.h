#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The one busy indicator over the whole window. The class-wide calls change its state; the
// window's overlay binds to `showing` and `modal`.
class IndicatorManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool showing READ isShowing NOTIFY showingChanged)
    Q_PROPERTY(bool modal READ isModal NOTIFY showingChanged)
    // What a screen reader says of the turning ring, in the application's language.
    Q_PROPERTY(QString spokenName READ spokenName NOTIFY spokenNameChanged)
public:
    static constexpr int AUTO_REMOVE_MS = 2000;

    // Ignored while an indicator shows. With autoRemove a 2000 ms timer removes whatever
    // indicator shows when it fires; it is never cancelled.
    static void showBusyIndicator(bool autoRemove = true, bool modal = true);
    static void removeBusyIndicator();

    static IndicatorManager *instance();
    static IndicatorManager *create(QQmlEngine *, QJSEngine *);

    bool isShowing() const { return m_showing; }
    bool isModal() const { return m_modal; }
    QString spokenName() const { return m_spokenName; }
    void setSpokenName(const QString &name);

signals:
    void showingChanged();
    void spokenNameChanged();

private:
    IndicatorManager() = default;
    bool m_showing = false;
    bool m_modal = false;
    QString m_spokenName;
};
