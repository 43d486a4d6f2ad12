#include "app/Content.h"
#include "app/gps/MapCalibration.h"
#include "app/gps/UTM.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

const QStringList kSiteOrder = {"9",  "11", "50", "51", "52", "53", "54", "55", "2",  "3",  "4",  "60",
                                "61", "62", "70", "71", "73", "74", "75", "76", "77", "5",  "6",  "15",
                                "16", "17", "25", "26", "27", "28", "80", "8",  "33", "46"};

// The visit check's reach at scale 1, in map pixels.
constexpr double kFencePixels = 3;
// How far a tour's route may pass from one of its sites, metres.
constexpr double kRouteTolerance = 3;
// East/north are stored to the millimetre.
constexpr double kMillimetre = 0.0005 + 1e-9;

// A decimal text as a number; anything else (a JSON number included) is NaN, so a row
// that stores a number the wrong way fails every check that reads it.
double num(const QVariant &v)
{
    if (v.typeId() != QMetaType::QString)
        return std::numeric_limits<double>::quiet_NaN();
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    const QString text = v.toString();
    if (!decimal.match(text).hasMatch())
        return std::numeric_limits<double>::quiet_NaN();
    return text.toDouble();
}

QJsonObject readGeography()
{
    QFile file(QStringLiteral(":/assets/content/geography.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QSet<QString> keysOf(const QVariantMap &m)
{
    const QStringList keys = m.keys();
    return QSet<QString>(keys.begin(), keys.end());
}

double distanceToLine(QPointF p, const QList<QPointF> &line, int *segment = nullptr)
{
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i + 1 < line.size(); ++i) {
        const QPointF a = line[i], b = line[i + 1];
        const QPointF d = b - a;
        const double len2 = QPointF::dotProduct(d, d);
        const double t = len2 == 0 ? 0 : std::clamp(QPointF::dotProduct(p - a, d) / len2, 0.0, 1.0);
        const QPointF q = a + t * d - p;
        const double dist = std::hypot(q.x(), q.y());
        if (dist < best) {
            best = dist;
            if (segment)
                *segment = i;
        }
    }
    return best;
}

} // namespace

class TestContent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void tablesHoldTheParkInOrder();
    void calibrationCorner_data();
    void calibrationCorner();
    void calibrationIsTheMapsRectangle();
    void site_data();
    void site();
    void themesAndPictures();
    void sitesLieApartFromEachOther();
    void tour_data();
    void tour();
    void tourMemberships();
    void tourRouteFollowsItsSites_data();
    void tourRouteFollowsItsSites();
    void unreadableFileGivesEmptyTables_data();
    void unreadableFileGivesEmptyTables();

private:
    QVariantMap siteById(const QString &id) const;
    QPointF pixelOf(const QVariantMap &site) const;

    Content m_content;
    QJsonObject m_geography;
    MapCalibration m_calibration;
    int m_zone = 0;
};

void TestContent::initTestCase()
{
    m_geography = readGeography();
    QVERIFY2(!m_geography.isEmpty(), "geography.json is missing or not a JSON object");
    const QJsonObject map = m_geography.value("map").toObject();
    const QVariantList rows = m_content.mapCoordinateInfo();
    QCOMPARE(rows.size(), 4);
    const QVariantMap nw = rows[1].toMap(), se = rows[2].toMap();
    m_calibration = MapCalibration::forMap(map.value("width").toDouble(), map.value("height").toDouble(),
                                           QPointF(num(nw["east"]), num(nw["north"])),
                                           QPointF(num(se["east"]), num(se["north"])));
    QVERIFY(m_calibration.isValid());
    m_zone = UTM::dec2utm(num(nw["latitude"]), num(nw["longitude"])).zone;
}

QVariantMap TestContent::siteById(const QString &id) const
{
    for (const QVariant &row : m_content.sites()) {
        if (row.toMap().value("locationId").toString() == id)
            return row.toMap();
    }
    return {};
}

