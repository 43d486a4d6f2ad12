#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the zoomable scroller announces about a change of scale: the gesture's phase ("begin"
// when a pinch starts, "end" for every committed scale and when a pinch ends) and the scale.
class ZoomEvent
{
    Q_GADGET
    QML_VALUE_TYPE(zoomEvent)
    Q_PROPERTY(QString type READ type CONSTANT)
    Q_PROPERTY(QString phase READ phase CONSTANT)
    Q_PROPERTY(double scale READ scale CONSTANT)
public:
    static inline const QString ZOOM = QStringLiteral("zoom");
    static inline const QString PHASE_BEGIN = QStringLiteral("begin");
    static inline const QString PHASE_END = QStringLiteral("end");

    ZoomEvent() = default;
    ZoomEvent(QString phase, double scale) : m_phase(std::move(phase)), m_scale(scale) {}

    QString type() const { return ZOOM; }
    const QString &phase() const { return m_phase; }
    double scale() const { return m_scale; }

private:
    QString m_phase;
    double m_scale = 1;
};

Q_DECLARE_METATYPE(ZoomEvent)
