/*
 * Checks InstalledData::dirFor() and walkIn() against a throwaway directory tree. Qt Test calls
 * init() before each data row, so a row starts from a fresh tree owned by m_root, and path() turns
 * the relative names in the rows into places inside it. One test goes from an executable's
 * directory to the data directory; the other hands the data directory found for usr/bin to
 * walkIn() with the row's name.
 */
#include "platform/InstalledData.h"

#include <QtTest>

// The installed data beside the program: found from the executable's directory, wherever the
// prefix was moved, and nowhere in a build tree; a walk's name never reaches outside the walks.
class TestInstalledData : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void foundFromTheExecutable_data();
    void foundFromTheExecutable();
    void walksByNameOnly_data();
    void walksByNameOnly();

private:
    std::unique_ptr<QTemporaryDir> m_root;
    QString path(const QString &relative) const { return m_root->filePath(relative); }
    void makeFile(const QString &relative) const
    {
        // Opening a file for writing does not create its parent directories, so they are made
        // first.
        QVERIFY(QDir().mkpath(QFileInfo(path(relative)).absolutePath()));
        QFile file(path(relative));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("$GPGGA\n");
    }
};

void TestInstalledData::init()
{
    // An installed prefix, the same moved elsewhere by a link, and a build tree beside them.
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    makeFile(QStringLiteral("usr/bin/vildra"));
    makeFile(QStringLiteral("usr/share/vildra/nmea/t001_three_sites.nmea"));
    // Two levels above the nmea directory, so "../../secret.nmea" names a file that exists: an
    // empty answer for it cannot be put down to a missing file.
    makeFile(QStringLiteral("usr/share/secret.nmea"));
    makeFile(QStringLiteral("build/vildra"));
    QVERIFY(QDir().mkpath(path(QStringLiteral("build/share"))));
    QVERIFY(QDir().mkpath(path(QStringLiteral("opt"))));
    QVERIFY(QFile::link(path(QStringLiteral("usr")), path(QStringLiteral("opt/vildra"))));
}

void TestInstalledData::foundFromTheExecutable_data()
{
    QTest::addColumn<QString>("executableDir");
    QTest::addColumn<QString>("expected"); // relative to the root; empty: none
    QTest::newRow("installed") << "usr/bin" << "usr/share/vildra";
    QTest::newRow("prefix reached through a link") << "opt/vildra/bin" << "usr/share/vildra";
    QTest::newRow("build tree (share/ without vildra/)") << "build" << "";
    QTest::newRow("a directory that is not there") << "gone/bin" << "";
}

void TestInstalledData::foundFromTheExecutable()
{
    QFETCH(QString, executableDir);
    QFETCH(QString, expected);
    const QString found = InstalledData::dirFor(path(executableDir));
    // The expected path is canonical, so opt/vildra/bin must give the real usr/share/vildra and
    // not the way through the link. An empty expectation is kept apart because path() would turn
    // it into the root itself.
    QCOMPARE(found, expected.isEmpty() ? QString() : QFileInfo(path(expected)).canonicalFilePath());
    QCOMPARE(InstalledData::dirFor(QString()), QString());
}

void TestInstalledData::walksByNameOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::newRow("an installed walk") << "t001_three_sites.nmea" << true;
    QTest::newRow("a walk that is not installed") << "t002.nmea" << false;
    QTest::newRow("out of the walks") << "../../secret.nmea" << false;
    QTest::newRow("an absolute path") << "/etc/passwd" << false;
    // This directory and its parent both exist, so existence alone must not make a name a walk.
    QTest::newRow("the walks' directory itself") << "." << false;
    QTest::newRow("its parent") << ".." << false;
    QTest::newRow("empty") << "" << false;
}

void TestInstalledData::walksByNameOnly()
{
    QFETCH(QString, name);
    QFETCH(bool, found);
    const QString data = InstalledData::dirFor(path(QStringLiteral("usr/bin")));
    const QString walk = InstalledData::walkIn(data, name);
    QCOMPARE(!walk.isEmpty(), found);
    if (found)
        QCOMPARE(QFileInfo(walk).canonicalFilePath(),
                 QFileInfo(path(QStringLiteral("usr/share/vildra/nmea/") + name)).canonicalFilePath());
    // Without a data directory even the installed walk's name must give nothing.
    QCOMPARE(InstalledData::walkIn(QString(), name), QString());
}

QTEST_GUILESS_MAIN(TestInstalledData)
#include "tst_installeddata.moc"
