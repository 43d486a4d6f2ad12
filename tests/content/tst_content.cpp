/*
 * Checks the park's content tables (sites, tours and map corners) against each other and against
 * the geography, the map's drawn names and overlays, and the language texts. initTestCase loads
 * the geography and builds one map calibration from the corner rows; the later tests share both
 * and do not change them. Positions go from latitude and longitude to UTM metres and from there to
 * map pixels, so sites, routes, shores and names can be compared in one plane. Numbers in the
 * tables are stored as texts, and reading one that is not a plain decimal gives NaN, which then
 * fails the range checks. The last test builds separate tables from damaged files.
 */
#include "app/Content.h"
#include "app/gps/MapCalibration.h"
#include "app/gps/GPSCoordinateSet.h"
#include "app/gps/UTM.h"

#include <QFile>
#include <QImage>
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

// The expected ids, 34 in all, in the order the table must hold them. Site tests take their rows
// from here and not from the table, so a site that has gone missing fails instead of silently
// losing its test.
const QStringList kSiteOrder = {"9",  "11", "50", "51", "52", "53", "54", "55", "2",  "3",  "4",  "60",
                                "61", "62", "70", "71", "73", "74", "75", "76", "77", "5",  "6",  "15",
                                "16", "17", "25", "26", "27", "28", "80", "8",  "33", "46"};

// The visit check's reach at scale 1, in map pixels.
constexpr double kFencePixels = 3;
// How far a tour's route may pass from one of its sites, metres.
constexpr double kRouteTolerance = 3;
// East/north are stored to the millimetre.
constexpr double kMillimetre = 0.0005 + 1e-9;
// A site "on the shore" or "by the stream" lies this close to the water's line, map pixels.
constexpr double kShorePixels = 3;
// Measured to the stream's line on either side; unlike a lake, a stream has no inside that would
// count as well.
constexpr double kStreamPixels = 5;

// A decimal text as a number; anything else (a JSON number included) is NaN, so a row
// that stores a number the wrong way fails every check that reads it.
double num(const QVariant &v)
{
    // toString() would turn a JSON number into a text that passes the pattern below, so the type
    // is checked first.
    if (v.typeId() != QMetaType::QString)
        return std::numeric_limits<double>::quiet_NaN();
    // An optional minus, digits and an optional fraction: "-0.5" and "12" pass, while "+5", ".5",
    // "1e3", "1,5" and an empty text do not.
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    const QString text = v.toString();
    if (!decimal.match(text).hasMatch())
        return std::numeric_limits<double>::quiet_NaN();
    return text.toDouble();
}

