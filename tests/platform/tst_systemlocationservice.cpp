/*
 * Tests SystemLocationService::isReachable() by handing it connections to buses in known states.
 * Each data row starts its own dbus-daemon through startBus(), connects to the address the daemon
 * printed, claims the service name from a second connection if the row says so, and compares the
 * answer. The daemons run on in m_daemons until cleanupTestCase() stops them. A last test asks
 * over a connection that never opened.
 */
#include "platform/SystemLocationService.h"

#include <QDBusConnection>
#include <QProcess>
#include <QtTest>

// Whether geoclue can be reached, asked of a bus of the test's own (a private dbus-daemon) as the
// app asks the system bus: there and running, startable on demand, or not there at all.
namespace {
const QString SESSION_CONFIG = QStringLiteral("/usr/share/dbus-1/session.conf");
}

class TestSystemLocationService : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void reachableWhenRunningOrStartable_data();
    void reachableWhenRunningOrStartable();
    void noBusNoService();

private:
    // A bus daemon whose service directory holds `serviceFiles`; its address, or empty.
    QString startBus(const QStringList &serviceFiles);

    // Holds the configs and service directories of the daemons; declared before m_daemons, so it
    // is destroyed after them.
    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<QProcess>> m_daemons;
    int m_connections = 0;
};

void TestSystemLocationService::initTestCase()
{
    // A skip here skips the test functions too, noBusNoService() included.
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty() || !QFile::exists(SESSION_CONFIG))
        QSKIP("no dbus-daemon here (Debian's dbus-daemon)");
    QVERIFY(m_dir.isValid());
}

void TestSystemLocationService::cleanupTestCase()
{
    for (auto &daemon : m_daemons) {
        daemon->terminate();
        daemon->waitForFinished(3000);
    }
}

// The count of daemons so far numbers the files: the first bus gets services-0 and bus-0.conf. On
// failure the daemon is not kept, and its QProcess ends it on leaving the function.
QString TestSystemLocationService::startBus(const QStringList &serviceFiles)
{
    const QString name = QString::number(m_daemons.size());
    const QString services = m_dir.filePath(QStringLiteral("services-") + name);
    QDir().mkpath(services);
    for (const QString &service : serviceFiles) {
        QFile file(services + QLatin1Char('/') + service + QStringLiteral(".service"));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        // Never started here: being listed is what makes it startable.
        file.write("[D-BUS Service]\nName=" + service.toUtf8() + "\nExec=/bin/false\n");
    }
    const QString config = m_dir.filePath(QStringLiteral("bus-") + name + QStringLiteral(".conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // The usual session bus's rules, with one more service directory.
    file.write(QStringLiteral("<busconfig><include>%1</include><servicedir>%2</servicedir></busconfig>")
                   .arg(SESSION_CONFIG, services)
                   .toUtf8());
    // Closing flushes the buffered text, which the daemon must find on disk when it starts.
    file.close();
    auto daemon = std::make_unique<QProcess>();
    // Without forking, the daemon stays the child that terminate() later reaches. The address it
    // prints also tells that it is up, hence the wait for output below.
    daemon->start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                                                  QStringLiteral("--nopidfile"), QStringLiteral("--print-address")});
    if (!daemon->waitForStarted(5000) || !daemon->waitForReadyRead(5000))
        return {};
    const QString address = QString::fromUtf8(daemon->readLine()).trimmed();
    m_daemons.push_back(std::move(daemon));
    return address;
}

void TestSystemLocationService::reachableWhenRunningOrStartable_data()
{
    QTest::addColumn<QStringList>("startable");
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("reachable");
    QTest::newRow("not there") << QStringList() << false << false;
    QTest::newRow("another service only") << QStringList{QStringLiteral("org.freedesktop.ModemManager1")} << false << false;
    QTest::newRow("startable on demand") << QStringList{SystemLocationService::SERVICE} << false << true;
    QTest::newRow("running") << QStringList() << true << true;
}

void TestSystemLocationService::reachableWhenRunningOrStartable()
{
    QFETCH(QStringList, startable);
    QFETCH(bool, running);
    QFETCH(bool, reachable);
    const QString address = startBus(startable);
    QVERIFY2(!address.isEmpty(), "the test's bus did not start");
    // connectToBus() returns the existing connection when a name is already in use, so a repeated
    // name would tie a row to an earlier row's bus.
    const QString asker = QStringLiteral("asker%1").arg(++m_connections);
    QDBusConnection bus = QDBusConnection::connectToBus(address, asker);
    QVERIFY(bus.isConnected());
    if (running) {
        // The connection outlives this block: Qt keeps it under its name until
        // disconnectFromBus(), so the service name is still owned when isReachable() asks.
        QDBusConnection service = QDBusConnection::connectToBus(address, asker + QStringLiteral("-service"));
        QVERIFY(service.registerService(SystemLocationService::SERVICE));
    }
    // Stored rather than compared at once, because a failing QCOMPARE returns and would leave both
    // connections open.
    const bool found = SystemLocationService::isReachable(bus);
    QDBusConnection::disconnectFromBus(asker + QStringLiteral("-service"));
    QDBusConnection::disconnectFromBus(asker);
    QCOMPARE(found, reachable);
}

void TestSystemLocationService::noBusNoService()
{
    // The app's case on a machine without a system bus: an address nobody listens on.
    QDBusConnection bus = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=") + m_dir.filePath(QStringLiteral("nobody-here")), QStringLiteral("nobus"));
    // Makes sure the case is the intended one: a connection object that exists but is not
    // connected.
    QVERIFY(!bus.isConnected());
    QVERIFY(!SystemLocationService::isReachable(bus));
    QDBusConnection::disconnectFromBus(QStringLiteral("nobus"));
}

QTEST_GUILESS_MAIN(TestSystemLocationService)
#include "tst_systemlocationservice.moc"
