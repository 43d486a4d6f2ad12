#include "lib/util/DataStorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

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

private:
    static QByteArray read(const QString &file);
};

QByteArray TestDataStorage::read(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<unreadable>");
}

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
    QCOMPARE(DataStorage::init(), DataStorage::init());

    QCOMPARE(DataStorage::filePublic(), root.filePath(publicDir));
    QCOMPARE(DataStorage::filePrivate(), root.filePath(privateDir));
    QCOMPARE(DataStorage::fileCache(), root.filePath(cacheDir));
    if (iosLayout) {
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
    QTest::newRow("text as UTF-8, no BOM") << QVariant(QStringLiteral("Välj språk")) << QByteArray("V\xc3\xa4lj spr\xc3\xa5k");
    QTest::newRow("empty text") << QVariant(QString()) << QByteArray();
    QTest::newRow("bytes as they are") << QVariant(QByteArray("\xff\xd8\x00\x01", 4)) << QByteArray("\xff\xd8\x00\x01", 4);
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

void TestDataStorage::failedWriteKeepsTheOldFile()
{
    QFETCH(bool, readOnlyDirectory);
    QTemporaryDir dir;
    if (!readOnlyDirectory) {
        const QString target = dir.filePath(QStringLiteral("data.json"));
        QVERIFY(QDir().mkpath(target + QStringLiteral("/inner")));
        QVERIFY(!DataStorage::writeData(target, QStringLiteral("{}")));
        QVERIFY(QFileInfo(target).isDir());
        QVERIFY(QFileInfo(target + QStringLiteral("/inner")).isDir());
        return;
    }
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
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool written = DataStorage::writeData(target, QStringLiteral("{\"language\":\"swedish\"}"));
    QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(!written);
    QCOMPARE(read(target), QByteArray("{\"language\":\"english\"}"));
}

QTEST_GUILESS_MAIN(TestDataStorage)
#include "tst_datastorage.moc"
