/*
 * Turns pushed positions, given as objects or as JSON, into position updates for whoever listens.
 * JSON is checked and converted first, then goes through the same push as a ready-made update. The
 * last pushed position is kept whether or not updates are started, and it also answers single
 * requests.
 */
#include "ScriptedPositionSource.h"

#include <QDateTime>
#include <QJsonValue>
#include <QTimer>

#include <cmath>

ScriptedPositionSource::ScriptedPositionSource(QObject *parent) : QGeoPositionInfoSource(parent) {}

bool ScriptedPositionSource::push(const QGeoPositionInfo &update)
{
    // Kept before the check for started updates, so a position pushed while stopped still answers
    // lastKnownPosition() and requestUpdate().
    m_last = update;
    if (!m_active)
        return false;
    emit positionUpdated(update);
    return true;
}

QString ScriptedPositionSource::pushJson(const QJsonObject &position)
{
    QString problem;
    const QGeoPositionInfo update = fromJson(position, &problem);
    if (!problem.isEmpty())
        return problem;
    // The object was good here, so the position stays as the last known one even though this text
    // reports that it was not delivered.
    if (!push(update))
        return QStringLiteral(
            "no one listens for positions (no location sensor on this device, or the service has not started)");
    return {};
}

// Fields are checked in turn and the first problem ends the checking, so `problem` names one fault
// at a time. On success it is cleared, which is how pushJson() tells the two apart.
QGeoPositionInfo ScriptedPositionSource::fromJson(const QJsonObject &position, QString *problem)
{
    auto fail = [problem](const QString &why) {
        if (problem)
            *problem = why;
        return QGeoPositionInfo();
    };
    // JSON cannot spell NaN or infinity, but a huge literal overflows to infinity.
    auto number = [&position](const QString &key, double low, double high, double *out) -> QString {
        // An empty text means the number was accepted; `out` is written only then. Both limits are
        // allowed: latitude 90 passes, 90.5 does not.
        const QJsonValue v = position.value(key);
        if (v.isUndefined())
            return QStringLiteral("position needs \"%1\"").arg(key);
        if (!v.isDouble())
            return QStringLiteral("position \"%1\" must be a number").arg(key);
        const double d = v.toDouble();
        if (!std::isfinite(d) || d < low || d > high)
            return QStringLiteral("position \"%1\" %2 is outside [%3, %4]").arg(key).arg(d).arg(low).arg(high);
        *out = d;
        return {};
    };
    double latitude = 0, longitude = 0, altitude = 0;
    QString why = number(QStringLiteral("latitude"), -90, 90, &latitude);
    if (why.isEmpty())
        why = number(QStringLiteral("longitude"), -180, 180, &longitude);
    // Presence is noted apart from the value, so that a missing altitude gives a coordinate
    // without one rather than an altitude of 0.
    const bool hasAltitude = position.contains(QLatin1String("altitude"));
    if (why.isEmpty() && hasAltitude)
        why = number(QStringLiteral("altitude"), -1e6, 1e6, &altitude);
    double accuracy = 0;
    const bool hasAccuracy = position.contains(QLatin1String("accuracy"));
    if (why.isEmpty() && hasAccuracy)
        why = number(QStringLiteral("accuracy"), 0, 1e7, &accuracy);
    // "secondsAgo": a fix taken that long before now (a walk replayed from earlier, a gap).
    double ago = 0;
    if (why.isEmpty() && position.contains(QLatin1String("secondsAgo")))
        why = number(QStringLiteral("secondsAgo"), 0, 1e7, &ago);
    if (!why.isEmpty())
        return fail(why);
    const QGeoCoordinate coordinate
        = hasAltitude ? QGeoCoordinate(latitude, longitude, altitude) : QGeoCoordinate(latitude, longitude);
    if (problem)
        problem->clear();
    // The age is cut to whole milliseconds: 1.5 seconds ago subtracts 1500. The largest age, 1e7
    // seconds, is 1e10 milliseconds and needs the 64-bit type.
    QGeoPositionInfo update(coordinate, QDateTime::currentDateTimeUtc().addMSecs(-qint64(ago * 1000)));
    if (hasAccuracy)
        update.setAttribute(QGeoPositionInfo::HorizontalAccuracy, accuracy);
    return update;
}

QGeoPositionInfo ScriptedPositionSource::lastKnownPosition(bool) const
{
    return m_last;
}

QGeoPositionInfoSource::PositioningMethods ScriptedPositionSource::supportedPositioningMethods() const
{
    return SatellitePositioningMethods;
}

int ScriptedPositionSource::minimumUpdateInterval() const
{
    return 0;
}

QGeoPositionInfoSource::Error ScriptedPositionSource::error() const
{
    return m_error;
}

void ScriptedPositionSource::startUpdates()
{
    m_error = NoError;
    m_active = true;
}

void ScriptedPositionSource::stopUpdates()
{
    m_active = false;
}

// Works whether or not updates are started, and ignores the time-out given. The position is looked
// up when the timer fires, so one pushed after the request still counts.
void ScriptedPositionSource::requestUpdate(int)
{
    // Answered from the event loop, as a sensor would: the last pushed position or a time-out.
    QTimer::singleShot(0, this, [this] {
        if (m_last.isValid()) {
            emit positionUpdated(m_last);
        } else {
            // Stays readable through error() until startUpdates() clears it.
            m_error = UpdateTimeoutError;
            emit errorOccurred(m_error);
        }
    });
}
