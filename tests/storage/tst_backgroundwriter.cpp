#include "lib/util/BackgroundFileWriter.h"
#include "lib/util/DataStorage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <mutex>

// The worker that takes data.json's and track.json's writes off the interface thread: writes
// land in the order asked for, a burst of saves of one file costs one write and ends with the
// newest bytes, each write made is reported once on the asking thread, and nothing asked for
// is lost when the app ends.
class TestBackgroundWriter : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void savesLandInOrderAndABurstEndsWithTheNewest();
    void aSaveDuringAPendingSaveTakesItsPlace();
    void eachWriteIsReportedOnceOnTheAskingThread_data();
    void eachWriteIsReportedOnceOnTheAskingThread();
    void shuttingDownFinishesWhatWasAskedFor();

private:
    // Holds the worker inside a write of "gate" until open() is called.
    struct Gate {
        std::mutex lock;
        std::condition_variable opened;
        bool open = false;
        std::atomic<bool> entered = false;
        void release()
        {
            std::lock_guard guard(lock);
            open = true;
            opened.notify_all();
        }
    };
    static void hold(const QString &file, Gate &gate);
    static QByteArray contents(const QString &file);

    QTemporaryDir m_dir;
};

void TestBackgroundWriter::cleanup()
{
    BackgroundFileWriter::shutDown();
}

void TestBackgroundWriter::hold(const QString &file, Gate &gate)
{
    BackgroundFileWriter::write(file, BackgroundFileWriter::Bytes([&gate] {
                                    gate.entered = true;
                                    std::unique_lock guard(gate.lock);
                                    gate.opened.wait(guard, [&gate] { return gate.open; });
                                    return QByteArray("held");
                                }));
    QTRY_VERIFY(gate.entered.load());
}

QByteArray TestBackgroundWriter::contents(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
}

void TestBackgroundWriter::savesLandInOrderAndABurstEndsWithTheNewest()
{
    const QString data = m_dir.filePath(QStringLiteral("order-data.json"));
    const QString track = m_dir.filePath(QStringLiteral("order-track.json"));
    // The visitor keeps tapping while earlier writes are still on their way; the order the
    // worker makes them in is the order they were asked for.
    std::mutex lock;
    std::vector<int> made;
    auto saveOf = [&](int i) {
        return BackgroundFileWriter::Bytes([&lock, &made, i] {
            std::lock_guard guard(lock);
            made.push_back(i);
            return QByteArray::number(i);
        });
    };
    for (int i = 0; i < 200; ++i) {
        BackgroundFileWriter::write(data, saveOf(i));
        if (i % 7 == 0)
            BackgroundFileWriter::write(track, saveOf(1000 + i));
        if (i % 50 == 0)
            QThread::msleep(2); // now and then the worker catches up in between
    }
    BackgroundFileWriter::waitForIdle();
    QVERIFY(!BackgroundFileWriter::busy());
    QCOMPARE(contents(data), QByteArray("199"));
    QCOMPARE(contents(track), QByteArray("1196"));
    std::vector<int> dataOrder, trackOrder;
    for (int i : made)
        (i < 1000 ? dataOrder : trackOrder).push_back(i);
    QVERIFY(std::is_sorted(dataOrder.begin(), dataOrder.end()));
    QVERIFY(std::is_sorted(trackOrder.begin(), trackOrder.end()));
    QCOMPARE(dataOrder.back(), 199);
    // Waiting saves were folded together: far fewer writes than saves asked for.
    QVERIFY2(dataOrder.size() < 200, qPrintable(QString::number(dataOrder.size())));
}

