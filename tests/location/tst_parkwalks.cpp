#include "app/Content.h"
#include "app/gps/UTM.h"
#include "lib/util/ReplayPositionSource.h"

#include <QFile>
#include <QNmeaPositionInfoSource>
#include <QtTest>

namespace {
// Reads sentences one by one through the NMEA source's own parser.
class SentenceReader : public QNmeaPositionInfoSource
{
public:
    SentenceReader() : QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode)
    {
        setUserEquivalentRangeError(ReplayPositionSource::USER_EQUIVALENT_RANGE_ERROR);
    }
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
// the walk passes the sites it is made for, and every fix carries an accuracy that moves as a
// phone's does.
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
    QList<double> accuracies;
    while (!in.atEnd()) {
        const QByteArray line = in.readLine();
        if (line.startsWith("$GPGGA")) {
            QGeoPositionInfo info;
            QVERIFY2(reader.read(line, &info), line.constData());
            accuracies.append(info.attribute(QGeoPositionInfo::HorizontalAccuracy));
            continue;
        }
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
    QCOMPARE(accuracies.size(), track.size());
    // Metres, as under trees and open sky; never one figure all the way.
    const auto [least, most] = std::minmax_element(accuracies.cbegin(), accuracies.cend());
    QVERIFY2(std::isfinite(*least) && *least >= 2 && *most <= 20,
             qPrintable(QStringLiteral("accuracies %1 to %2 m").arg(*least).arg(*most)));
    QVERIFY2(*most - *least >= 1, qPrintable(QStringLiteral("accuracies %1 to %2 m").arg(*least).arg(*most)));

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
        // The fixes stray a few metres, as a phone's do; a tour's map takes an arrival from
        // much further (3 x its scale, some 30 m).
        QVERIFY2(nearest < 8.0, qPrintable(QStringLiteral("site %1 is %2 m from the walk").arg(ids.at(i)).arg(nearest)));
    }
}

QTEST_GUILESS_MAIN(TestParkWalks)
#include "tst_parkwalks.moc"