QJsonObject readGeography()
{
    // A file that cannot be opened, one that does not parse and one whose top level is not an
    // object all end as an empty object, which initTestCase turns into a failure.
    QFile file(QStringLiteral(":/assets/content/geography.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QJsonObject readJson(const QString &path)
{
    // As above, any failure shows as an empty object, so a caller has to check for emptiness or
    // compare sizes before trusting a loop over the result.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QSet<QString> keysOf(const QVariantMap &m)
{
    // As sets, two lists of keys compare without regard to order, and both a missing and an extra
    // key make them differ.
    const QStringList keys = m.keys();
    return QSet<QString>(keys.begin(), keys.end());
}

double distanceToLine(QPointF p, const QList<QPointF> &line, int *segment = nullptr)
{
    // Stays infinite for a line of fewer than two points, so such a line can never count as near.
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i + 1 < line.size(); ++i) {
        const QPointF a = line[i], b = line[i + 1];
        const QPointF d = b - a;
        const double len2 = QPointF::dotProduct(d, d);
        // How far along the segment the nearest point lies, held between its ends. From (0, 0) to
        // (10, 0), the point (3, 4) gives t = 0.3 and a distance of 4; the point (13, 4) gives
        // 1.3, held to 1, and a distance of 5. A segment of no length is measured from its start,
        // which avoids a division by zero.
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

// A length text of the language tables ("1.6 km", "1,6 km", "8 km") in kilometres, and how
// many decimals it gives; NaN for anything else.
double kilometresOf(const QString &text, int *decimals)
{
    // Either decimal mark is accepted here; whether it suits the language is checked by the
    // caller.
    static const QRegularExpression length(QStringLiteral("^([0-9]+)(?:[.,]([0-9]+))? km$"));
    const QRegularExpressionMatch m = length.match(text);
    if (!m.hasMatch())
        return std::numeric_limits<double>::quiet_NaN();
    *decimals = m.captured(2).size();
    return (m.captured(1) + QLatin1Char('.') + (m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2))).toDouble();
}

} // namespace

// Slots ending in _data supply the rows for the test of the same name, and several build them from
// the content or geography tables, so initTestCase has to have succeeded first. The private
// members are filled once and are then only read.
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
    void siteMapPixelLeadsBackToItsLatitudeAndLongitude_data();
    void siteMapPixelLeadsBackToItsLatitudeAndLongitude();
    void themesAndPictures();
    void sitesLieApartFromEachOther();
    void tour_data();
    void tour();
    void tourMemberships();
    void tourRouteFollowsItsSites_data();
    void tourRouteFollowsItsSites();
    void groundIsListedForTheSitesThatNameIt();
    void siteLiesOnItsGround_data();
    void siteLiesOnItsGround();
    void tourLengthTextIsTheRoutesLength_data();
    void tourLengthTextIsTheRoutesLength();
    void placeNamesListEveryPlace();
    void placeNameKeepsClearOfOverlays_data();
    void placeNameKeepsClearOfOverlays();
    void placeNamesShowOnTourViews_data();
    void placeNamesShowOnTourViews();
    void unreadableFileGivesEmptyTables_data();
    void unreadableFileGivesEmptyTables();

private:
    // An unknown id gives an empty map, which callers test for so that they can name the id in the
    // failure.
    QVariantMap siteById(const QString &id) const;
    // Goes by the stored east and north. The site test proves these agree with the latitude and
    // longitude, so both lead to the same pixel.
    QPointF pixelOf(const QVariantMap &site) const;
    // Takes [latitude, longitude] pairs as the geography stores them. The polygon is not closed
    // for the caller, which matters when distances to its edge are measured.
    QPolygonF pixelsOf(const QJsonArray &points) const;
    QList<QPointF> metresOf(const QJsonArray &points) const;

    Content m_content;
    QJsonObject m_geography;
    MapCalibration m_calibration;
    // The UTM zone of the north-west corner. Eastings count from each zone's own meridian, so all
    // corners and sites must share this zone before their metres can be compared.
    int m_zone = 0;
};

void TestContent::initTestCase()
{
    m_geography = readGeography();
    // A failure in initTestCase keeps the other tests from running, so they may take the geography
    // and the calibration as loaded.
    QVERIFY2(!m_geography.isEmpty(), "geography.json is missing or not a JSON object");
    const QJsonObject map = m_geography.value("map").toObject();
    const QVariantList rows = m_content.mapCoordinateInfo();
    // Checked before the rows are indexed below.
    QCOMPARE(rows.size(), 4);
    // The rows run south-west, north-west, south-east, north-east, so 1 and 2 are the opposite
    // corners that fix the rectangle.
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

QPolygonF TestContent::pixelsOf(const QJsonArray &points) const
{
    QPolygonF out;
    for (const QPointF &m : metresOf(points))
        out << m_calibration.toPixel(m.x(), m.y());
    return out;
}

QList<QPointF> TestContent::metresOf(const QJsonArray &points) const
{
    QList<QPointF> out;
    for (const QJsonValue &v : points) {
        // Latitude comes first in each pair, as dec2utm expects.
        const UTM::Position p = UTM::dec2utm(v.toArray().at(0).toDouble(), v.toArray().at(1).toDouble());
        out << QPointF(p.easting, p.northing);
    }
    return out;
}

void TestContent::tablesHoldTheParkInOrder()
{
    QStringList ids;
    for (const QVariant &row : m_content.sites())
        ids << row.toMap().value("locationId").toString();
    QCOMPARE(ids, kSiteOrder);   // also catches duplicates and missing or extra sites

    QStringList tourIds;
    // The order matters beyond this check: tour tests address a tour by its row, and its text keys
    // are numbered by row + 1.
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
    // value() gives an empty map for a row that is not there, and the comparison of keys then
    // reports it.
    const QVariantMap corner = m_content.mapCoordinateInfo().value(row).toMap();
    QCOMPARE(keysOf(corner), QSet<QString>({"longitude", "latitude", "east", "north"}));
    const UTM::Position p = UTM::dec2utm(num(corner["latitude"]), num(corner["longitude"]));
    QCOMPARE(p.zone, m_zone);
    // A text with three decimals is off by at most half a millimetre: a computed 100.1234 is
    // stored as "100.123", 0.0004 away. The extra 1e-9 in the limit absorbs floating point error
    // at exactly one half.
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
    // Together with the equal pairs above this rules out swapped rows: north grows from row 0 to
    // row 1, and east from row 0 to row 2.
    QVERIFY(n(1) > n(0));
    QVERIFY(e(2) > e(0));

    // The map's description in the geography agrees: the margins around the calibrated
    // area, its corners, and the ground resolution that the visit radius depends on.
    const QJsonObject map = m_geography.value("map").toObject();
    const double width = map.value("width").toDouble(), height = map.value("height").toDouble();
    const QJsonObject area = map.value("calibratedArea").toObject();
    // The margins are constants in MapCalibration, so a picture redrawn with other margins has to
    // be matched there, or each marker would shift.
    QCOMPARE(area.value("x").toDouble(), MapCalibration::MAP_LEFT);
    QCOMPARE(area.value("y").toDouble(), MapCalibration::MAP_TOP);
    QCOMPARE(area.value("width").toDouble(), width - MapCalibration::EXTRA_WIDTH);
    QCOMPARE(area.value("height").toDouble(), height - MapCalibration::EXTRA_HEIGHT);
    QCOMPARE(map.value("northWest").toObject().value("east").toDouble(), e(1));
    QCOMPARE(map.value("northWest").toObject().value("north").toDouble(), n(1));
    QCOMPARE(map.value("southEast").toObject().value("east").toDouble(), e(2));
    QCOMPARE(map.value("southEast").toObject().value("north").toDouble(), n(2));
    // The reach check further down allows 10 to 20 metres for 3 pixels, so this value has to lie
    // between about 3.34 and 6.66.
    const double mpp = map.value("metresPerPixel").toDouble();
    // Dividing by the calibrated width, without the margins, must give the same figure across as
    // down: pixels are square on the ground, and one number can turn a distance in any direction
    // into pixels. QCOMPARE allows doubles a tiny relative difference.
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
    // The keys are compared exactly as spelled in the table, "lattitude" included; a corrected
    // spelling in the data alone would fail here.
    QCOMPARE(keysOf(s), QSet<QString>({"locationId", "heading", "subHeading", "description", "longitudeTop",
                                       "lattitudeLeft", "longitudeBottom", "lattitudeRight", "east",
                                       "north", "theme", "images", "images_thumb"}));
    // The three fields hold text keys derived from the id, not the texts themselves: site 9 has
    // title9, subhead9 and description9.
    QCOMPARE(s["heading"].toString(), "title" + id);
    QCOMPARE(s["subHeading"].toString(), "subhead" + id);
    QCOMPARE(s["description"].toString(), "description" + id);
    QVERIFY(QStringList({"geo", "vatten", "kultur", "bio"}).contains(s["theme"].toString()));

    // One point: both corners the same, and east/north that point in UTM.
    QCOMPARE(s["longitudeTop"].toString(), s["longitudeBottom"].toString());
    QCOMPARE(s["lattitudeLeft"].toString(), s["lattitudeRight"].toString());
    // Recomputed from the stored latitude and longitude, so a site moved in one pair of fields but
    // not in the other is caught.
    const UTM::Position p = UTM::dec2utm(num(s["lattitudeLeft"]), num(s["longitudeTop"]));
    QCOMPARE(p.zone, m_zone);
    QVERIFY2(std::fabs(p.easting - num(s["east"])) <= kMillimetre,
             qPrintable(QString::number(p.easting, 'f', 4) + " vs " + s["east"].toString()));
    QVERIFY2(std::fabs(p.northing - num(s["north"])) <= kMillimetre,
             qPrintable(QString::number(p.northing, 'f', 4) + " vs " + s["north"].toString()));

    // The marker has to fall within the calibrated area, not merely somewhere on the picture with
    // its margins.
    const QPointF px = pixelOf(s);
    QVERIFY2(m_calibration.pixelRect().contains(px),
             qPrintable(QStringLiteral("at pixel %1, %2").arg(px.x()).arg(px.y())));

    // Pictures and thumbnails pair up by name, in the same order.
    const QStringList images = s["images"].toStringList();
    const QStringList thumbs = s["images_thumb"].toStringList();
    // toStringList() also turns a single text into a list of one, so the stored type is checked
    // separately.
    QCOMPARE(s["images"].typeId(), QMetaType::QVariantList);
    QCOMPARE(s["images_thumb"].typeId(), QMetaType::QVariantList);
    QVERIFY(images.size() <= 2);
    QCOMPARE(thumbs.size(), images.size());
    // The part after the id is captured and must come back in the thumbnail's name:
    // assets/images/9_a_b.png pairs with assets/thumbs/Thumb_9_a_b.jpg. Lower case letters, digits
    // and single underscores are allowed.
    const QRegularExpression picture("^assets/images/" + id + "_([a-z0-9]+(?:_[a-z0-9]+)*)\\.png$");
    for (int i = 0; i < images.size(); ++i) {
        const QRegularExpressionMatch m = picture.match(images[i]);
        QVERIFY2(m.hasMatch(), qPrintable(images[i]));
        QCOMPARE(thumbs[i], "assets/thumbs/Thumb_" + id + "_" + m.captured(1) + ".jpg");
    }
    // A set drops duplicates, so equal sizes mean that no picture is listed twice. A site without
    // pictures passes too, with both lists empty.
    QCOMPARE(QSet<QString>(images.begin(), images.end()).size(), images.size());
}

void TestContent::siteMapPixelLeadsBackToItsLatitudeAndLongitude_data()
{
    // The same rows as the site test, one for each expected id.
    site_data();
}

// The calibration stays true to the ground however the picture is framed: a site's marker
// pixel, read back through the corners and the inverse projection, is the site's own latitude
// and longitude, and a fix taken there (as the avatar is placed) lands on that pixel.
void TestContent::siteMapPixelLeadsBackToItsLatitudeAndLongitude()
{
    QFETCH(QString, id);
    const QVariantMap s = siteById(id);
    const QPointF px = pixelOf(s);
    const QRectF rect = m_calibration.pixelRect();
    const QPointF nw = m_calibration.topLeftMetres(), se = m_calibration.bottomRightMetres();
    // Undoes the calibration by proportion: a pixel halfway across the area lies halfway between
    // the two eastings. Pixels count downwards while north counts upwards; se.y() is the smaller
    // value, so the second factor is negative and north falls as y grows.
    const double east = nw.x() + (px.x() - rect.left()) / rect.width() * (se.x() - nw.x());
    const double north = nw.y() + (px.y() - rect.top()) / rect.height() * (se.y() - nw.y());
    UTM::Pair latLon{};
    UTM::UTMXYToLatLon(east, north, m_zone, false, latLon);
    // The inverse projection answers in radians, latitude first.
    const double latitude = UTM::RadToDeg(latLon[0]), longitude = UTM::RadToDeg(latLon[1]);
    // 1e-7 degrees is about a centimetre: the stored texts carry seven decimals.
    QVERIFY2(std::fabs(latitude - num(s["lattitudeLeft"])) < 1e-7 && std::fabs(longitude - num(s["longitudeTop"])) < 1e-7,
             qPrintable(QStringLiteral("pixel %1, %2 reads back as %3, %4").arg(px.x()).arg(px.y())
                            .arg(latitude, 0, 'f', 8).arg(longitude, 0, 'f', 8)));
    // The second route to the pixel: the fix is projected by its own class from latitude and
    // longitude, and does not use the stored east and north. Both must meet within a hundredth of
    // a pixel.
    const GPSCoordinateSet fix(num(s["lattitudeLeft"]), num(s["longitudeTop"]));
    const QPointF avatar = m_calibration.toPixel(fix.getUTMx(), fix.getUTMy());
    QVERIFY2(QLineF(avatar, px).length() < 0.01,
             qPrintable(QStringLiteral("a fix on the site lands at %1, %2").arg(avatar.x()).arg(avatar.y())));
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
    // The four counts add up to 34, the number of expected sites, so moving a site to another
    // theme changes two of them.
    QCOMPARE(themes, expected);
    QCOMPARE(withPictures, 19);
}

void TestContent::sitesLieApartFromEachOther()
{
    // Closer than twice the reach at scale 1, one position would count as reaching both.
    const double mpp = m_geography.value("map").toObject().value("metresPerPixel").toDouble();
    const QVariantList sites = m_content.sites();
    for (int i = 0; i < sites.size(); ++i) {
        // Starting after i takes each pair once and never compares a site with itself; 34 sites
        // make 561 pairs.
        for (int j = i + 1; j < sites.size(); ++j) {
            const QVariantMap a = sites[i].toMap(), b = sites[j].toMap();
            // Straight distance in metres; this works because the site test holds all of them to
            // one UTM zone.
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
    // The counts add up to 36 places on tours, which tourMemberships arrives at from the side of
    // the sites.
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
    // Text keys count tours from 1 while rows count from 0: row 0 has tour1Title, tour1Distance
    // and so on.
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
    // No tour may list a site twice.
    QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());

    const QVariantMap info = t["mapInfo"].toMap();
    QCOMPARE(keysOf(info), QSet<QString>({"overlay", "x", "y", "width", "height"}));
    QCOMPARE(info["overlay"].toString(), overlay);
    for (const char *key : {"x", "y", "width", "height"})
        QVERIFY2(!std::isnan(num(info[key])), qPrintable(QStringLiteral("mapInfo %1 is not a decimal text").arg(key)));
    // The window is stored as texts in map pixels. The loop above names the field that cannot be
    // read, which a check on the finished rectangle could not do.
    const QRectF window(num(info["x"]), num(info["y"]), num(info["width"]), num(info["height"]));
    // A valid rectangle has a width and height above zero.
    QVERIFY(window.isValid());
    const QJsonObject map = m_geography.value("map").toObject();
    // The whole window must lie on the picture, margins included.
    QVERIFY(QRectF(0, 0, map.value("width").toDouble(), map.value("height").toDouble()).contains(window));

    for (const QString &id : ids) {
        const QVariantMap s = siteById(id);
        QVERIFY2(!s.isEmpty(), qPrintable("tour names site " + id + ", which does not exist"));
        // Framed with a margin, so no waypoint sits on the window's edge.
        const QPointF px = pixelOf(s);
        // The window is drawn in by 10 pixels on each side: one that runs from 0 to 200 across
        // accepts sites from 10 to 190.
        QVERIFY2(window.adjusted(10, 10, -10, -10).contains(px),
                 qPrintable(QStringLiteral("site %1 at %2, %3 is not well inside the window")
                                .arg(id).arg(px.x()).arg(px.y())));
    }
}

void TestContent::tourMemberships()
{
    // Every expected site starts at 0, so that sites on no tour are counted too. An id outside the
    // list would add an entry below and make the sizes differ.
    QMap<QString, int> tours;
    for (const QString &id : kSiteOrder)
        tours[id] = 0;
    for (const QVariant &row : m_content.tours()) {
        for (const QString &id : row.toMap()["locationIds"].toStringList())
            ++tours[id];
    }
    QCOMPARE(tours.size(), kSiteOrder.size());   // no tour names an unknown site
    // Turns the counts round: how many sites are on no tour, on one and on two. 3 + 26 + 5 gives
    // the 34 sites, and 26 + 2 × 5 gives the 36 places listed by the four tours.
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
    // Checked on its own, because a missing route would otherwise show up only as a difference in
    // the site lists.
    QVERIFY2(!route.isEmpty(), "the geography has no route for the tour");
    QStringList routeIds;
    for (const QJsonValue &v : route.value("siteIds").toArray())
        routeIds << v.toString();
    // Same sites in the same order in both files, since the walking order is tested against the
    // line below.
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
        // The first stretch of the route that passes within 3 metres of the site, always searched
        // from the start of the line. If none does, the search has covered the whole line and the
        // smallest distance found goes into the message.
        int segment = -1;
        double first = std::numeric_limits<double>::infinity();
        for (int i = 0; i + 1 < line.size() && segment < 0; ++i) {
            const double d = distanceToLine(site, {line[i], line[i + 1]});
            first = std::min(first, d);
            if (d <= kRouteTolerance)
                segment = i;
        }
        QVERIFY2(segment >= 0, qPrintable(QStringLiteral("site %1 is %2 m from the route").arg(id).arg(first)));
        // Two sites may share a stretch, so equal is allowed: stretches 0, 2, 2, 5 pass, while 0,
        // 3, 1 fails at the third site.
        QVERIFY2(segment >= previous, qPrintable("site " + id + " comes earlier on the route than listed"));
        previous = segment;
    }
}

void TestContent::groundIsListedForTheSitesThatNameIt()
{
    // The sites whose texts say where they stand: on the shore, in the reeds, on the mire, on
    // a summit or bare rock, in the scree, by a stream. Without their rows the check below
    // would pass on an empty list.
    const QSet<QString> expected{"3", "52", "54", "5", "6", "53", "60", "25", "26", "70", "71",
                                 "61", "62", "27", "74", "73", "17", "46", "77", "8"};
    // The geography may list more sites than expected; the final check only asks that none of the
    // expected ones is missing.
    QSet<QString> listed;
    for (const QJsonValue &v : m_geography.value("siteGround").toArray()) {
        const QString id = v.toObject().value("siteId").toString();
        // An id that matches no site would otherwise count as listed while describing nothing.
        QVERIFY2(!siteById(id).isEmpty(), qPrintable("ground listed for unknown site " + id));
        listed.insert(id);
    }
    QVERIFY2(listed.contains(expected), "a site that names its ground has no row in siteGround");
}

void TestContent::siteLiesOnItsGround_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("ground");
    QTest::addColumn<QString>("feature");
    // One test row for each entry, so a site listed with two kinds of ground is checked against
    // both. The feature is part of the row's name to keep such rows apart.
    for (const QJsonValue &v : m_geography.value("siteGround").toArray()) {
        const QJsonObject g = v.toObject();
        const QString id = g.value("siteId").toString();
        QTest::newRow(qPrintable(QStringLiteral("site %1 %2 %3").arg(id, g.value("ground").toString(),
                                                                    g.value("feature").toString())))
            << id << g.value("ground").toString() << g.value("feature").toString();
    }
}

// Where a site's text says it stands (on the shore, on the mire, on the summit, by the
// stream), its position on the map must agree.
void TestContent::siteLiesOnItsGround()
{
    QFETCH(QString, id);
    QFETCH(QString, ground);
    QFETCH(QString, feature);
    const QVariantMap s = siteById(id);
    QVERIFY2(!s.isEmpty(), "no such site");
    const QPointF at = pixelOf(s);

    // Collects all entries of a section that carry the feature's name, because one name can stand
    // for several separate areas.
    auto named = [&](const char *section) {
        QJsonArray found;
        for (const QJsonValue &v : m_geography.value(QLatin1String(section)).toArray())
            if (v.toObject().value("name").toString() == feature)
                found.append(v);
        return found;
    };
    // Being inside any one of the areas with that name is enough. QVERIFY2 returns from the lambda
    // alone, but the failure is recorded, and each call below is the last step of its branch.
    auto inside = [&](const char *section, const char *outline) {
        const QJsonArray areas = named(section);
        QVERIFY2(!areas.isEmpty(), qPrintable(QStringLiteral("no %1 area named %2").arg(section, feature)));
        bool in = false;
        for (const QJsonValue &a : areas)
            in = in || pixelsOf(a.toObject().value(QLatin1String(outline)).toArray()).containsPoint(at, Qt::OddEvenFill);
        QVERIFY2(in, qPrintable(QStringLiteral("site %1 at %2, %3 is outside %4")
                                    .arg(id).arg(at.x(), 0, 'f', 1).arg(at.y(), 0, 'f', 1).arg(feature)));
    };

    if (ground == QLatin1String("lakeShore")) {
        const QJsonArray lakes = named("lakes");
        // Exactly one lake: none would leave nothing to index, and two would leave open which
        // shore is meant.
        QCOMPARE(lakes.size(), 1);
        QPolygonF shore = pixelsOf(lakes[0].toObject().value("shore").toArray());
        // A site in the water passes at any distance, since shores and reeds shift; only one on
        // dry land has to be close to the line.
        const bool inWater = shore.containsPoint(at, Qt::OddEvenFill);
        // Repeats the first point so that the stretch from the last point back to the first is
        // measured too; four corners alone give only three stretches. containsPoint above does not
        // need this, as it closes the shape itself.
        shore << shore.first();
        const double d = distanceToLine(at, QList<QPointF>(shore.begin(), shore.end()));
        QVERIFY2(inWater || d <= kShorePixels,
                 qPrintable(QStringLiteral("site %1 is %2 map pixels from the shore of %3").arg(id).arg(d, 0, 'f', 1).arg(feature)));
    } else if (ground == QLatin1String("stream")) {
        const QJsonArray streams = named("streams");
        QCOMPARE(streams.size(), 1);
        // Left open, unlike the shore: joining a stream's mouth to its source would add a stretch
        // that does not exist.
        const QPolygonF line = pixelsOf(streams[0].toObject().value("line").toArray());
        const double d = distanceToLine(at, QList<QPointF>(line.begin(), line.end()));
        QVERIFY2(d <= kStreamPixels,
                 qPrintable(QStringLiteral("site %1 is %2 map pixels from %3").arg(id).arg(d, 0, 'f', 1).arg(feature)));
    } else if (ground == QLatin1String("wetland")) {
        inside("wetlands", "outline");
    } else if (ground == QLatin1String("rock")) {
        inside("rock", "outline");
    } else if (ground == QLatin1String("openLand")) {
        inside("openLand", "outline");
    } else if (ground == QLatin1String("forest")) {
        inside("forest", "outline");
    } else if (ground == QLatin1String("summit")) {
        // The hill's highest contour ring is its top.
        QJsonObject top;
        // Keeps the ring with the greatest height among those of the named hill. The first one
        // found is taken whatever its height, and of two equally high rings the earlier stays.
        for (const QJsonValue &v : m_geography.value("contours").toArray()) {
            const QJsonObject c = v.toObject();
            if (c.value("hill").toString() == feature
                && (top.isEmpty() || c.value("height").toDouble() > top.value("height").toDouble()))
                top = c;
        }
        QVERIFY2(!top.isEmpty(), qPrintable("no contours of " + feature));
        QVERIFY2(pixelsOf(top.value("ring").toArray()).containsPoint(at, Qt::OddEvenFill),
                 qPrintable(QStringLiteral("site %1 lies below the %2 m contour of %3")
                                .arg(id).arg(top.value("height").toDouble()).arg(feature)));
    } else {
        // A new kind of ground in the data has to get a branch here; it fails until then instead
        // of passing unchecked.
        QFAIL(qPrintable("unknown kind of ground " + ground));
    }
}

void TestContent::tourLengthTextIsTheRoutesLength_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("row");
    // Each tour is tested once per language, because the texts are separate and can go wrong
    // separately.
    for (const char *language : {"english", "swedish"})
        for (int row = 0; row < m_content.tours().size(); ++row)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(language),
                                                                 m_content.tours()[row].toMap()["tourId"].toString())))
                << QString::fromLatin1(language) << row;
}