QPointF TestContent::pixelOf(const QVariantMap &site) const
{
    return m_calibration.toPixel(num(site["east"]), num(site["north"]));
}

void TestContent::tablesHoldTheParkInOrder()
{
    QStringList ids;
    for (const QVariant &row : m_content.sites())
        ids << row.toMap().value("locationId").toString();
    QCOMPARE(ids, kSiteOrder);   // also catches duplicates and missing or extra sites

    QStringList tourIds;
    for (const QVariant &row : m_content.tours())
        tourIds << row.toMap().value("tourId").toString();
    QCOMPARE(tourIds, QStringList({"t001", "t002", "t003", "t004"}));
}

void TestContent::calibrationCorner_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("1 south-west") << 0;
    QTest::newRow("2 north-west") << 1;
    QTest::newRow("3 south-east") << 2;
    QTest::newRow("4 north-east") << 3;
}

void TestContent::calibrationCorner()
{
    QFETCH(int, row);
    const QVariantMap corner = m_content.mapCoordinateInfo().value(row).toMap();
    QCOMPARE(keysOf(corner), QSet<QString>({"longitude", "latitude", "east", "north"}));
    const UTM::Position p = UTM::dec2utm(num(corner["latitude"]), num(corner["longitude"]));
    QCOMPARE(p.zone, m_zone);
    QVERIFY2(std::fabs(p.easting - num(corner["east"])) <= kMillimetre,
             qPrintable(QString::number(p.easting, 'f', 4) + " vs " + corner["east"].toString()));
    QVERIFY2(std::fabs(p.northing - num(corner["north"])) <= kMillimetre,
             qPrintable(QString::number(p.northing, 'f', 4) + " vs " + corner["north"].toString()));
}

void TestContent::calibrationIsTheMapsRectangle()
{
    const QVariantList rows = m_content.mapCoordinateInfo();
    auto e = [&](int i) { return num(rows[i].toMap()["east"]); };
    auto n = [&](int i) { return num(rows[i].toMap()["north"]); };
    // South-west, north-west, south-east, north-east: an axis-aligned rectangle in UTM.
    QCOMPARE(e(0), e(1));
    QCOMPARE(e(2), e(3));
    QCOMPARE(n(0), n(2));
    QCOMPARE(n(1), n(3));
    QVERIFY(n(1) > n(0));
    QVERIFY(e(2) > e(0));

    // The map's description in the geography agrees: the margins around the calibrated
    // area, its corners, and the ground resolution that the visit radius depends on.
    const QJsonObject map = m_geography.value("map").toObject();
    const double width = map.value("width").toDouble(), height = map.value("height").toDouble();
    const QJsonObject area = map.value("calibratedArea").toObject();
    QCOMPARE(area.value("x").toDouble(), MapCalibration::MAP_LEFT);
    QCOMPARE(area.value("y").toDouble(), MapCalibration::MAP_TOP);
    QCOMPARE(area.value("width").toDouble(), width - MapCalibration::EXTRA_WIDTH);
    QCOMPARE(area.value("height").toDouble(), height - MapCalibration::EXTRA_HEIGHT);
    QCOMPARE(map.value("northWest").toObject().value("east").toDouble(), e(1));
    QCOMPARE(map.value("northWest").toObject().value("north").toDouble(), n(1));
    QCOMPARE(map.value("southEast").toObject().value("east").toDouble(), e(2));
    QCOMPARE(map.value("southEast").toObject().value("north").toDouble(), n(2));
    const double mpp = map.value("metresPerPixel").toDouble();
    QCOMPARE((e(2) - e(0)) / (width - MapCalibration::EXTRA_WIDTH), mpp);
    QCOMPARE((n(1) - n(0)) / (height - MapCalibration::EXTRA_HEIGHT), mpp);
    // Three map pixels at scale 1 must be a reach that phone GPS under trees can meet.
    QVERIFY(kFencePixels * mpp >= 10 && kFencePixels * mpp <= 20);
    QVERIFY(std::max(width, height) <= 3000);
}

