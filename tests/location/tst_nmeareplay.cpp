/*
 * Replays NMEA logs through the position source and the finder, and checks order, coordinates,
 * time stamps and accuracy of what comes out. Logs come from a stored walk, from text built here
 * with valid checksums, or from the Python generator run as a separate process. Most tests go
 * through replay(), which joins a file to the finder; the time stamp test uses the source alone so
 * that it can fix the clock. Positions arrive through the event loop at the log's pace, hence the
 * waits with time-outs.
 */
#include "lib/util/GeoLocationFinder.h"
#include "lib/util/ReplayPositionSource.h"

#include <QBuffer>
#include <QtTest>

namespace {
// Frames a body as an NMEA sentence. The checksum is the XOR of the bytes between '$' and '*',
// written as two upper-case hex digits: the body "AB" gives 0x41 ^ 0x42 = 3, so "$AB*03". Without
// the padding a sum below 16 would have one digit.
QByteArray sentence(const QByteArray &body)
{
    quint8 sum = 0;
    for (const char c : body)
        sum ^= quint8(c);
    return '$' + body + '*' + QByteArray::number(sum, 16).toUpper().rightJustified(2, '0') + "\r\n";
}

// One RMC and one GGA sentence a second from `start`, walking north, with that HDOP.
QByteArray walkLog(const QDateTime &start, int points, double hdop)
{
    QByteArray log;
    for (int i = 0; i < points; ++i) {
        const QDateTime t = start.addSecs(i);
        // Both sentences of a point carry the same time and position, so they describe one fix.
        // The date is in RMC alone; altitude and HDOP are in GGA.
        const QByteArray hms = t.toString(QStringLiteral("HHmmss")).toLatin1() + ".00";
        const QByteArray dmy = t.toString(QStringLiteral("ddMMyy")).toLatin1();
        // Degrees and minutes run together: 6024.8391 is 60 degrees 24.8391 minutes. A step is
        // 0.0007 minutes, about 1.3 metres, so point 1 is at 24.8398 minutes, the value
        // stampedFromTheFirstFixOn() expects.
        const QByteArray lat = QByteArray::number(6024.8391 + i * 0.0007, 'f', 4);
        log += sentence("GPRMC," + hms + ",A," + lat + ",N,01445.9802,E,2.7,0.0," + dmy + ",,,A");
        log += sentence("GPGGA," + hms + "," + lat + ",N,01445.9802,E,1,08," + QByteArray::number(hdop, 'f', 1)
                        + ",250.0,M,0.0,M,,");
    }
    return log;
}
} // namespace

// Replays of NMEA walks through the finder, as --gps-replay runs them. The replay paces itself by
// the sentences' times (one point a second), so the walks are short.
class TestNmeaReplay : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void shortWalkArrivesInOrder();
    void stampedFromTheFirstFixOn_data();
    void stampedFromTheFirstFixOn();
    void hdopBecomesTheAccuracy();
    void unreadableFiles_data();
    void unreadableFiles();
    void generatorHemispheres_data();
    void generatorHemispheres();

private:
    // Starts the finder on a replay of `file` and collects what its listeners hear.
    bool replay(const QString &file, QList<QGeoPositionInfo> *heard);
    // One directory for the whole run, so the tests must use different file names in it. The
    // "missing" row relies on no test creating a file of that name.
    QTemporaryDir tmp;
};

// The sensor check answers true, so that start() subscribes to the replay on a machine without a
// receiver.
void TestNmeaReplay::init()
{
    QVERIFY(tmp.isValid());
    GeoLocationFinder::destroyInstance();
    GeoLocationFinder::configure([] { return true; });
}

void TestNmeaReplay::cleanup()
{
    GeoLocationFinder::destroyInstance();
    GeoLocationFinder::configure({});
}

// Returns false, with the reason in the test output, when no source can be made. The listener
// keeps the `heard` pointer and has no context, so the list must outlive any event processing done
// with this finder.
bool TestNmeaReplay::replay(const QString &file, QList<QGeoPositionInfo> *heard)
{
    QString problem;
    QGeoPositionInfoSource *source = GeoLocationFinder::createReplaySource(file, &problem);
    if (!source) {
        qWarning() << problem;
        return false;
    }
    GeoLocationFinder *finder = GeoLocationFinder::getInstance();
    // Added before the source starts, so the first fix cannot be missed.
    finder->addListener([heard](const QGeoPositionInfo &update) { heard->append(update); });
    finder->setSource(source);
    finder->start();
    return true;
}

