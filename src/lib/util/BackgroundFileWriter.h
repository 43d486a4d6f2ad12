#pragma once

#include "lib/util/DataStorage.h"

#include <QString>

#include <functional>

// Writes files through DataStorage::writeFile on one worker thread, so that a save never holds
// up the interface: a write and its fsync of a large data.json take tens of milliseconds.
//
// Writes run in the order they were asked for. A write asked for while an earlier one of the
// same file still waits its turn takes that one's place (the newer bytes are the whole state, so
// the older are never needed), so a burst of saves costs one write, and the file always ends with
// the bytes asked for last. `done` runs on the thread that owns the application object, once
// for each write made, with its outcome; a write whose place was taken reports nothing. With
// Report::Failures only a write that failed is reported: a save that went well then costs the
// interface thread no wake-up (a walk's track is saved every few seconds).
//
// All of it is static: there is one worker for the app, started with the first write.
class BackgroundFileWriter
{
public:
    using Bytes = std::function<QByteArray()>;
    using Done = std::function<void(DataStorage::WriteOutcome)>;
    enum class Report { Always, Failures };

    BackgroundFileWriter() = delete;

    // `bytes` runs on the worker (for a large file, its making is worth taking off the interface too).
    static void write(const QString &file, Bytes bytes, Done done = {}, Report report = Report::Always);
    static void write(const QString &file, const QByteArray &bytes, Done done = {}, Report report = Report::Always);

    // Blocks until every write asked for so far is on disk, then runs their `done` here. For the
    // end of the app (nothing asked for is lost) and for tests.
    static void waitForIdle();
    // Whether a write is asked for and not yet finished.
    static bool busy();
    // Finishes every write asked for and stops the worker, dropping their reports: the app is
    // going and nobody is left to tell. A later write starts the worker again.
    static void shutDown();
};
