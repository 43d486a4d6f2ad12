/*
 * Checks where the storage puts its directories on each kind of device, and that a save either
 * replaces a file whole or leaves the old one as it was. The binary also serves as its own child
 * process: main() looks for a mode, a target file and a size, and then writes instead of testing.
 * fullDiskKeepsTheOldFile() starts such a child under a file-size limit, and
 * killedSavesLeaveNothingAfterTheCleanUp() starts children that save without end and kills them.
 * stateOfSize() gives the same bytes for the same size in both processes, so the parent knows what
 * a complete file must hold.
 */
#include "lib/util/DataStorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// The child modes of this test binary: it writes under conditions that the test process itself
// must not run under (a file-size limit, being killed).
const char *const kWriteOnce = "--write-once";
// Saves in a loop that has no end of its own, so whoever starts this mode has to kill it.
const char *const kWriteForever = "--write-forever";

// A state file of at least `size` bytes that parses as one JSON object.
QByteArray stateOfSize(int size)
{
    // Dividing by 90, less than an entry takes, keeps the result at or above `size`. For 2000 the
    // quotient is 22, so i runs from 0 to 22 and gives 23 entries.
    QJsonArray sites;
    // Each entry takes about a hundred bytes when indented.
    for (int i = 0; i <= size / 90; ++i)
        sites.append(QJsonObject{{QStringLiteral("locationId"), QString::number(i)},
                                 {QStringLiteral("visited"), true}, {QStringLiteral("completed"), false}});
    return QJsonDocument(QJsonObject{{QStringLiteral("sites"), sites}}).toJson();
}

// Hidden and system entries are listed too, so a temporary file left behind shows up whatever its
// name.
QStringList entriesOf(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
} // namespace

// The storage directories per device and the one file writer.
class TestDataStorage : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void returnFirstWord_data();
    void returnFirstWord();
    void directories_data();
    void directories();
    void nothingBeforeInit();
    void writeData_data();
    void writeData();
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void neverWritesThroughALink();
    void staleTemporariesAreRemoved();
    void killedSavesLeaveNothingAfterTheCleanUp();

private:
    static QByteArray read(const QString &file);
};

QByteArray TestDataStorage::read(const QString &file)
{
    QFile in(file);
    // The marker keeps a file that cannot be opened apart from an empty one, which several rows of
    // writeData() expect.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<unreadable>");
}

// Runs after each test function and each row, and takes back both the directories and the device
// words. nothingBeforeInit() relies on this, as it runs after the rows that called init().
void TestDataStorage::cleanup()
{
    DataStorage::reset();
    DataStorage::configure({}, {}, {});
}

void TestDataStorage::returnFirstWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("version of iOS") << "IOS 16.4" << "IOS";
    QTest::newRow("several spaces") << "Android 13 (API 33)" << "Android";
    QTest::newRow("no space") << "Linux" << "Linux";
    // A space in the very first place ends no word, so the text comes back whole, with the space.
    QTest::newRow("leading space") << " IOS 16" << " IOS 16";
    QTest::newRow("space second") << "a b" << "a";
    QTest::newRow("empty") << "" << "";
}

void TestDataStorage::returnFirstWord()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(DataStorage::returnFirstWord(text), expected);
}

void TestDataStorage::directories_data()
{
    // The directory columns are relative to the root, which is a new folder for each row.
    QTest::addColumn<QString>("os");
    QTest::addColumn<QString>("runtime");
    QTest::addColumn<QString>("publicDir");
    QTest::addColumn<QString>("privateDir");
    QTest::addColumn<QString>("cacheDir");
    QTest::addColumn<bool>("iosLayout");
    QTest::newRow("iPhone") << "iPhone OS 16.4" << "IOS 16.4" << "Documents" << "Library/PrivateDocuments"
                            << "Library/Caches" << true;
    // Only the runtime's first word decides, not the operating system's name.
    QTest::newRow("iPhone name, other runtime") << "iPhone OS 16.4" << "Dalvik 2.1" << "Documents" << "AppData"
                                                << "AppData" << false;
    QTest::newRow("Android") << "Android 13" << "Dalvik 2.1" << "Documents" << "AppData" << "AppData" << false;
    QTest::newRow("IOS not first word") << "Android 13" << "Mobile IOS" << "Documents" << "AppData" << "AppData"
                                        << false;
}