// Checks the whole path from a stored file to the record. Four points a second apart take about
// three seconds, well inside the ten allowed.
void TestNmeaReplay::shortWalkArrivesInOrder()
{
    // The points tools/make_nmea_walk.py wrote into short_walk.nmea.
    const QList<QGeoCoordinate> walk{{59.10000, 18.20000}, {59.10010, 18.20020}, {59.10025, 18.20035}, {59.10040, 18.20030}};
    QList<QGeoPositionInfo> heard;
    QVERIFY(replay(QFINDTESTDATA("short_walk.nmea"), &heard));
    QTRY_COMPARE_WITH_TIMEOUT(heard.size(), walk.size(), 10000);
    // Minutes carry four decimals in the log: within 1e-4 / 60 degrees.
    for (int i = 0; i < walk.size(); ++i) {
        QVERIFY2(std::abs(heard[i].coordinate().latitude() - walk[i].latitude()) < 2e-6, qPrintable(QString::number(i)));
        QVERIFY2(std::abs(heard[i].coordinate().longitude() - walk[i].longitude()) < 2e-6, qPrintable(QString::number(i)));
    }
    // Played as if walked now: the first fix is stamped as it arrives, the rest a second apart.
    QVERIFY2(std::abs(heard[0].timestamp().msecsTo(QDateTime::currentDateTimeUtc())) < 5000,
             qPrintable(heard[0].timestamp().toString(Qt::ISODateWithMs)));
    for (int i = 1; i < walk.size(); ++i)
        QCOMPARE(heard[i - 1].timestamp().msecsTo(heard[i].timestamp()), 1000);
    // Once the walk is over the record must match the last fix heard, including its shifted time
    // and not the time in the log.
    const QVariantMap &geo = GeoLocationFinder::getInstance()->getGeoLocationValues();
    QCOMPARE(geo.value(GeoLocationFinder::LATITUDE).toDouble(), heard.last().coordinate().latitude());
    QCOMPARE(geo.value(GeoLocationFinder::LONGITUDE).toDouble(), heard.last().coordinate().longitude());
    QCOMPARE(geo.value(GeoLocationFinder::ALTITUDE).toDouble(), 20.0);
    QCOMPARE(geo.value(GeoLocationFinder::TIMESTAMP).toDouble(), double(heard.last().timestamp().toMSecsSinceEpoch()));
}

void TestNmeaReplay::stampedFromTheFirstFixOn_data()
{
    QTest::addColumn<QDateTime>("logStart");
    QTest::addColumn<QDateTime>("now");
    // The 250 ms show that the shift keeps fractions of a second, although the logs hold whole
    // seconds.
    const QDateTime now(QDate(2027, 1, 2), QTime(15, 20, 7, 250), Qt::UTC);
    // Fixes logged at 10:00:00 and 10:00:01 must come out at 15:20:07.250 and 15:20:08.250 on the
    // day of `now`.
    QTest::newRow("a log of 2024") << QDateTime(QDate(2024, 6, 1), QTime(10, 0, 0), Qt::UTC) << now;
    // The third point falls on 2 June at 00:00:00 and must still be stamped two seconds after the
    // first.
    QTest::newRow("the log crosses midnight") << QDateTime(QDate(2024, 6, 1), QTime(23, 59, 58), Qt::UTC) << now;
    // Here the second stamp moves into 2027, so date and year must carry along with the time.
    QTest::newRow("now crosses midnight") << QDateTime(QDate(2024, 6, 1), QTime(10, 0, 0), Qt::UTC)
                                          << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59), Qt::UTC);
    // The shift is negative in this row: from 2031 back to 2027.
    QTest::newRow("a log from the future") << QDateTime(QDate(2031, 3, 9), QTime(8, 0, 0), Qt::UTC) << now;
}

void TestNmeaReplay::stampedFromTheFirstFixOn()
{
    QFETCH(QDateTime, logStart);
    QFETCH(QDateTime, now);
    auto *log = new QBuffer;
    log->setData(walkLog(logStart, 4, 0.9));
    QVERIFY(log->open(QIODevice::ReadOnly));
    ReplayPositionSource source(log);
    // The clock stands still, so the later stamps of now + 1 s and now + 2 s can come only from
    // the times in the log.
    source.setClock([now] { return now; });
    QList<QGeoPositionInfo> heard;
    connect(&source, &QGeoPositionInfoSource::positionUpdated, this, [&heard](const QGeoPositionInfo &u) { heard.append(u); });
    source.startUpdates();
    // Three of the four points are enough: the third is already past midnight in both rows that
    // cross it.
    QTRY_VERIFY_WITH_TIMEOUT(heard.size() >= 3, 8000);
    // The first fix is stamped with the moment it came; the log's pace is kept.
    QCOMPARE(heard[0].timestamp(), now);
    for (int i = 1; i < heard.size(); ++i)
        QCOMPARE(heard[i].timestamp(), now.addSecs(i));
    // The source's own last position must carry the shifted time too, not just the signal.
    QCOMPARE(source.lastKnownPosition().timestamp(), heard.last().timestamp());
    // Only the time moves.
    QVERIFY(std::abs(heard[1].coordinate().latitude() - (60 + 24.8398 / 60)) < 1e-7);
}

