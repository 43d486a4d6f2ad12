#include "GeoLocationFinder.h"

#include "ReplayPositionSource.h"
#include <QFile>
#include <QFileInfo>
#include <QGeoPositionInfoSource>

#include <algorithm>
#include <limits>

const QString GeoLocationFinder::LATITUDE = QStringLiteral("latitude");
const QString GeoLocationFinder::LONGITUDE = QStringLiteral("longitude");
const QString GeoLocationFinder::ALTITUDE = QStringLiteral("altitude");
const QString GeoLocationFinder::TIMESTAMP = QStringLiteral("timestamp");
const QString GeoLocationFinder::ACCURACY = QStringLiteral("horizontalAccuracy");

namespace {
GeoLocationFinder *s_instance = nullptr;

std::function<bool()> &sensorCheck()
{
    static std::function<bool()> check;
    return check;
}
} // namespace

GeoLocationFinder::GeoLocationFinder() = default;

GeoLocationFinder::~GeoLocationFinder()
{
    // A delivery still running further up the stack holds its own snapshot: stop it there.
    for (const auto &entry : m_listeners)
        entry->removed = true;
}

GeoLocationFinder *GeoLocationFinder::getInstance()
{
    if (!s_instance)
        s_instance = new GeoLocationFinder();
    return s_instance;
}

void GeoLocationFinder::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

void GeoLocationFinder::configure(std::function<bool()> hasSensor)
{
    sensorCheck() = std::move(hasSensor);
}

bool GeoLocationFinder::isSupported() const
{
    const auto &check = sensorCheck();
    return check && check();
}

void GeoLocationFinder::setSource(QGeoPositionInfoSource *source)
{
    if (source == m_source)
        return;
    disconnect(m_sourceConnection);
    m_sourceConnection = {};
    disconnect(m_errorConnection);
    m_errorConnection = {};
    QGeoPositionInfoSource *old = m_source;
    m_source = source;
    if (source) {
        source->setParent(this);
        markSourceMissing(false);
        // Heard from the start: a source may fail as it is made or as it starts.
        m_errorConnection = connect(
            source, &QGeoPositionInfoSource::errorOccurred, this, [this](QGeoPositionInfoSource::Error error) {
                // A time-out only means no fix yet (indoors, a cold start).
                if (error == QGeoPositionInfoSource::AccessError || error == QGeoPositionInfoSource::ClosedError
                    || error == QGeoPositionInfoSource::UnknownSourceError)
                    markSourceMissing(true);
            });
    }
    if (old) {
        old->stopUpdates();
        // Later, not now: this may run inside the old source's own signal.
        old->deleteLater();
    }
    connectSource();
}

void GeoLocationFinder::setSourceMissing()
{
    markSourceMissing(true);
}

void GeoLocationFinder::markSourceMissing(bool missing)
{
    if (missing == m_sourceMissing)
        return;
    m_sourceMissing = missing;
    emit sourceMissingChanged();
}

void GeoLocationFinder::start()
{
    m_started = true;
    connectSource();
}

void GeoLocationFinder::connectSource()
{
    if (!m_started || m_sourceConnection || !m_source || !isSupported())
        return;
    m_sourceConnection
        = connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, &GeoLocationFinder::handlePositionUpdate);
    // No interval is asked for: the source runs at its own default rate.
    m_source->startUpdates();
}

GeoLocationFinder::ListenerId GeoLocationFinder::addListener(Listener listener, QObject *context)
{
    if (!listener)
        return 0;
    auto entry = std::make_shared<Entry>();
    entry->id = m_nextId++;
    entry->listener = std::move(listener);
    entry->context = context;
    entry->hasContext = context != nullptr;
    m_listeners.push_back(entry);
    return entry->id;
}

bool GeoLocationFinder::removeListener(ListenerId id)
{
    for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it) {
        if ((*it)->id != id)
            continue;
        const bool wasLive = (*it)->live();
        // The entry itself lives on in any running delivery's snapshot, marked removed.
        (*it)->removed = true;
        m_listeners.erase(it);
        return wasLive;
    }
    return false;
}

int GeoLocationFinder::listenerCount() const
{
    int count = 0;
    for (const auto &entry : m_listeners)
        count += entry->live() ? 1 : 0;
    return count;
}

void GeoLocationFinder::handlePositionUpdate(const QGeoPositionInfo &update)
{
    // A source that delivers is there after all (the service came back, access was given).
    markSourceMissing(false);
    const QGeoCoordinate coordinate = update.coordinate();
    const QDateTime time = update.timestamp();
    m_geoValue.insert(ALTITUDE, coordinate.altitude());
    m_geoValue.insert(LONGITUDE, coordinate.longitude());
    m_geoValue.insert(TIMESTAMP,
                      time.isValid() ? double(time.toMSecsSinceEpoch()) : std::numeric_limits<double>::quiet_NaN());
    m_geoValue.insert(LATITUDE, coordinate.latitude());
    m_geoValue.insert(ACCURACY,
                      update.hasAttribute(QGeoPositionInfo::HorizontalAccuracy)
                          ? update.attribute(QGeoPositionInfo::HorizontalAccuracy)
                          : std::numeric_limits<double>::quiet_NaN());

    // Listeners may add and remove listeners, or destroy this instance, while they run: walk a
    // snapshot and skip every entry removed since it was taken. Drop entries whose context died.
    m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(),
                                     [](const std::shared_ptr<Entry> &e) { return !e->live(); }),
                      m_listeners.end());
    const auto snapshot = m_listeners;
    for (const auto &entry : snapshot)
        if (entry->live())
            entry->listener(update);
}

QGeoPositionInfoSource *GeoLocationFinder::createReplaySource(const QString &nmeaFile, QString *problem)
{
    auto fail = [problem](const QString &why) -> QGeoPositionInfoSource * {
        if (problem)
            *problem = why;
        return nullptr;
    };
    const QFileInfo info(nmeaFile);
    if (!info.isFile())
        return fail(QStringLiteral("no NMEA file at %1").arg(nmeaFile));
    // Open it once here so that an unreadable file is reported, not replayed as silence.
    auto file = std::make_unique<QFile>(info.absoluteFilePath());
    if (!file->open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(nmeaFile, file->errorString()));

    // Played as if walked now, with the log's HDOP read as each fix's accuracy.
    return new ReplayPositionSource(file.release());
}
