#include "app/Content.h"
#include "app/gps/UTM.h"

#include <QFile>
#include <QNmeaPositionInfoSource>
#include <QtTest>

namespace {
// Reads sentences one by one through the NMEA source's own parser.
class SentenceReader : public QNmeaPositionInfoSource
{
public:
    SentenceReader() : QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode) {}
    bool read(const QByteArray &line, QGeoPositionInfo *info)
    {
        bool hasFix = false;
        return parsePosInfoFromNmeaData(line.constData(), int(line.size()), info, &hasFix) && hasFix;
    }
};

QVariantMap tourRow(const QString &tourId)
{
    for (const QVariant &row : Content().tours())
        if (row.toMap().value(QStringLiteral("tourId")) == tourId)
            return row.toMap();
    return {};
}
} // namespace

// The walks shipped for --gps-replay: every sentence reads, time runs on by a second a fix,
// and the walk passes the sites it is made for.
class TestParkWalks : public QObject
{
    Q_OBJECT
private slots:
    void walkPassesItsSites_data();
    void walkPassesItsSites();
};

void TestParkWalks::walkPassesItsSites_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("sitesPassed"); // the tour's first n sites
    QTest::newRow("three sites") << "t001_three_sites.nmea" << 3;
    QTest::newRow("whole tour") << "t001_whole_tour.nmea" << 8;
}

void TestParkWalks::walkPassesItsSites()
{
    QFETCH(QString, file);
    QFETCH(int, sitesPassed);
    QFile in(QStringLiteral(VILDRA_SOURCE_DIR "/assets/nmea/") + file);
    QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(in.fileName()));

    SentenceReader reader;
    QList<UTM::Position> track;
    QDateTime last;
    while (!in.atEnd()) {
        const QByteArray line = in.readLine();
        if (!line.startsWith("$GPRMC"))
            continue;
        QGeoPositionInfo info;
        QVERIFY2(reader.read(line, &info), line.constData());
        if (last.isValid())
            QCOMPARE(last.secsTo(info.timestamp()), 1);
        last = info.timestamp();
        track.append(UTM::dec2utm(info.coordinate().latitude(), info.coordinate().longitude()));
    }
    QVERIFY(track.size() > 10);

    const QStringList ids = tourRow(QStringLiteral("t001")).value(QStringLiteral("locationIds")).toStringList();
    QVERIFY(ids.size() >= sitesPassed);
    QHash<QString, QPointF> sites;
    for (const QVariant &row : Content().sites()) {
        const QVariantMap site = row.toMap();
        sites.insert(site.value(QStringLiteral("locationId")).toString(),
                     QPointF(site.value(QStringLiteral("east")).toDouble(), site.value(QStringLiteral("north")).toDouble()));
    }
    for (int i = 0; i < sitesPassed; ++i) {
        const QPointF site = sites.value(ids.at(i));
        double nearest = 1e9;
        for (const UTM::Position &p : std::as_const(track))
            nearest = qMin(nearest, std::hypot(p.easting - site.x(), p.northing - site.y()));
        // The sentences carry minutes to four decimals, about 0.2 m; a site is reached within 15 m.
        QVERIFY2(nearest < 1.0, qPrintable(QStringLiteral("site %1 is %2 m from the walk").arg(ids.at(i)).arg(nearest)));
    }
}

QTEST_GUILESS_MAIN(TestParkWalks)
#include "tst_parkwalks.moc"