// The length a tour's text gives is its route's length, rounded as the text rounds it.
void TestContent::tourLengthTextIsTheRoutesLength()
{
    QFETCH(QString, language);
    QFETCH(int, row);
    const QVariantMap t = m_content.tours()[row].toMap();
    const QJsonObject texts = readJson(":/assets/language/" + language + ".json");
    QVERIFY(!texts.isEmpty());
    // The tour's distance field is a key into the language table. A key that is not there gives an
    // empty text, the same as a tour that states no length.
    const QString text = texts.value(t["distance"].toString()).toString();

    QJsonObject route;
    for (const QJsonValue &v : m_geography.value("tours").toArray())
        if (v.toObject().value("tourId").toString() == t["tourId"].toString())
            route = v.toObject();
    const QList<QPointF> line = metresOf(route.value("route").toArray());
    QVERIFY(line.size() >= 2);
    // Sums the straight stretches between the route's points in UTM metres, the same plane in
    // which the sites were matched to the route.
    double metres = 0;
    for (int i = 0; i + 1 < line.size(); ++i)
        metres += QLineF(line[i], line[i + 1]).length();
    // The stored length is the route's own.
    QVERIFY2(std::fabs(route.value("lengthMetres").toDouble() - metres) <= 1,
             qPrintable(QStringLiteral("stored %1 m, measured %2 m").arg(route.value("lengthMetres").toDouble()).arg(metres)));

    // Comes after the stored length has been checked, so a tour without a length text still has
    // its route measured.
    if (text.isEmpty())
        QSKIP("this tour states no length");
    int decimals = 0;
    const double km = kilometresOf(text, &decimals);
    QVERIFY2(!std::isnan(km), qPrintable("not a length text: " + text));
    // Swedish writes "1,6 km" and English "1.6 km". A whole number has no mark and suits both.
    const QString decimalMark = language == QLatin1String("swedish") ? QStringLiteral(",") : QStringLiteral(".");
    QVERIFY2(decimals == 0 || text.contains(decimalMark), qPrintable("wrong decimal mark: " + text));
    // The worth of the last digit given. "1.6 km" has one decimal, so the unit is 0.1 and the
    // route may measure from 1.55 to 1.65 km; "8 km" has none and allows 7.5 to 8.5 km.
    const double unit = std::pow(10.0, -decimals);
    QVERIFY2(std::fabs(km - metres / 1000) <= unit / 2 + 1e-9,
             qPrintable(QStringLiteral("\"%1\" but the route is %2 m").arg(text).arg(metres, 0, 'f', 0)));
}