void TestContent::site_data()
{
    QTest::addColumn<QString>("id");
    for (const QString &id : kSiteOrder)
        QTest::newRow(qPrintable("site " + id)) << id;
}

void TestContent::site()
{
    QFETCH(QString, id);
    const QVariantMap s = siteById(id);
    QVERIFY2(!s.isEmpty(), "no such site");
    QCOMPARE(keysOf(s), QSet<QString>({"locationId", "heading", "subHeading", "description", "longitudeTop",
                                       "lattitudeLeft", "longitudeBottom", "lattitudeRight", "east",
                                       "north", "theme", "images", "images_thumb"}));
    QCOMPARE(s["heading"].toString(), "title" + id);
    QCOMPARE(s["subHeading"].toString(), "subhead" + id);
    QCOMPARE(s["description"].toString(), "description" + id);
    QVERIFY(QStringList({"geo", "vatten", "kultur", "bio"}).contains(s["theme"].toString()));

    // One point: both corners the same, and east/north that point in UTM.
    QCOMPARE(s["longitudeTop"].toString(), s["longitudeBottom"].toString());
    QCOMPARE(s["lattitudeLeft"].toString(), s["lattitudeRight"].toString());
    const UTM::Position p = UTM::dec2utm(num(s["lattitudeLeft"]), num(s["longitudeTop"]));
    QCOMPARE(p.zone, m_zone);
    QVERIFY2(std::fabs(p.easting - num(s["east"])) <= kMillimetre,
             qPrintable(QString::number(p.easting, 'f', 4) + " vs " + s["east"].toString()));
    QVERIFY2(std::fabs(p.northing - num(s["north"])) <= kMillimetre,
             qPrintable(QString::number(p.northing, 'f', 4) + " vs " + s["north"].toString()));

    const QPointF px = pixelOf(s);
    QVERIFY2(m_calibration.pixelRect().contains(px),
             qPrintable(QStringLiteral("at pixel %1, %2").arg(px.x()).arg(px.y())));

    // Pictures and thumbnails pair up by name, in the same order.
    const QStringList images = s["images"].toStringList();
    const QStringList thumbs = s["images_thumb"].toStringList();
    QCOMPARE(s["images"].typeId(), QMetaType::QVariantList);
    QCOMPARE(s["images_thumb"].typeId(), QMetaType::QVariantList);
    QVERIFY(images.size() <= 2);
    QCOMPARE(thumbs.size(), images.size());
    const QRegularExpression picture("^assets/images/" + id + "_([a-z0-9]+(?:_[a-z0-9]+)*)\\.png$");
    for (int i = 0; i < images.size(); ++i) {
        const QRegularExpressionMatch m = picture.match(images[i]);
        QVERIFY2(m.hasMatch(), qPrintable(images[i]));
        QCOMPARE(thumbs[i], "assets/thumbs/Thumb_" + id + "_" + m.captured(1) + ".jpg");
    }
    QCOMPARE(QSet<QString>(images.begin(), images.end()).size(), images.size());
}

void TestContent::themesAndPictures()
{
    QMap<QString, int> themes;
    int withPictures = 0;
    for (const QVariant &row : m_content.sites()) {
        const QVariantMap s = row.toMap();
        ++themes[s["theme"].toString()];
        if (!s["images"].toList().isEmpty())
            ++withPictures;
    }
    const QMap<QString, int> expected{{"geo", 9}, {"vatten", 2}, {"kultur", 15}, {"bio", 8}};
    QCOMPARE(themes, expected);
    QCOMPARE(withPictures, 19);
}