void TestBackgroundWriter::aSaveDuringAPendingSaveTakesItsPlace()
{
    const QString file = m_dir.filePath(QStringLiteral("pending.json"));
    QVERIFY(DataStorage::writeData(file, QByteArray("before")));
    Gate gate;
    hold(m_dir.filePath(QStringLiteral("slow.json")), gate);
    // Two saves while the worker is busy: neither may hold up the asking thread, and only
    // the second is written (its bytes hold the whole state).
    int reports = 0;
    DataStorage::WriteOutcome last = DataStorage::WriteOutcome::Failed;
    QElapsedTimer asking;
    asking.start();
    BackgroundFileWriter::write(file, QByteArray("first"), [&](DataStorage::WriteOutcome o) {
        ++reports;
        last = o;
    });
    BackgroundFileWriter::write(file, QByteArray("second"), [&](DataStorage::WriteOutcome o) {
        ++reports;
        last = o;
    });
    QVERIFY2(asking.elapsed() < 500, "a save waited for the worker");
    QVERIFY(BackgroundFileWriter::busy());
    QCOMPARE(contents(file), QByteArray("before"));
    gate.release();
    BackgroundFileWriter::waitForIdle();
    QCOMPARE(contents(file), QByteArray("second"));
    QCOMPARE(reports, 1);
    QCOMPARE(last, DataStorage::WriteOutcome::Written);
}

void TestBackgroundWriter::eachWriteIsReportedOnceOnTheAskingThread_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("failuresOnly");
    QTest::newRow("written") << QStringLiteral("fine.json") << int(DataStorage::WriteOutcome::Written) << false;
    // A directory in the file's place: the safe writer refuses it and the old state stays.
    QTest::newRow("not a regular file") << QStringLiteral("adir") << int(DataStorage::WriteOutcome::Failed) << false;
    QTest::newRow("no such directory") << QStringLiteral("missing/x.json") << int(DataStorage::WriteOutcome::Failed)
                                       << false;
    // Asked to hear of failures alone: a write that went well says nothing, one that failed does.
    QTest::newRow("failures only, written")
        << QStringLiteral("quiet.json") << int(DataStorage::WriteOutcome::Written) << true;
    QTest::newRow("failures only, failed") << QStringLiteral("adir") << int(DataStorage::WriteOutcome::Failed) << true;
}

void TestBackgroundWriter::eachWriteIsReportedOnceOnTheAskingThread()
{
    QFETCH(QString, name);
    QFETCH(int, outcome);
    QFETCH(bool, failuresOnly);
    QDir(m_dir.path()).mkpath(QStringLiteral("adir"));
    const QString file = m_dir.filePath(name);
    QList<int> outcomes;
    QThread *on = nullptr;
    BackgroundFileWriter::write(
        file, QByteArray("{}"),
        [&](DataStorage::WriteOutcome o) {
            outcomes.append(int(o));
            on = QThread::currentThread();
        },
        failuresOnly ? BackgroundFileWriter::Report::Failures : BackgroundFileWriter::Report::Always);
    if (failuresOnly && outcome == int(DataStorage::WriteOutcome::Written)) {
        BackgroundFileWriter::waitForIdle();
        QCoreApplication::processEvents();
        QCOMPARE(contents(file), QByteArray("{}"));
        QVERIFY(outcomes.isEmpty());
        return;
    }
    // Delivered through the event loop, without anyone waiting for it.
    QTRY_COMPARE(outcomes.size(), 1);
    QCOMPARE(outcomes.front(), outcome);
    QCOMPARE(on, QThread::currentThread());
    BackgroundFileWriter::waitForIdle();
    QCoreApplication::processEvents();
    QCOMPARE(outcomes.size(), 1);
}

void TestBackgroundWriter::shuttingDownFinishesWhatWasAskedFor()
{
    // The app quits with saves still waiting behind a slow one: all of them reach the disk.
    const QString file = m_dir.filePath(QStringLiteral("quit.json"));
    Gate gate;
    hold(m_dir.filePath(QStringLiteral("slow-quit.json")), gate);
    BackgroundFileWriter::write(file, QByteArray("last words"));
    std::thread opener([&gate] {
        QThread::msleep(50);
        gate.release();
    });
    BackgroundFileWriter::shutDown();
    opener.join();
    QCOMPARE(contents(file), QByteArray("last words"));
    QCOMPARE(contents(m_dir.filePath(QStringLiteral("slow-quit.json"))), QByteArray("held"));
    // A later write starts the worker again.
    BackgroundFileWriter::write(file, QByteArray("again"));
    BackgroundFileWriter::waitForIdle();
    QCOMPARE(contents(file), QByteArray("again"));
}

QTEST_GUILESS_MAIN(TestBackgroundWriter)
#include "tst_backgroundwriter.moc"