void TestContent::placeNamesListEveryPlace()
{
    // The drawn names match the geography's places one for one, so a map drawn from older
    // places fails here rather than passing the overlay check below.
    const QJsonArray labels = readJson(":/assets/map/labels.json").value("labels").toArray();
    const QJsonArray places = m_geography.value("places").toArray();
    // Compared before the loop, which indexes both lists together and relies on names and places
    // being in the same order.
    QCOMPARE(labels.size(), places.size());
    for (int i = 0; i < places.size(); ++i) {
        QCOMPARE(labels[i].toObject().value("name").toString(), places[i].toObject().value("name").toString());
        QCOMPARE(labels[i].toObject().value("kind").toString(), places[i].toObject().value("kind").toString());
        // The four corners are kept as a polygon and not as a rectangle, so a name drawn at a
        // slant fits as well; its middle is that of the surrounding rectangle.
        QPolygonF box;
        for (const QJsonValue &c : labels[i].toObject().value("box").toArray())
            box << QPointF(c.toArray().at(0).toDouble(), c.toArray().at(1).toDouble());
        QCOMPARE(box.size(), 4);
        // Near its place: a name may step aside, not wander off.
        const QPointF place = pixelsOf(QJsonArray{places[i].toObject().value("point")}).first();
        QVERIFY2(QLineF(box.boundingRect().center(), place).length() <= 130,
                 qPrintable(labels[i].toObject().value("name").toString() + " is drawn far from its place"));
    }
}

