#pragma once

#include <QByteArray>
#include <QDate>
#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

// Today's walk: the positions the visitor passed, thinned so that each kept point lies at least
// MIN_STEP metres (along the ellipsoid) from the one before. It lives in a file of its own
// beside data.json and belongs to one local date: a track of an earlier day is cleared at the
// first start (or the first position) of a new one.
class TrailTrack
{
public:
    struct Point {
        double latitude;
        double longitude;
    };

    static constexpr double MIN_STEP = 5;            // metres
    static constexpr int MAX_POINTS = 200000;        // 1000 km at 5 m; later points are dropped
    static constexpr qint64 MAX_FILE_SIZE = 16 * 1024 * 1024;
    static inline const QString FILE_NAME = QStringLiteral("track.json");

    // track.json in the private directory (empty before the storage is set up).
    static QString path();

    QDate date() const { return m_date; }
    const std::vector<Point> &points() const { return m_points; }
    int size() const { return int(m_points.size()); }
    void clear(QDate today);

    // Keeps the position when it is MIN_STEP or more from the last kept one (the first always);
    // a position of another day than the track's starts the track anew. True when kept.
    bool add(double latitude, double longitude, QDate today);

    QByteArray toJson() const;
    // The track the text holds: {"date": "yyyy-MM-dd", "points": [[lat, lon], ...]}; nothing
    // when any part of it is missing, of the wrong kind or out of range (a torn or foreign file).
    static std::optional<TrailTrack> fromJson(const QByteArray &text);

    // Today's track from the file: empty when the file is absent, unusable or of another day.
    // Reads defensively (a regular file only, at most MAX_FILE_SIZE); never throws.
    static TrailTrack load(const QString &file, QDate today);
    // Replaces the file through the app's one safe writer; false when nothing was written.
    bool save(const QString &file) const;

private:
    QDate m_date;
    std::vector<Point> m_points;
};