// Configures a device, then checks the names the storage reports and that the directories are
// really there.
void TestDataStorage::directories()
{
    QFETCH(QString, os);
    QFETCH(QString, runtime);
    QFETCH(QString, publicDir);
    QFETCH(QString, privateDir);
    QFETCH(QString, cacheDir);
    QFETCH(bool, iosLayout);

    QTemporaryDir root;
    DataStorage::configure(os, runtime, root.path());
    QVERIFY(DataStorage::init());
    // init() may be called again and gives the same answer.
    QCOMPARE(DataStorage::init(), DataStorage::init());

    QCOMPARE(DataStorage::filePublic(), root.filePath(publicDir));
    QCOMPARE(DataStorage::filePrivate(), root.filePath(privateDir));
    QCOMPARE(DataStorage::fileCache(), root.filePath(cacheDir));
    if (iosLayout) {
        // With the iOS layout the temporary directory is tmp itself; otherwise it is a directory
        // of its own below tmp.
        QCOMPARE(DataStorage::fileTemp(), root.filePath(QStringLiteral("tmp")));
    } else {
        // A new directory made for this run, inside the root.
        QVERIFY(DataStorage::fileTemp().startsWith(root.filePath(QStringLiteral("tmp/"))));
    }
    for (const QString &dir : {DataStorage::filePublic(), DataStorage::filePrivate(), DataStorage::fileCache(),
                               DataStorage::fileTemp()})
        QVERIFY2(QFileInfo(dir).isDir(), qPrintable(dir));
    QCOMPARE(DataStorage::osWord(), DataStorage::returnFirstWord(os));
    QCOMPARE(DataStorage::versionWord(), DataStorage::returnFirstWord(runtime));
}

// Until init() has run, the four directories are empty texts and not guesses.
void TestDataStorage::nothingBeforeInit()
{
    QVERIFY(DataStorage::filePublic().isEmpty());
    QVERIFY(DataStorage::filePrivate().isEmpty());
    QVERIFY(DataStorage::fileCache().isEmpty());
    QVERIFY(DataStorage::fileTemp().isEmpty());
}

void TestDataStorage::writeData_data()
{
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<QByteArray>("expected");
    // The two accented letters become two bytes each, c3 a4 and c3 a5, and no marker bytes come
    // before the text.
    QTest::newRow("text as UTF-8, no BOM") << QVariant(QStringLiteral("Välj språk")) << QByteArray("V\xc3\xa4lj spr\xc3\xa5k");
    QTest::newRow("empty text") << QVariant(QString()) << QByteArray();
    // The length is given because the data holds a zero byte; taken as a C string it would end
    // after two bytes.
    QTest::newRow("bytes as they are") << QVariant(QByteArray("\xff\xd8\x00\x01", 4)) << QByteArray("\xff\xd8\x00\x01", 4);
    // Neither this number nor the map or the missing value in the next rows is turned into text:
    // the file ends up empty.
    QTest::newRow("number") << QVariant(42) << QByteArray();
    QTest::newRow("map") << QVariant(QVariantMap{{QStringLiteral("a"), 1}}) << QByteArray();
    QTest::newRow("nothing") << QVariant() << QByteArray();
}

void TestDataStorage::writeData()
{
    QFETCH(QVariant, data);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.bin"));
    {
        // Longer than any new contents, so that a write over the old bytes which did not cut the
        // file would leave a tail to be seen.
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("previous contents that are longer than any case");
    }
    DataStorage::writeData(file, data);
    QCOMPARE(read(file), expected);
}

void TestDataStorage::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("readOnlyDirectory");
    QTest::newRow("target is a directory") << false;
    QTest::newRow("directory not writable") << true;
}