void TestContent::placeNameKeepsClearOfOverlays_data()
{
    QTest::addColumn<QString>("overlay");
    const QJsonObject overlays = readJson(":/assets/map/overlays.json").value("overlays").toObject();
    // The overlays come from the drawn map's own index, so a new one is tested without any change
    // here.
    for (const QString &name : overlays.keys())
        QTest::newRow(qPrintable(name)) << name;
}

// A name under a tour's line or start marker is hidden whenever that tour is shown: every
// painted pixel of the overlay picture must lie outside every name's letters and halo.
void TestContent::placeNameKeepsClearOfOverlays()
{
    QFETCH(QString, overlay);
    const QJsonObject info = readJson(":/assets/map/overlays.json").value("overlays").toObject().value(overlay).toObject();
    const QImage image(":/" + info.value("file").toString());
    QVERIFY2(!image.isNull(), qPrintable(info.value("file").toString()));
    // The position keys carry the overlay's name: map01 has map01_x and map01_y. They tell where
    // the picture's top left corner lies on the map.
    const QPointF offset(info.value(overlay + "_x").toDouble(), info.value(overlay + "_y").toDouble());
    // The overlay is drawn at several of its pixels a map pixel ("@2x").
    const double ratio = image.devicePixelRatio();
    QStringList hidden;
    for (const QJsonValue &v : readJson(":/assets/map/labels.json").value("labels").toArray()) {
        // The name's box, moved from map pixels into the picture's own. With the overlay at x =
        // 100 and two of its pixels to one of the map, a corner at map x 110 falls on picture
        // pixel 20.
        QPolygonF box;
        for (const QJsonValue &c : v.toObject().value("box").toArray())
            box << (QPointF(c.toArray().at(0).toDouble(), c.toArray().at(1).toDouble()) - offset) * ratio;
        // Rounded outwards so that pixels partly under the box are included, then cut to the
        // picture, because pixel() must not be asked for a point outside it. With no overlap the
        // loops below do not run.
        const QRect r = box.boundingRect().toAlignedRect().intersected(image.rect());
        int covered = 0;
        // bottom() and right() of a QRect are themselves part of it, hence <=. Each pixel is
        // tested at its middle, 0.5 in from its corner, and counts as soon as it is not fully
        // transparent.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0 && box.containsPoint(QPointF(x + 0.5, y + 0.5), Qt::OddEvenFill))
                    ++covered;
        // Names are gathered and not failed one by one, so a single run lists all that have to
        // move.
        if (covered > 0)
            hidden << QStringLiteral("%1 (%2 pixels)").arg(v.toObject().value("name").toString()).arg(covered);
    }
    QVERIFY2(hidden.isEmpty(), qPrintable("under the overlay: " + hidden.join(", ")));
}

