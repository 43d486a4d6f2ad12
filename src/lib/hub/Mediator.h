#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class Facade;

// The controller of one view, registered in the hub by name. A mediator acts on the system
// only by sending notifications and reading proxies; it never subscribes to notifications.
class Mediator : public QObject
{
    Q_OBJECT
public:
    explicit Mediator(QString name, QObject *viewComponent = nullptr);
    ~Mediator() override = default;

    const QString &getMediatorName() const { return m_name; }
    QObject *getViewComponent() const { return m_viewComponent; }
    void setViewComponent(QObject *view) { m_viewComponent = view; }

    // Run by the hub at once when registered (wires the view) and when removed by name.
    virtual void onRegister() {}
    virtual void onRemove() {}

protected:
    Facade *facade() const { return m_facade; }
    void sendNotification(const QString &name, const QVariant &body = {}, const QString &type = {});

private:
    friend class Facade;
    QString m_name;
    QPointer<QObject> m_viewComponent;
    Facade *m_facade = nullptr;
};
