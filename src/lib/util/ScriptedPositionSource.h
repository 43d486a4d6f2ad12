#pragma once

#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <QJsonObject>

// A position source fed by hand: what is pushed into it is delivered as a sensor's update would
// be, so scripted positions take the same path through the app as real ones. Delivery happens
// inside push(), on the caller's thread, and only while updates are started.
class ScriptedPositionSource : public QGeoPositionInfoSource
{
    Q_OBJECT
public:
    explicit ScriptedPositionSource(QObject *parent = nullptr);

    // Keeps the update as the last known position; delivers it when started. True when delivered.
    bool push(const QGeoPositionInfo &update);
    // {"latitude": 59.1, "longitude": 18.2} with an optional "altitude" and "accuracy" (the
    // horizontal accuracy; both metres), stamped now.
    // Empty on success, else what is wrong with the object or why it was not delivered.
    QString pushJson(const QJsonObject &position);
    // The update such an object describes, or an invalid one with the reason in `problem`:
    // latitude and longitude must be finite numbers within [-90, 90] and [-180, 180].
    static QGeoPositionInfo fromJson(const QJsonObject &position, QString *problem = nullptr);

    bool isActive() const { return m_active; }

    QGeoPositionInfo lastKnownPosition(bool fromSatellitePositioningMethodsOnly = false) const override;
    PositioningMethods supportedPositioningMethods() const override;
    int minimumUpdateInterval() const override;
    Error error() const override;
    void startUpdates() override;
    void stopUpdates() override;
    void requestUpdate(int timeout = 0) override;

private:
    QGeoPositionInfo m_last;
    bool m_active = false;
    Error m_error = NoError;
};
