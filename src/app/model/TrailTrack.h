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
//
// The walk is a run of lines: a new start of the app, or fixes more than GAP_MS apart, begin a
// new one, so that nothing is drawn across ground the visitor was not seen on. A line starts at
// each index in breaks().
class TrailTrack
{
public:
    struct Point {
        double latitude;
        double longitude;
    };

    static constexpr double MIN_STEP = 5;            // metres
    static constexpr qint64 GAP_MS = 10 * 60 * 1000;  // fixes further apart begin a new line
    static constexpr int MAX_POINTS = 200000;        // 1000 km at 5 m; later points are dropped
    static constexpr qint64 MAX_FILE_SIZE = 16 * 1024 * 1024;
    static inline const QString FILE_NAME = QStringLiteral("track.json");

    // track.json in the private directory (empty before the storage is set up).
    static QString path();

    QDate date() const { return m_date; }
    const std::vector<Point> &points() const { return m_points; }
    // The indices, ascending and past 0, of the points that begin a new line.
    const std::vector<int> &breaks() const { return m_breaks; }
    int size() const { return int(m_points.size()); }
    void clear(QDate today);
    // The next kept point begins a new line (the app has started again).
    void startNewLine() { m_breakPending = true; }

    // Keeps the position when it is MIN_STEP or more from the last kept one (the first always);
    // a position of another day than the track's starts the track anew. A fix more than GAP_MS
    // from the one before (`timeMs`, milliseconds since the epoch; kept or not) begins a new
    // line. True when kept.
    bool add(double latitude, double longitude, QDate today, qint64 timeMs);
    // Whether the last kept point began a new line.
    bool lastBeganLine() const { return !m_breaks.empty() && m_breaks.back() == size() - 1; }

    QByteArray toJson() const;
    // The track the text holds: {"date": "yyyy-MM-dd", "points": [[lat, lon], ...], "breaks":
    // [index, ...]}, "breaks" optional (files written before it hold one line); nothing when any
    // part of it is missing, of the wrong kind or out of range (a torn or foreign file).
    static std::optional<TrailTrack> fromJson(const QByteArray &text);

    // Today's track from the file: empty when the file is absent, unusable or of another day.
    // Reads defensively (a regular file only, at most MAX_FILE_SIZE); never throws.
    static TrailTrack load(const QString &file, QDate today);
    // Replaces the file through the app's one safe writer; false when nothing was written.
    bool save(const QString &file) const;

private:
    QDate m_date;
    std::vector<Point> m_points;
    std::vector<int> m_breaks;
    bool m_breakPending = false;
    std::optional<qint64> m_lastFixMs;
};
