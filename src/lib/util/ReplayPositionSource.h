#pragma once

#include <QDateTime>
#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>

#include <functional>
#include <optional>

class QIODevice;
class QNmeaPositionInfoSource;

// A recorded NMEA walk played as if it were being walked now. The log's own source, in
// simulation mode, paces the updates by the sentences' times and stamps them with the log's
// date; this source moves every time stamp by one offset, fixed by the first update: the moment
// it arrives minus its time in the log. So the first update is stamped now and the pace stays
// the log's, across midnight too.
class ReplayPositionSource : public QGeoPositionInfoSource
{
    Q_OBJECT
public:
    // The user-equivalent range error of the shipped walks (tools/make_park_walks.py), in metres:
    // with it the log's HDOP becomes each fix's horizontal accuracy (Qt 6.4 reports
    // 2 x HDOP x this, a 95 % radius).
    static constexpr double USER_EQUIVALENT_RANGE_ERROR = 2.5;

    // Reads the log from `log`, which it takes over (opened for reading).
    explicit ReplayPositionSource(QIODevice *log, QObject *parent = nullptr);

    // The time "now" is read from; the wall clock (UTC) unless a test puts its own in.
    void setClock(std::function<QDateTime()> clock);
    // Milliseconds added to every time stamp; none before the first update.
    std::optional<qint64> offsetMs() const { return m_offsetMs; }

    QGeoPositionInfo lastKnownPosition(bool fromSatellitePositioningMethodsOnly = false) const override;
    PositioningMethods supportedPositioningMethods() const override;
    void setUpdateInterval(int msec) override;
    int minimumUpdateInterval() const override;
    Error error() const override;
    void startUpdates() override;
    void stopUpdates() override;
    void requestUpdate(int timeout = 0) override;

private:
    void onUpdate(const QGeoPositionInfo &update);
    QGeoPositionInfo shifted(QGeoPositionInfo update) const;

    QNmeaPositionInfoSource *m_log;
    std::function<QDateTime()> m_clock;
    std::optional<qint64> m_offsetMs;
};
