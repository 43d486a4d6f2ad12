#pragma once

#include "app/model/TrailTrack.h"

#include <QObject>
#include <QTimer>

// Keeps track.json up to date with a TrailTrack without holding up the interface: a snapshot of
// the points is handed to the background writer, which makes the text and writes it. A change
// is written SAVE_INTERVAL_MS after the first one not yet written, so a walk costs one write
// per interval however often fixes come; what changed is written at once when the app leaves
// the foreground (a phone may end it there without a word) and when this goes.
class TrackFile : public QObject
{
    Q_OBJECT
public:
    static constexpr int SAVE_INTERVAL_MS = 10000;

    // `track` must outlive this; its file is TrailTrack::path() at the time of each write.
    explicit TrackFile(const TrailTrack &track, QObject *parent = nullptr);
    ~TrackFile() override;

    // The track has changed: written within SAVE_INTERVAL_MS.
    void changed();
    // Hands what changed to the writer now (nothing when nothing changed).
    void saveNow();
    bool unsaved() const { return m_unsaved; }

private:
    const TrailTrack &m_track;
    QTimer m_timer;
    bool m_unsaved = false;
};
