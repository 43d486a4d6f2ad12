#include "TrackFile.h"

#include "app/Vildra.h"
#include "lib/util/BackgroundFileWriter.h"
#include "lib/util/TimeScale.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>

TrackFile::TrackFile(const TrailTrack &track, QObject *parent) : QObject(parent), m_track(track)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(TimeScale::ms(SAVE_INTERVAL_MS));
    connect(&m_timer, &QTimer::timeout, this, &TrackFile::saveNow);
    // The app's own word for leaving the foreground (which a scenario's "deactivate" gives as well).
    if (Vildra *app = Vildra::instance())
        connect(app, &Vildra::leftForeground, this, &TrackFile::saveNow);
    // At the end of the app the screens' mediators are not deleted (their deletion was to come
    // from the event loop, which has ended), so this would never go: the quit saves instead.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &TrackFile::saveNow);
}

TrackFile::~TrackFile()
{
    saveNow();
}

void TrackFile::changed()
{
    m_unsaved = true;
    if (!m_timer.isActive())
        m_timer.start();
}

void TrackFile::saveNow()
{
    m_timer.stop();
    if (!m_unsaved)
        return;
    const QString file = TrailTrack::path();
    if (file.isEmpty())
        return;
    m_unsaved = false;
    // A copy of the points (a memory copy, well under a millisecond at 100 000); the text of
    // them, tens of milliseconds, is made on the worker.
    auto snapshot = std::make_shared<const TrailTrack>(m_track);
    // A write that failed (a full phone) is tried again an interval later, whatever comes
    // meanwhile; one that went well is not reported back, so costs this thread no wake-up.
    BackgroundFileWriter::write(
        file, [snapshot] { return snapshot->toJson(); },
        [self = QPointer<TrackFile>(this)](DataStorage::WriteOutcome outcome) {
            if (self && outcome != DataStorage::WriteOutcome::Written)
                self->changed();
        },
        BackgroundFileWriter::Report::Failures);
}