void TestContent::placeNamesShowOnTourViews_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < m_content.tours().size(); ++i)
        QTest::newRow(qPrintable(m_content.tours().value(i).toMap().value("tourId").toString())) << i;
}

// What a tour's view shows on the iPhone: the map area is 375 × 598 points below the 20-point
// status bar of a 667-point window; the view is the tour window's longer side across, centred
// on the window's middle in the whole window's height, held inside the picture. Over it lie the
// next-site bar (56 to 96 points below the map's top) and the tour's markers (20 points across).
// A name on that view must be whole on it, and neither under the bar nor under a marker.
void TestContent::placeNamesShowOnTourViews()
{
    QFETCH(int, row);
    const QVariantMap tour = m_content.tours().value(row).toMap();
    const QVariantMap info = tour.value("mapInfo").toMap();
    const QRectF window(num(info["x"]), num(info["y"]), num(info["width"]), num(info["height"]));
    const QJsonObject map = m_geography.value("map").toObject();
    const QSizeF mapSize(map.value("width").toDouble(), map.value("height").toDouble());
    // Screen points to one map pixel: a window 500 wide and 300 high gives 0.75. Screen measures
    // below are divided by it to get map pixels.
    const double scale = 375.0 / std::max(window.width(), window.height());
    // 333.5 is half of the window's 667 points. With the scale at 0.75 and the middle of the
    // tour's window at y = 350, the top is 350 - 444.7 + 26.7 = -68, and the view is 500 by about
    // 797 map pixels.
    QRectF view(window.left(), window.center().y() - 333.5 / scale + 20 / scale, 375 / scale, 598 / scale);
    view.moveLeft(std::clamp(view.left(), 0.0, mapSize.width() - view.width()));
    // Pushes the view back onto the picture without resizing it; the -68 of the example becomes 0.
    // std::clamp needs its upper limit to be no lower than its lower one, so the picture must be
    // at least as large as the view in both directions.
    view.moveTop(std::clamp(view.top(), 0.0, mapSize.height() - view.height()));
    // The bar's 40 points lie across the whole view, and it moves along with the view because it
    // is placed after the clamping.
    const QRectF bar(view.left(), view.top() + 56 / scale, view.width(), 40 / scale);
    QList<QPointF> markers;
    for (const QVariant &id : tour.value("locationIds").toList())
        markers << pixelOf(siteById(id.toString()));

    QStringList faults;
    for (const QJsonValue &v : readJson(":/assets/map/labels.json").value("labels").toArray()) {
        QPolygonF box;
        for (const QJsonValue &c : v.toObject().value("box").toArray())
            box << QPointF(c.toArray().at(0).toDouble(), c.toArray().at(1).toDouble());
        const QRectF r = box.boundingRect();
        // A name wholly off the view is not shown with this tour and cannot be at fault.
        if (!r.intersects(view))
            continue;
        const QString name = v.toObject().value("name").toString();
        // The checks do not exclude each other, so a name that is both cut and covered is reported
        // for each.
        if (!view.contains(r))
            faults << name + " is cut by the view's edge";
        if (r.intersects(bar))
            faults << name + " is under the next-site bar";
        for (const QPointF &m : markers) {
            // The point of the name's rectangle closest to the marker, found by holding the
            // marker's position to the rectangle's sides. For a box from 0 to 100 across and 0 to
            // 20 down, a marker at (110, 10) gives (100, 10), 10 away.
            const QPointF nearest(std::clamp(m.x(), r.left(), r.right()), std::clamp(m.y(), r.top(), r.bottom()));
            // 10 points is half a marker's width, about 13.3 map pixels at a scale of 0.75. One
            // marker is enough to fault a name, so the search stops there.
            if (QLineF(nearest, m).length() < 10 / scale) {
                faults << name + " is under a marker";
                break;
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(", ")));
}

void TestContent::unreadableFileGivesEmptyTables_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("sites");
    // Empty bytes mean that the file is not written at all, see the test below.
    QTest::newRow("missing") << QByteArray() << 0;
    QTest::newRow("not JSON") << QByteArray("{\"sites\": [") << 0;
    // This one parses, so it is the wrong kind of top level that has to be refused.
    QTest::newRow("a list, not an object") << QByteArray("[{\"sites\": []}]") << 0;
    // A table that is there survives the lack of the others.
    QTest::newRow("only sites") << QByteArray("{\"sites\": [{\"locationId\": \"9\"}]}") << 1;
}

void TestContent::unreadableFileGivesEmptyTables()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, sites);
    QTemporaryDir dir;
    const QString path = dir.filePath("content.json");
    // The file object ends with this block, which flushes and closes it before Content opens the
    // same path.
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

// No GUI application is needed: reading images and computing with polygons work without one.
QTEST_GUILESS_MAIN(TestContent)
#include "tst_content.moc"
