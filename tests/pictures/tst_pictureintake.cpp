// Where a new picture's bytes go: a time-based name in the given directory, never over another
// entry and never through a link; a failed write is told, and nothing is left behind.
#include "app/model/PictureIntake.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {
// Passed to store() as the current time, so the name it should choose can be worked out exactly
// instead of read from the clock.
constexpr qint64 kNow = 1700000000123;

QString nameAt(qint64 ms)
{
    return QString::number(ms) + QStringLiteral(".jpg");
}

// A file that cannot be opened gives the same empty array as an empty file. The callers compare
// with non-empty text, so a missing file fails the comparison.
QByteArray contents(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the whole array was taken by write(). The file is closed when f goes out of
// scope, so the bytes can be read back as soon as put() returns.
bool put(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
} // namespace

class TestPictureIntake : public QObject
{
    Q_OBJECT
private slots:
    void storesUnderTheFirstFreeTimeName_data();
    void storesUnderTheFirstFreeTimeName();
    void failedWriteIsToldAndLeavesNothing_data();
    void failedWriteIsToldAndLeavesNothing();
    void locationText_data();
    void locationText();
};

void TestPictureIntake::storesUnderTheFirstFreeTimeName_data()
{
    // What already stands at the names from now on, in the directory or outside it.
    QTest::addColumn<QString>("taken");
    // The first free millisecond: each entry in "taken" occupies one name, counted up from kNow.
    // With "file,file" the names kNow and kNow + 1 are gone, so kNow + 2 is expected.
    QTest::addColumn<qint64>("expectedMs");
    QTest::newRow("nothing there") << "" << kNow;
    QTest::newRow("an older picture in the same millisecond") << "file" << kNow + 1;
    QTest::newRow("two of them") << "file,file" << kNow + 2;
    QTest::newRow("a link to a file outside") << "link" << kNow + 1;
    QTest::newRow("a link that leads nowhere") << "dangling" << kNow + 1;
    QTest::newRow("a directory") << "directory" << kNow + 1;
}

void TestPictureIntake::storesUnderTheFirstFreeTimeName()
{
    QFETCH(QString, taken);
    QFETCH(qint64, expectedMs);
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkdir(QStringLiteral("pictures")));
    const QDir dir(root.filePath(QStringLiteral("pictures")));
    const QString outside = root.filePath(QStringLiteral("outside.jpg"));
    QVERIFY(put(outside, "outside"));

    qint64 ms = kNow;
    for (const QString &kind : taken.split(u',', Qt::SkipEmptyParts)) {
        // The increment takes effect after the name is built, so the entries stand at kNow, kNow +
        // 1 and so on. That is why the directory branch below has to go back with ms - 1 to reach
        // the same name.
        const QString at = dir.filePath(nameAt(ms++));
        if (kind == QLatin1String("file"))
            QVERIFY(put(at, "older"));
        else if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(outside, at));
        else if (kind == QLatin1String("dangling"))
            QVERIFY(QFile::link(root.filePath(QStringLiteral("gone.jpg")), at));
        else if (kind == QLatin1String("directory"))
            QVERIFY(dir.mkdir(nameAt(ms - 1)));
    }

    const PictureIntake::Stored stored = PictureIntake::store(dir.path(), "new picture", kNow);
    QVERIFY(stored.ok());
    QCOMPARE(stored.timeMs, expectedMs);
    QCOMPARE(stored.file, dir.filePath(nameAt(expectedMs)));
    // The address must lead back to the very path that was written, since the viewer side receives
    // pictures as URLs.
    QCOMPARE(QUrl(stored.url()).toLocalFile(), stored.file);
    QCOMPARE(contents(stored.file), QByteArray("new picture"));
    // Nothing that stood there before was written to, nor what a link leads to.
    QCOMPARE(contents(outside), QByteArray("outside"));
    // Opening a dangling link for writing would create the file it points to, so the target's
    // absence shows that the link was not followed.
    QVERIFY(!QFile::exists(root.filePath(QStringLiteral("gone.jpg"))));
    // Links are skipped because isFile() follows them: a link to the outside picture would count
    // as a file and hold "outside", not "older". Directories have no contents to compare.
    for (qint64 earlier = kNow; earlier < expectedMs; ++earlier)
        if (QFileInfo(dir.filePath(nameAt(earlier))).isFile() && !QFileInfo(dir.filePath(nameAt(earlier))).isSymLink())
            QCOMPARE(contents(dir.filePath(nameAt(earlier))), QByteArray("older"));
}

void TestPictureIntake::failedWriteIsToldAndLeavesNothing_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("no directory given") << "";
    QTest::newRow("a directory that is not there") << "missing";
    QTest::newRow("a file where the directory should be") << "file";
}

void TestPictureIntake::failedWriteIsToldAndLeavesNothing()
{
    QFETCH(QString, where);
    QTemporaryDir root;
    // Stays empty for the row without a directory; the other two rows fill it in below.
    QString dir;
    if (where == QLatin1String("missing"))
        dir = root.filePath(QStringLiteral("missing"));
    else if (where == QLatin1String("file")) {
        dir = root.filePath(QStringLiteral("plain"));
        QVERIFY(put(dir, "x"));
    }
    const PictureIntake::Stored stored = PictureIntake::store(dir, "bytes", kNow);
    QVERIFY(!stored.ok());
    QCOMPARE(stored.outcome, DataStorage::WriteOutcome::Failed);
    QVERIFY(stored.url().isEmpty());
    QCOMPARE(PictureIntake::failureMessageKey(stored.outcome), QStringLiteral("pictureSaveFailedMsg"));
    // No full disk is produced here; this checks only that the two outcomes lead to different
    // messages.
    QCOMPARE(PictureIntake::failureMessageKey(DataStorage::WriteOutcome::StorageFull), QStringLiteral("pictureSaveFullMsg"));
    // Hidden and System widen the listing to dot files and broken links, so a leftover temporary
    // file would show up too. In the "file" row the plain file itself must still be the one entry.
    QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden),
             where == QLatin1String("file") ? QStringList{QStringLiteral("plain")} : QStringList());
}

void TestPictureIntake::locationText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("no fix") << QVariant() << "";
    // A coordinate of exactly 0.0 is treated as no reading and gives empty text, just like an
    // invalid variant.
    QTest::newRow("zero, the sensor's nothing") << QVariant(0.0) << "";
    QTest::newRow("a latitude") << QVariant(58.712345) << "58.712345";
    QTest::newRow("west") << QVariant(-17.25) << "-17.25";
    QTest::newRow("not a number") << QVariant(std::nan("")) << "";
    QTest::newRow("text") << QVariant(QStringLiteral("north")) << "";
}

void TestPictureIntake::locationText()
{
    QFETCH(QVariant, value);
    // QTEST compares with the "text" column of the current row, so that column needs no QFETCH.
    QTEST(PictureIntake::locationText(value), "text");
}

QTEST_MAIN(TestPictureIntake)
#include "tst_pictureintake.moc"
