#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

// Raised by a mediated view when the navigator makes it active or inactive; `property` is the
// new state. Mediators listen to it to refresh their view and to take the busy indicator away.
class MediatedEvent
{
    Q_GADGET
    Q_PROPERTY(QString type READ type CONSTANT)
    Q_PROPERTY(QVariant property READ property CONSTANT)
public:
    static inline const QString VIEW_CHANGED = QStringLiteral("action");

    explicit MediatedEvent(QString type = VIEW_CHANGED, QVariant property = false, bool bubbles = false,
                           bool cancelable = false)
        : m_type(std::move(type)), m_property(std::move(property)), m_bubbles(bubbles), m_cancelable(cancelable)
    {
    }

    const QString &type() const { return m_type; }
    const QVariant &property() const { return m_property; }
    bool bubbles() const { return m_bubbles; }
    bool cancelable() const { return m_cancelable; }

private:
    QString m_type;
    QVariant m_property;
    bool m_bubbles;
    bool m_cancelable;
};

Q_DECLARE_METATYPE(MediatedEvent)