// Two targets that cannot be replaced: a directory standing under the file's name, and a file in a
// directory that takes no new entries. Both times writeData() must report false and leave what was
// there.
void TestDataStorage::failedWriteKeepsTheOldFile()
{
    QFETCH(bool, readOnlyDirectory);
    QTemporaryDir dir;
    if (!readOnlyDirectory) {
        const QString target = dir.filePath(QStringLiteral("data.json"));
        // The inner directory shows that the contents survive as well, not just the outer name.
        QVERIFY(QDir().mkpath(target + QStringLiteral("/inner")));
        QVERIFY(!DataStorage::writeData(target, QStringLiteral("{}")));
        QVERIFY(QFileInfo(target).isDir());
        QVERIFY(QFileInfo(target + QStringLiteral("/inner")).isDir());
        return;
    }
    // Root may write regardless of the permission bits, so the save would succeed and the case
    // would prove nothing.
    if (::geteuid() == 0)
        QSKIP("permissions do not hold for root");
    const QString sub = dir.filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(sub));
    const QString target = sub + QStringLiteral("/data.json");
    {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("{\"language\":\"english\"}");
    }
    // Without the write bit no file can be created or renamed in the directory, although the old
    // file can still be read.
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // The result is kept and checked later, because a failing QVERIFY returns at once and would
    // leave the directory locked, so that QTemporaryDir could not empty it.
    const bool written = DataStorage::writeData(target, QStringLiteral("{\"language\":\"swedish\"}"));
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(!written);
    QCOMPARE(read(target), QByteArray("{\"language\":\"english\"}"));
}

void TestDataStorage::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<qint64>("room");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("fits");
    // The small state fits Qt's write buffer: without an unbuffered file its write would only
    // be made inside commit(), whose failure goes unseen.
    QTest::newRow("no room, small state") << qint64(0) << 2000 << false;
    // The limit strikes in the middle of the write here: 4096 bytes go through and the rest does
    // not.
    QTest::newRow("one block of room, small state") << qint64(4096) << 10000 << false;
    QTest::newRow("one block of room, larger state") << qint64(4096) << 100000 << false;
    // The counter-check: 100000 gives 1112 entries of roughly a hundred bytes, far below the limit
    // of 1048576, so the same child must succeed.
    QTest::newRow("room enough") << qint64(1 << 20) << 100000 << true;
}

void TestDataStorage::fullDiskKeepsTheOldFile()
{
    QFETCH(qint64, room);
    QFETCH(int, size);
    QFETCH(bool, fits);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("data.json"));
    const QByteArray old("{\"language\":\"english\",\"sites\":[]}");
    {
        QFile out(target);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(old);
    }
    // A full disk, without privileges: the child may write no file larger than `room` bytes,
    // and a write past it fails with EFBIG instead of killing the child.
    QProcess child;
    // Runs in the child between fork and exec. Both the limit and the ignored signal outlast the
    // exec, while the test process itself stays without them.
    child.setChildProcessModifier([room] {
        const rlimit limit{rlim_t(room), rlim_t(room)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_IGN);
    });
    // Starts this same binary, which main() sends into the mode that writes once.
    child.start(QCoreApplication::applicationFilePath(), {kWriteOnce, target, QString::number(size)});
    QVERIFY(child.waitForFinished(30000));
    // A child killed by a signal has no meaningful exit code, so this comes before the comparison
    // below.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    // The child exits with 0 exactly when writeData() returned true, so a failure that goes
    // unreported is caught here too.
    QCOMPARE(child.exitCode() == 0, fits);
    if (fits)
        QCOMPARE(read(target), stateOfSize(size));
    else
        QCOMPARE(read(target), old);
    // No temporary file may stay behind, whether the save went through or not.
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("data.json")});
}

