#pragma once

#include <QString>
#include <QVariant>

// A named message sent through the hub: the name picks the command, the body carries data
// and the type narrows the meaning (the view name of a view change, for instance).
class Notification
{
public:
    Notification(QString name, QVariant body = {}, QString type = {})
        : m_name(std::move(name)), m_body(std::move(body)), m_type(std::move(type))
    {
    }

    const QString &getName() const { return m_name; }
    const QVariant &getBody() const { return m_body; }
    const QString &getType() const { return m_type; }

private:
    QString m_name;
    QVariant m_body;
    QString m_type;
};