void TestNmeaReplay::hdopBecomesTheAccuracy()
{
    // Two logs alike but for their HDOP: the accuracy follows it, into the finder's record too.
    QList<double> accuracies;
    for (const double hdop : {0.8, 2.4}) {
        // A new finder for each log, so the accuracy read from the record below cannot be left
        // over from the previous one.
        GeoLocationFinder::destroyInstance();
        const QString path = tmp.filePath(QStringLiteral("hdop_%1.nmea").arg(hdop));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(walkLog(QDateTime(QDate(2024, 6, 1), QTime(10, 0, 0), Qt::UTC), 2, hdop));
        // Closing writes out what is buffered before replay() opens the file.
        f.close();
        QList<QGeoPositionInfo> heard;
        QVERIFY(replay(path, &heard));
        QTRY_VERIFY_WITH_TIMEOUT(!heard.isEmpty(), 5000);
        QVERIFY(heard[0].hasAttribute(QGeoPositionInfo::HorizontalAccuracy));
        const double accuracy = heard[0].attribute(QGeoPositionInfo::HorizontalAccuracy);
        QVERIFY2(std::isfinite(accuracy) && accuracy > 0, qPrintable(QString::number(accuracy)));
        QCOMPARE(GeoLocationFinder::getInstance()->getGeoLocationValues().value(GeoLocationFinder::ACCURACY).toDouble(), accuracy);
        accuracies.append(accuracy);
    }
    // 2.4 / 0.8 = 3, so the accuracy must be the HDOP times a constant, with nothing added.
    // Together with the bounds below, that constant has to lie between 2 / 0.8 = 2.5 and 20 / 2.4,
    // about 8.3.
    QCOMPARE(accuracies[1] / accuracies[0], 3.0);
    // A phone's figures under open sky and under trees: metres, not tens of metres.
    QVERIFY2(accuracies[0] >= 2 && accuracies[1] <= 20, qPrintable(QString::number(accuracies[0])));
}

void TestNmeaReplay::unreadableFiles_data()
{
    // `kind` serves both as the file name and as the choice of what the test sets up under it;
    // "missing" sets up nothing.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("problem");
    QTest::newRow("missing") << "missing" << "no NMEA file at";
    QTest::newRow("a directory") << "directory" << "no NMEA file at";
    QTest::newRow("no read permission") << "unreadable" << "cannot read";
}

// Each case must give a null source and a reason in `why`, so the caller can tell the user what is
// wrong with the path.
void TestNmeaReplay::unreadableFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, problem);
    QString path = tmp.filePath(kind);
    if (kind == QLatin1String("directory")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("unreadable")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("$GPGGA\r\n");
        f.close();
        // Leaves the owner write permission alone. Some users, such as root, can read the file
        // even so, and the attempt to open it below finds that out.
        QVERIFY(f.setPermissions(QFileDevice::WriteOwner));
        if (QFile(path).open(QIODevice::ReadOnly))
            QSKIP("this user reads files whatever their permissions");
    }
    QString why;
    QCOMPARE(GeoLocationFinder::createReplaySource(path, &why), nullptr);
    QVERIFY2(why.contains(problem), qPrintable(why));
}

void TestNmeaReplay::generatorHemispheres_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::newRow("north-east") << 59.123456 << 18.654321;
    QTest::newRow("south-west") << -33.45 << -70.6667;
    QTest::newRow("north-west, three-digit degrees") << 40.7 << -123.99;
    // The whole degrees are 0 here, and an integer 0 has no sign, so the south must survive in the
    // hemisphere letter.
    QTest::newRow("south-east") << -0.5 << 100.25;
    // Minutes that round up to 60 must carry into the degrees.
    QTest::newRow("minutes round to 60") << 59.9999999 << 17.9999999;
}

// Runs the generator for one point and reads its log back through replay(), so writer and reader
// must agree on sign, hemisphere and digits.
void TestNmeaReplay::generatorHemispheres()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        QSKIP("no python3");
    const QString out = tmp.filePath(QStringLiteral("one_point.nmea"));
    QProcess tool;
    // Seven decimals keep 59.9999999 as it is; with six, the argument would already be 60.000000
    // and the carry would go untested.
    tool.start(python, {QStringLiteral(VILDRA_SOURCE_DIR "/tools/make_nmea_walk.py"), out,
                        QStringLiteral("%1,%2").arg(latitude, 0, 'f', 7).arg(longitude, 0, 'f', 7)});
    QVERIFY(tool.waitForFinished(10000));
    QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());

    // A one-point walk plays at once; a sentence with a bad checksum would be dropped.
    QList<QGeoPositionInfo> heard;
    QVERIFY(replay(out, &heard));
    QTRY_COMPARE_WITH_TIMEOUT(heard.size(), 1, 5000);
    // Rounding minutes to four decimals moves a point by at most 0.00005 / 60, about 8.3e-7
    // degrees, so 2e-6 leaves room for that but not for a wrong last digit of 0.0002 minutes.
    QVERIFY2(std::abs(heard[0].coordinate().latitude() - latitude) < 2e-6, qPrintable(QString::number(heard[0].coordinate().latitude(), 'f', 7)));
    QVERIFY2(std::abs(heard[0].coordinate().longitude() - longitude) < 2e-6, qPrintable(QString::number(heard[0].coordinate().longitude(), 'f', 7)));
    QCOMPARE(heard[0].coordinate().altitude(), 20.0);
}

QTEST_GUILESS_MAIN(TestNmeaReplay)
#include "tst_nmeareplay.moc"