void TestContent::sitesLieApartFromEachOther()
{
    // Closer than twice the reach at scale 1, one position would count as reaching both.
    const double mpp = m_geography.value("map").toObject().value("metresPerPixel").toDouble();
    const QVariantList sites = m_content.sites();
    for (int i = 0; i < sites.size(); ++i) {
        for (int j = i + 1; j < sites.size(); ++j) {
            const QVariantMap a = sites[i].toMap(), b = sites[j].toMap();
            const double d = std::hypot(num(a["east"]) - num(b["east"]), num(a["north"]) - num(b["north"]));
            QVERIFY2(d > 2 * kFencePixels * mpp,
                     qPrintable(QStringLiteral("sites %1 and %2 are %3 m apart")
                                    .arg(a["locationId"].toString(), b["locationId"].toString())
                                    .arg(d)));
        }
    }
}

void TestContent::tour_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("tourId");
    QTest::addColumn<QString>("rewardId");
    QTest::addColumn<QString>("overlay");
    QTest::addColumn<QStringList>("icons");
    QTest::addColumn<int>("siteCount");
    QTest::newRow("t001") << 0 << "t001" << "r01" << "map01"
                          << QStringList{"icon_small_medium", "icon_small_handicap"} << 8;
    QTest::newRow("t002") << 1 << "t002" << "r02" << "map02"
                          << QStringList{"icon_small_parking", "icon_small_view"} << 6;
    QTest::newRow("t003") << 2 << "t003" << "r03" << "map03"
                          << QStringList{"icon_small_park", "icon_small_medium", "icon_small_swim"} << 7;
    QTest::newRow("t004") << 3 << "t004" << "r04" << "map04"
                          << QStringList{"icon_small_hard", "icon_small_view"} << 15;
}

void TestContent::tour()
{
    QFETCH(int, row);
    QFETCH(QString, tourId);
    QFETCH(QString, rewardId);
    QFETCH(QString, overlay);
    QFETCH(QStringList, icons);
    QFETCH(int, siteCount);

    const QVariantMap t = m_content.tours().value(row).toMap();
    // No built-in tour has difficulty notes: the key is absent, not an empty list.
    QCOMPARE(keysOf(t), QSet<QString>({"tourId", "title", "subTitle", "description", "distance", "time",
                                       "rewardId", "icons", "facebookMessage", "completeMessage", "mapInfo",
                                       "locationIds"}));
    const QString n = QString::number(row + 1);
    QCOMPARE(t["tourId"].toString(), tourId);
    QCOMPARE(t["rewardId"].toString(), rewardId);
    QCOMPARE(t["icons"].toStringList(), icons);
    const QStringList keys{t["title"].toString(), t["subTitle"].toString(), t["description"].toString(),
                           t["distance"].toString(), t["time"].toString(), t["facebookMessage"].toString(),
                           t["completeMessage"].toString()};
    const QStringList expectedKeys{"tour" + n + "Title",    "tour" + n + "SubTitle",
                                   "tour" + n + "Description", "tour" + n + "Distance",
                                   "tour" + n + "Time",     "tour" + n + "FacebookMessage",
                                   "tour" + n + "CompleteMessage"};
    QCOMPARE(keys, expectedKeys);

    const QStringList ids = t["locationIds"].toStringList();
    QCOMPARE(ids.size(), siteCount);
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());

    const QVariantMap info = t["mapInfo"].toMap();
    QCOMPARE(keysOf(info), QSet<QString>({"overlay", "x", "y", "width", "height"}));
    QCOMPARE(info["overlay"].toString(), overlay);
    for (const char *key : {"x", "y", "width", "height"})
        QVERIFY2(!std::isnan(num(info[key])), qPrintable(QStringLiteral("mapInfo %1 is not a decimal text").arg(key)));
    const QRectF window(num(info["x"]), num(info["y"]), num(info["width"]), num(info["height"]));
    QVERIFY(window.isValid());
    const QJsonObject map = m_geography.value("map").toObject();
    QVERIFY(QRectF(0, 0, map.value("width").toDouble(), map.value("height").toDouble()).contains(window));

    for (const QString &id : ids) {
        const QVariantMap s = siteById(id);
        QVERIFY2(!s.isEmpty(), qPrintable("tour names site " + id + ", which does not exist"));
        // Framed with a margin, so no waypoint sits on the window's edge.
        const QPointF px = pixelOf(s);
        QVERIFY2(window.adjusted(10, 10, -10, -10).contains(px),
                 qPrintable(QStringLiteral("site %1 at %2, %3 is not well inside the window")
                                .arg(id).arg(px.x()).arg(px.y())));
    }
}

