#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

class Facade;

// A named holder of one model object, registered in the hub. Subclasses add their own
// operations and may give getData() a form of their own.
class Proxy : public QObject
{
    Q_OBJECT
public:
    explicit Proxy(QString name, QVariant data = {});
    ~Proxy() override = default;

    const QString &getProxyName() const { return m_name; }

    virtual QVariant getData() const { return m_data; }
    void setData(const QVariant &data) { m_data = data; }

    // Run by the hub right after registering, and when the proxy is removed by name.
    virtual void onRegister() {}
    virtual void onRemove() {}

protected:
    Facade *facade() const { return m_facade; }
    QVariant m_data;

private:
    friend class Facade;
    QString m_name;
    Facade *m_facade = nullptr;
};