// A link under the file's name makes the save fail. The file it leads to keeps its text, the link
// stays a link, and nothing is left beside it.
void TestDataStorage::neverWritesThroughALink()
{
    QTemporaryDir inside;
    QTemporaryDir outside;
    const QString elsewhere = outside.filePath(QStringLiteral("someone-elses.txt"));
    {
        QFile out(elsewhere);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("theirs");
    }
    const QString link = inside.filePath(QStringLiteral("data.json"));
    QVERIFY(QFile::link(elsewhere, link));
    QVERIFY(!DataStorage::writeData(link, QStringLiteral("{}")));
    QCOMPARE(read(elsewhere), QByteArray("theirs"));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(entriesOf(inside.path()), QStringList{QStringLiteral("data.json")});
}

// A temporary name is the file's name, a dot and exactly six letters or digits. The kept names
// each miss this in one way: three or seven characters, a hyphen among the six, a longer ending,
// or another file's name.
void TestDataStorage::staleTemporariesAreRemoved()
{
    QTemporaryDir dir;
    const QStringList stale{QStringLiteral("data.json.aB3dE9"), QStringLiteral("data.json.QWERTY")};
    const QStringList kept{QStringLiteral("data.json"), QStringLiteral("data.json.unreadable-20261224-101010"),
                           QStringLiteral("data.json.abc"), QStringLiteral("data.json.abcdefg"),
                           QStringLiteral("data.json.ab-def"), QStringLiteral("1700000000000.jpg"),
                           QStringLiteral("other.json.aB3dE9")};
    for (const QString &name : stale + kept) {
        QFile out(dir.filePath(name));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("x");
    }
    // A directory of the temporary form is not a file a save left.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("data.json.Zz9Zz9")));
    DataStorage::removeStaleTemporaries(dir.filePath(QStringLiteral("data.json")));
    QStringList expected = kept;
    expected << QStringLiteral("data.json.Zz9Zz9");
    // Both lists are sorted the same way, so the comparison does not depend on the order the
    // directory listing uses.
    expected.sort();
    QStringList found = entriesOf(dir.path());
    found.sort();
    QCOMPARE(found, expected);
}

void TestDataStorage::killedSavesLeaveNothingAfterTheCleanUp()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("data.json"));
    const int size = 400000;
    // A whole file is in place before the first kill, so the target has to hold a complete state
    // even if a child is killed before its first save.
    QVERIFY(DataStorage::writeData(target, stateOfSize(size)));
    // Kills at moments spread over the saves; each may land inside one.
    for (int kill = 0; kill < 12; ++kill) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {kWriteForever, target, QString::number(size)});
        QVERIFY(child.waitForStarted());
        // The pauses run from 20 to 97 milliseconds in steps of 7, so the kills do not all hit the
        // same point of a save.
        QTest::qSleep(20 + 7 * kill);
        child.kill();
        QVERIFY(child.waitForFinished());
    }
    // Called once after all the kills, so it has to clear whatever several broken saves left
    // together.
    DataStorage::removeStaleTemporaries(target);
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("data.json")});
    // Each save writes the same bytes, so a target cut short or mixed from two saves would differ
    // from this.
    QCOMPARE(read(target), stateOfSize(size));
}

int main(int argc, char **argv)
{
    // Only four arguments with a known mode in second place lead to writing. Anything else goes on
    // to QtTest, so its usual options still work.
    if (argc == 4 && (qstrcmp(argv[1], kWriteOnce) == 0 || qstrcmp(argv[1], kWriteForever) == 0)) {
        QCoreApplication app(argc, argv);
        const QString target = QString::fromLocal8Bit(argv[2]);
        const QByteArray state = stateOfSize(QByteArray(argv[3]).toInt());
        if (qstrcmp(argv[1], kWriteOnce) == 0)
            return DataStorage::writeData(target, state) ? 0 : 1;
        // Has no way out and ignores the results; the process ends when the parent kills it.
        for (;;)
            DataStorage::writeData(target, state);
    }
    // Must exist before the tests run, because they ask it for the path of this binary to start
    // the children.
    QCoreApplication app(argc, argv);
    TestDataStorage test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_datastorage.moc"