void TestContent::tourMemberships()
{
    QMap<QString, int> tours;
    for (const QString &id : kSiteOrder)
        tours[id] = 0;
    for (const QVariant &row : m_content.tours()) {
        for (const QString &id : row.toMap()["locationIds"].toStringList())
            ++tours[id];
    }
    QCOMPARE(tours.size(), kSiteOrder.size());   // no tour names an unknown site
    QMap<int, int> sitesByCount;
    for (int count : tours)
        ++sitesByCount[count];
    QCOMPARE(sitesByCount, (QMap<int, int>{{0, 3}, {1, 26}, {2, 5}}));
}

void TestContent::tourRouteFollowsItsSites_data()
{
    QTest::addColumn<QString>("tourId");
    for (const QVariant &row : m_content.tours()) {
        const QString id = row.toMap()["tourId"].toString();
        QTest::newRow(qPrintable(id)) << id;
    }
}

void TestContent::tourRouteFollowsItsSites()
{
    QFETCH(QString, tourId);
    QStringList ids;
    for (const QVariant &row : m_content.tours()) {
        if (row.toMap()["tourId"].toString() == tourId)
            ids = row.toMap()["locationIds"].toStringList();
    }

    QJsonObject route;
    for (const QJsonValue &v : m_geography.value("tours").toArray()) {
        if (v.toObject().value("tourId").toString() == tourId)
            route = v.toObject();
    }
    QVERIFY2(!route.isEmpty(), "the geography has no route for the tour");
    QStringList routeIds;
    for (const QJsonValue &v : route.value("siteIds").toArray())
        routeIds << v.toString();
    QCOMPARE(routeIds, ids);

    QList<QPointF> line;
    for (const QJsonValue &v : route.value("route").toArray()) {
        const UTM::Position p = UTM::dec2utm(v.toArray().at(0).toDouble(), v.toArray().at(1).toDouble());
        line << QPointF(p.easting, p.northing);
    }
    QVERIFY(line.size() >= 2);

    // Every site on the route, reached in the tour's walking order.
    int previous = 0;
    for (const QString &id : ids) {
        const QVariantMap s = siteById(id);
        const QPointF site(num(s["east"]), num(s["north"]));
        int segment = -1;
        double first = std::numeric_limits<double>::infinity();
        for (int i = 0; i + 1 < line.size() && segment < 0; ++i) {
            const double d = distanceToLine(site, {line[i], line[i + 1]});
            first = std::min(first, d);
            if (d <= kRouteTolerance)
                segment = i;
        }
        QVERIFY2(segment >= 0, qPrintable(QStringLiteral("site %1 is %2 m from the route").arg(id).arg(first)));
        QVERIFY2(segment >= previous, qPrintable("site " + id + " comes earlier on the route than listed"));
        previous = segment;
    }
}

void TestContent::unreadableFileGivesEmptyTables_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("sites");
    QTest::newRow("missing") << QByteArray() << 0;
    QTest::newRow("not JSON") << QByteArray("{\"sites\": [") << 0;
    QTest::newRow("a list, not an object") << QByteArray("[{\"sites\": []}]") << 0;
    QTest::newRow("only sites") << QByteArray("{\"sites\": [{\"locationId\": \"9\"}]}") << 1;
}

void TestContent::unreadableFileGivesEmptyTables()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, sites);
    QTemporaryDir dir;
    const QString path = dir.filePath("content.json");
    if (!bytes.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const Content content(path);
    QCOMPARE(content.sites().size(), sites);
    QVERIFY(content.tours().isEmpty());
    QVERIFY(content.mapCoordinateInfo().isEmpty());
}

QTEST_GUILESS_MAIN(TestContent)
#include "tst_content.moc"
