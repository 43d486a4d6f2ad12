/*
 * Queues file writes under one lock and carries them out on a single worker thread. write() adds
 * or replaces a job, run() takes jobs from the front, and outcomes worth telling gather in a list
 * that deliverReports() empties on the application's thread or inside waitForIdle(). The lock is
 * let go during the disk write and during the callbacks, so neither holds up a caller of write().
 * shutDown() lets the queue run dry and joins the thread.
 */
#include "BackgroundFileWriter.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {
struct Job {
    QString file;
    BackgroundFileWriter::Bytes bytes;
    BackgroundFileWriter::Done done;
    BackgroundFileWriter::Report report;
};

struct Report {
    BackgroundFileWriter::Done done;
    DataStorage::WriteOutcome outcome;
};

// Never destroyed: a write still running when the process ends must not meet a destroyed lock.
struct Worker {
    std::mutex lock;
    std::condition_variable wake; // the worker: a job, or the order to stop
    std::condition_variable idle; // the waiters: the queue has run dry
    std::deque<Job> queue;
    std::vector<Report> reports;
    bool writing = false;
    bool stopping = false;
    std::thread thread;
};

Worker &worker()
{
    static Worker *w = new Worker;
    return *w;
}

void deliverReports()
{
    Worker &w = worker();
    // The list is taken out under the lock and run without it, because a callback may call
    // write(), which takes the same lock. If waitForIdle() has been here first, the posted call
    // finds an empty list.
    std::vector<Report> reports;
    {
        std::lock_guard guard(w.lock);
        reports.swap(w.reports);
    }
    for (Report &report : reports)
        report.done(report.outcome);
}

void run()
{
    Worker &w = worker();
    std::unique_lock guard(w.lock);
    for (;;) {
        // The predicate covers a wake-up sent before the worker was waiting. Stopping alone does
        // not end the loop: the queue must be empty too.
        w.wake.wait(guard, [&w] { return w.stopping || !w.queue.empty(); });
        if (w.queue.empty())
            return; // stopping, and nothing left to write
        // The job leaves the queue before its bytes are made, so a write of the same file asked
        // for meanwhile gets a new entry instead of changing the one in progress.
        Job job = std::move(w.queue.front());
        w.queue.pop_front();
        w.writing = true;
        guard.unlock();
        DataStorage::WriteOutcome outcome = DataStorage::WriteOutcome::Failed;
        try {
            outcome = DataStorage::writeFile(job.file, job.bytes());
        } catch (...) {
            // Out of memory making the bytes: the old file stays, and the next save tries again.
        }
        guard.lock();
        w.writing = false;
        const bool told
            = job.report == BackgroundFileWriter::Report::Always || outcome != DataStorage::WriteOutcome::Written;
        if (job.done && told && !w.stopping) {
            // Only the first report of a batch posts a call; later ones join the list before it is
            // emptied. Three quick writes can thus cost one event.
            const bool first = w.reports.empty();
            w.reports.push_back({std::move(job.done), outcome});
            if (first) {
                if (QCoreApplication *app = QCoreApplication::instance())
                    QMetaObject::invokeMethod(app, &deliverReports, Qt::QueuedConnection);
            }
        }
        if (w.queue.empty())
            w.idle.notify_all();
    }
}

void stopWorker()
{
    BackgroundFileWriter::shutDown();
}
} // namespace

void BackgroundFileWriter::write(const QString &file, Bytes bytes, Done done, Report report)
{
    Worker &w = worker();
    std::lock_guard guard(w.lock);
    auto waiting = std::find_if(w.queue.begin(), w.queue.end(), [&file](const Job &job) { return job.file == file; });
    if (waiting != w.queue.end()) {
        waiting->bytes = std::move(bytes);
        waiting->done = std::move(done);
        waiting->report = report;
    } else {
        w.queue.push_back({file, std::move(bytes), std::move(done), report});
    }
    // True for the first write and again after shutDown(), which moves the thread out.
    if (!w.thread.joinable()) {
        w.stopping = false;
        w.thread = std::thread(run);
        // Whatever is still waiting is written before the application object goes.
        qAddPostRoutine(stopWorker);
    }
    w.wake.notify_one();
}

void BackgroundFileWriter::write(const QString &file, const QByteArray &bytes, Done done, Report report)
{
    write(file, Bytes([bytes] { return bytes; }), std::move(done), report);
}

void BackgroundFileWriter::waitForIdle()
{
    Worker &w = worker();
    {
        std::unique_lock guard(w.lock);
        w.idle.wait(guard, [&w] { return w.queue.empty() && !w.writing; });
    }
    deliverReports();
}

bool BackgroundFileWriter::busy()
{
    Worker &w = worker();
    std::lock_guard guard(w.lock);
    return !w.queue.empty() || w.writing;
}

void BackgroundFileWriter::shutDown()
{
    Worker &w = worker();
    std::thread thread;
    {
        std::lock_guard guard(w.lock);
        if (!w.thread.joinable())
            return;
        w.stopping = true;
        // The thread is moved out and joined after the lock is released, since the worker needs
        // that lock to finish its last jobs.
        thread = std::move(w.thread);
        w.wake.notify_one();
    }
    thread.join();
    std::lock_guard guard(w.lock);
    w.reports.clear();
    w.stopping = false;
}
