#pragma once

#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

// The app's one source of device positions: wraps a position source, keeps the last position
// in a live record and hands every update on to its listeners. It knows nothing of devices:
// the composition root says whether a sensor exists (configure) and which source to read.
class GeoLocationFinder : public QObject
{
    Q_OBJECT
public:
    // Keys of the record from getGeoLocationValues().
    static const QString LATITUDE;  // degrees, north positive
    static const QString LONGITUDE; // degrees, east positive
    static const QString ALTITUDE;  // metres; NaN when the fix had none
    static const QString TIMESTAMP; // milliseconds since the epoch (UTC); NaN when the fix had none
    static const QString ACCURACY;  // horizontal accuracy, metres; NaN when the source gave none

    using ListenerId = quint64;
    using Listener = std::function<void(const QGeoPositionInfo &update)>;

    static GeoLocationFinder *getInstance();
    // Deletes the instance and its source; the next getInstance() makes a fresh one. For the end
    // of the run and for tests (never from inside a listener); listeners and the record go too.
    static void destroyInstance();

    // Whether the device has a location sensor. The check is asked on every isSupported() call;
    // without one there is no sensor.
    static void configure(std::function<bool()> hasSensor);
    bool isSupported() const;

    // Takes ownership of the source (nullptr: none) and deletes the one it replaces. When the
    // finder has been started and a sensor exists, the new source starts at once.
    void setSource(QGeoPositionInfoSource *source);
    QGeoPositionInfoSource *source() const { return m_source; }

    // Whether positions cannot come at all, so that a screen says so rather than waiting: the
    // device's source could not be made (setSourceMissing: no position plugin), or the source
    // failed for good (the system's location service is not there or refused access). A new
    // source, or a position from this one, ends it; a source that is merely slow does not start it.
    bool isSourceMissing() const { return m_sourceMissing; }
    void setSourceMissing();

    // A source that replays an NMEA log as if it were being walked now (ReplayPositionSource):
    // paced by the sentences' times, stamped from the moment of the first fix, each fix with the
    // accuracy its HDOP gives. nullptr with the reason in `problem` when the file cannot be read.
    static QGeoPositionInfoSource *createReplaySource(const QString &nmeaFile, QString *problem = nullptr);

    // Starts listening to the source where a sensor exists. Calling it again does nothing more:
    // one subscription, one startUpdates(). Nothing stops it later.
    void start();
    bool isStarted() const { return m_started; }

    // The record of the last position itself: empty until the first update, then the keys
    // above, overwritten by every update (a NaN latitude too) and never cleared. A reference
    // kept by the caller sees later updates.
    const QVariantMap &getGeoLocationValues() const { return m_geoValue; }

    // Listeners run in the order they were added, inside the delivery of each update. A listener
    // added during a delivery hears from the next update; one removed during a delivery (itself
    // or another) is not called again, not even later in the same delivery, so its owner may go
    // away right after removing it. With a context, the listener is removed when the context is
    // destroyed. Ids are never reused; removing an unknown id does nothing.
    ListenerId addListener(Listener listener, QObject *context = nullptr);
    bool removeListener(ListenerId id);
    int listenerCount() const;

signals:
    void sourceMissingChanged();

private:
    GeoLocationFinder();
    ~GeoLocationFinder() override;

    // Shared so that a delivery's snapshot keeps an entry (and the listener that may be running)
    // alive while the list itself changes.
    struct Entry {
        ListenerId id;
        Listener listener;
        QPointer<QObject> context;
        bool hasContext;
        bool removed = false;
        bool live() const { return !removed && (!hasContext || context); }
    };

    void connectSource();
    void markSourceMissing(bool missing);
    // Each update from the source: the record first, then the listeners.
    void handlePositionUpdate(const QGeoPositionInfo &update);

    QVariantMap m_geoValue;
    QPointer<QGeoPositionInfoSource> m_source;
    QMetaObject::Connection m_sourceConnection;
    QMetaObject::Connection m_errorConnection;
    bool m_sourceMissing = false;
    bool m_started = false;
    std::vector<std::shared_ptr<Entry>> m_listeners;
    ListenerId m_nextId = 1;
};
