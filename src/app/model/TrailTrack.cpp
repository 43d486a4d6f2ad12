/*
 * Holds one day's walk as a list of points, with the indexes at which a new stretch begins after a
 * gap in time. Fixes come in through add(), which drops those too close to the last stored point
 * and starts afresh when the date changes. toJson() and fromJson() turn the track into text and
 * back, and load() and save() put them on disk. Reading is strict: one bad point or break rejects
 * the whole text, and load() then gives an empty track for today.
 */
#include "TrailTrack.h"

#include "app/gps/VincentyInverse.h"
#include "app/model/PersistedDataFile.h"
#include "lib/util/DataStorage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {
const QString DATE_FORMAT = QStringLiteral("yyyy-MM-dd");

// The limits themselves count as inside; NaN and infinity do not.
bool inRange(double latitude, double longitude)
{
    return std::isfinite(latitude) && std::isfinite(longitude) && std::abs(latitude) <= 90 && std::abs(longitude) <= 180;
}
} // namespace

QString TrailTrack::path()
{
    const QString dir = DataStorage::filePrivate();
    return dir.isEmpty() ? QString() : dir + QLatin1Char('/') + FILE_NAME;
}

void TrailTrack::clear(QDate today)
{
    m_date = today;
    m_points.clear();
    m_breaks.clear();
}

// True only when a point was stored. The first valid fix of a new day is always stored, as the
// list has just been emptied.
bool TrailTrack::add(double latitude, double longitude, QDate today, qint64 timeMs)
{
    if (!inRange(latitude, longitude))
        return false;
    if (m_date != today)
        clear(today);
    // A clock that jumps back counts as a gap as well.
    if (m_lastFixMs && std::abs(timeMs - *m_lastFixMs) > GAP_MS)
        m_breakPending = true;
    // Noted even for a fix dropped below, so gaps are measured between fixes, not stored points:
    // standing still while fixes keep coming makes no break.
    m_lastFixMs = timeMs;
    if (!m_points.empty()) {
        if (int(m_points.size()) >= MAX_POINTS)
            return false;
        // Measured from the last stored point, so short moves that are dropped one by one still
        // add up to a step.
        const Point &last = m_points.back();
        const GeodesicDistance d = VincentyInverse::solve(last.latitude, last.longitude, latitude, longitude);
        // A step that cannot be measured is not a step of a walk.
        if (!d.converged || !(d.distance >= MIN_STEP))
            return false;
    }
    // The index is that of the point about to be stored: with 5 points so far, the break is 5. An
    // empty track needs none, and until a point is stored the break stays pending.
    if (m_breakPending && !m_points.empty())
        m_breaks.push_back(int(m_points.size()));
    m_breakPending = false;
    m_points.push_back({latitude, longitude});
    return true;
}

QByteArray TrailTrack::toJson() const
{
    QJsonArray points;
    for (const Point &p : m_points)
        points.append(QJsonArray{p.latitude, p.longitude});
    QJsonArray breaks;
    for (int i : m_breaks)
        breaks.append(i);
    const QJsonObject root{{QStringLiteral("date"), m_date.toString(DATE_FORMAT)},
                           {QStringLiteral("points"), points},
                           {QStringLiteral("breaks"), breaks}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::optional<TrailTrack> TrailTrack::fromJson(const QByteArray &text)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject root = doc.object();
    const QDate date = QDate::fromString(root.value(QLatin1String("date")).toString(), DATE_FORMAT);
    const QJsonValue list = root.value(QLatin1String("points"));
    if (!date.isValid() || !list.isArray())
        return std::nullopt;
    const QJsonArray points = list.toArray();
    // Checked before reserve(), so that the file's length cannot ask for more memory than a full
    // track.
    if (points.size() > MAX_POINTS)
        return std::nullopt;
    TrailTrack track;
    track.m_date = date;
    track.m_points.reserve(size_t(points.size()));
    for (const QJsonValue &value : points) {
        const QJsonArray pair = value.toArray();
        if (!value.isArray() || pair.size() != 2 || !pair.at(0).isDouble() || !pair.at(1).isDouble())
            return std::nullopt;
        const double latitude = pair.at(0).toDouble();
        const double longitude = pair.at(1).toDouble();
        if (!inRange(latitude, longitude))
            return std::nullopt;
        track.m_points.push_back({latitude, longitude});
    }
    const QJsonValue breaks = root.value(QLatin1String("breaks"));
    // A text without breaks is accepted as one unbroken stretch.
    if (breaks.isUndefined())
        return track;
    if (!breaks.isArray())
        return std::nullopt;
    // Starting at 0 also rules out a break at the first point. With 10 points, [3, 7] passes,
    // while [0], [3, 3] and [10] are refused.
    int previous = 0;
    for (const QJsonValue &value : breaks.toArray()) {
        const double index = value.toDouble(-1);
        // Whole, ascending, inside the points, never the first.
        if (!value.isDouble() || index != std::floor(index) || index <= previous || index >= double(track.m_points.size()))
            return std::nullopt;
        previous = int(index);
        track.m_breaks.push_back(previous);
    }
    return track;
}

TrailTrack TrailTrack::load(const QString &file, QDate today)
{
    TrailTrack empty;
    empty.m_date = today;
    if (file.isEmpty())
        return empty;
    try {
        const std::optional<QByteArray> bytes = PersistedDataFile::read(file);
        // A second, separate limit: read() has its own, meant for another file.
        if (!bytes || bytes->size() > MAX_FILE_SIZE)
            return empty;
        std::optional<TrailTrack> track = fromJson(*bytes);
        // A track of another day is not carried over; today's starts empty.
        if (!track || track->m_date != today)
            return empty;
        return std::move(*track);
    } catch (...) {
        // Out of memory on a huge file: no track, and the walk goes on.
        return empty;
    }
}

bool TrailTrack::save(const QString &file) const
{
    // An empty path counts as a failed save, and the text is then not even made.
    return !file.isEmpty() && DataStorage::writeData(file, toJson());
}
