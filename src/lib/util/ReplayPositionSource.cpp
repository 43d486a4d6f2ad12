#include "ReplayPositionSource.h"

#include <QIODevice>
#include <QNmeaPositionInfoSource>

ReplayPositionSource::ReplayPositionSource(QIODevice *log, QObject *parent)
    : QGeoPositionInfoSource(parent), m_log(new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode, this)),
      m_clock([] { return QDateTime::currentDateTimeUtc(); })
{
    if (log)
        log->setParent(m_log);
    m_log->setUserEquivalentRangeError(USER_EQUIVALENT_RANGE_ERROR);
    m_log->setDevice(log);
    connect(m_log, &QGeoPositionInfoSource::positionUpdated, this, &ReplayPositionSource::onUpdate);
    connect(m_log, &QGeoPositionInfoSource::errorOccurred, this, &QGeoPositionInfoSource::errorOccurred);
}

void ReplayPositionSource::setClock(std::function<QDateTime()> clock)
{
    if (clock)
        m_clock = std::move(clock);
}

void ReplayPositionSource::onUpdate(const QGeoPositionInfo &update)
{
    if (!m_offsetMs && update.timestamp().isValid())
        m_offsetMs = update.timestamp().msecsTo(m_clock());
    emit positionUpdated(shifted(update));
}

QGeoPositionInfo ReplayPositionSource::shifted(QGeoPositionInfo update) const
{
    if (m_offsetMs && update.timestamp().isValid())
        update.setTimestamp(update.timestamp().addMSecs(*m_offsetMs).toUTC());
    return update;
}

QGeoPositionInfo ReplayPositionSource::lastKnownPosition(bool fromSatellitePositioningMethodsOnly) const
{
    return shifted(m_log->lastKnownPosition(fromSatellitePositioningMethodsOnly));
}

QGeoPositionInfoSource::PositioningMethods ReplayPositionSource::supportedPositioningMethods() const
{
    return m_log->supportedPositioningMethods();
}

void ReplayPositionSource::setUpdateInterval(int msec)
{
    QGeoPositionInfoSource::setUpdateInterval(msec);
    m_log->setUpdateInterval(msec);
}

int ReplayPositionSource::minimumUpdateInterval() const
{
    return m_log->minimumUpdateInterval();
}

QGeoPositionInfoSource::Error ReplayPositionSource::error() const
{
    return m_log->error();
}

void ReplayPositionSource::startUpdates()
{
    m_log->startUpdates();
}

void ReplayPositionSource::stopUpdates()
{
    m_log->stopUpdates();
}

void ReplayPositionSource::requestUpdate(int timeout)
{
    m_log->requestUpdate(timeout);
}
