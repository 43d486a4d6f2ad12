#include "app/component/AccuracyRing.h"
#include "app/component/MapCentring.h"
#include "app/gps/MapCalibration.h"
#include "app/model/DistanceText.h"
#include "app/model/FixAge.h"
#include "app/model/FixPipeline.h"
#include "app/model/NearestSite.h"
#include "app/model/NextSiteModel.h"
#include "app/model/TourGuide.h"
#include "app/model/proxy/SitesVo.h"
#include "app/model/PersistedDataFile.h"
#include "app/model/TrailTrack.h"
#include "app/model/vo/SiteVo.h"
#include "lib/util/DataStorage.h"
#include "lib/util/GeoLocationFinder.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <random>
#include "app/gps/VincentyInverse.h"
#include <QtTest>

#include <cmath>
#include <memory>

// The trail's parts on their own: the accuracy circle's size, a fix's age, centring, the next
// site and its distance text, and the walked track with its file.
class TestTrailParts : public QObject
{
    Q_OBJECT
private slots:
    void accuracyRadius_data();
    void accuracyRadius();
    void staleAfterThirtySeconds_data();
    void staleAfterThirtySeconds();
    void fixMovesTheScreenOnlyByWholePixels_data();
    void fixMovesTheScreenOnlyByWholePixels();
    void fixesThatCannotBePlaced_data();
    void fixesThatCannotBePlaced();
    void barSaysChangedOnlyWhenWhatItShowsChanges();
    void centringClampsAtTheEdges_data();
    void centringClampsAtTheEdges();
    void nearestSite_data();
    void nearestSite();
    void nearestSiteAgreesWithEveryGeodesic();
    void nextInTheTourOrder_data();
    void nextInTheTourOrder();
    void barOfATourSaysItsPlaceInWords_data();
    void barOfATourSaysItsPlaceInWords();
    void visitTimesAreKeptInDataJson();
    void barDistanceMovesInSteps_data();
    void barDistanceMovesInSteps();
    void distanceText_data();
    void distanceText();
    void trackThinning_data();
    void trackThinning();
    void trackOfAnotherDayStartsAnew();
    void trackFileRoundTrip();
    void trackLinesBreakAtGapsAndStarts_data();
    void trackLinesBreakAtGapsAndStarts();
    void trackFileKeepsItsLines_data();
    void trackFileKeepsItsLines();
    void unusableTrackFileIsIgnored_data();
    void unusableTrackFileIsIgnored();
};

namespace {
// About the park's own: 2 km by 3 km of zone 33 over the map picture's calibrated rectangle.
MapCalibration parkLikeCalibration()
{
    return MapCalibration::forMap(1040, 1644, QPointF(4.86e5, 6.701e6), QPointF(4.90e5, 6.695e6));
}
} // namespace

// The expected radius is the accuracy in metres times the picture's pixels per metre: 120 m at
// 0.25 px/m gives 30 pixels. An accuracy that is NaN, zero, negative or infinite must give 0,
// which accuracyRadius() then expects to hide the circle.
void TestTrailParts::accuracyRadius_data()
{
    QTest::addColumn<double>("pixelsPerMetre");
    QTest::addColumn<double>("metres");
    QTest::addColumn<double>("radius");
    // NaN answers false to metres > 0 and to metres <= 0 alike, so a check for unusable values
    // written the wrong way round would let it through as a radius.
    const double nan = std::nan("");
    // Two map scales: a picture of one pixel per metre, and of one pixel per four metres.
    QTest::newRow("1 px/m, 10 m") << 1.0 << 10.0 << 10.0;
    QTest::newRow("1 px/m, 2.5 m") << 1.0 << 2.5 << 2.5;
    QTest::newRow("0.25 px/m, 10 m") << 0.25 << 10.0 << 2.5;
    QTest::newRow("0.25 px/m, 120 m") << 0.25 << 120.0 << 30.0;
    // Nothing to show: the circle is hidden.
    QTest::newRow("no accuracy") << 1.0 << nan << 0.0;
    QTest::newRow("zero") << 1.0 << 0.0 << 0.0;
    QTest::newRow("negative") << 1.0 << -5.0 << 0.0;
    QTest::newRow("infinite") << 1.0 << double(INFINITY) << 0.0;
}

void TestTrailParts::accuracyRadius()
{
    QFETCH(double, pixelsPerMetre);
    QFETCH(double, metres);
    QFETCH(double, radius);
    // 2000 m by 1000 m of UTM, northing falling downwards, on the matching pixel rectangle.
    const MapCalibration calibration(QPointF(500000, 6700000), QPointF(502000, 6699000),
                                     QRectF(220, 280, 2000 * pixelsPerMetre, 1000 * pixelsPerMetre));
    QCOMPARE(FixPipeline::ringRadius(metres, calibration), radius);
    QCOMPARE(FixPipeline::ringRadius(10, MapCalibration()), 0.0);

    // Placed, the circle is centred on the point with that radius; hidden at 0.
    QQuickItem ring;
    AccuracyRing placer;
    placer.setItem(&ring);
    placer.place(QPointF(100, 50), radius);
    QCOMPARE(ring.isVisible(), radius > 0);
    if (radius > 0) {
        QCOMPARE(ring.width(), 2 * radius);
        QCOMPARE(ring.position() + QPointF(radius, radius), QPointF(100, 50));
    }
}

// The limit itself still counts as fresh: 30000 ms is not stale, 30001 ms is. The age runs from
// the record's timestamp, or from the arrival when that is NaN, which is why the last two rows
// turn on an arrival 29 s or 31 s old.
void TestTrailParts::staleAfterThirtySeconds_data()
{
    QTest::addColumn<double>("timestamp"); // the record's; NaN: the fix had none
    QTest::addColumn<qint64>("arrived");
    QTest::addColumn<qint64>("now");
    QTest::addColumn<bool>("stale");
    // Whole numbers up to 2^53, about 9.0e15, are exact in a double, so the conversion to qint64
    // below loses nothing and a row can differ by a single millisecond.
    const double t = 1'800'000'000'000.0;
    const qint64 at = qint64(t);
    QTest::newRow("just now") << t << at << at << false;
    QTest::newRow("30 s exactly") << t << at << at + 30000 << false;
    QTest::newRow("30.001 s") << t << at << at + 30001 << true;
    QTest::newRow("an hour") << t << at << at + 3600000 << true;
    // The fix's own time counts, not its arrival.
    QTest::newRow("arrived late, old fix") << t - 40000 << at << at << true;
    QTest::newRow("no time, fresh arrival") << std::nan("") << at << at + 29000 << false;
    QTest::newRow("no time, old arrival") << std::nan("") << at << at + 31000 << true;
}

void TestTrailParts::staleAfterThirtySeconds()
{
    QFETCH(double, timestamp);
    QFETCH(qint64, arrived);
    QFETCH(qint64, now);
    QFETCH(bool, stale);
    const QVariantMap record{{GeoLocationFinder::TIMESTAMP, timestamp}};
    QCOMPARE(FixAge::isStale(record, arrived, now), stale);
    // The injected clock is the one the map asks.
    FixAge::setClock([now] { return now; });
    QCOMPARE(FixAge::isStale(record, arrived, FixAge::now()), stale);
    FixAge::setClock({});

    // The map's pipeline judges the fix it took the same way.
    FixPipeline pipeline;
    pipeline.setCalibration(parkLikeCalibration());
    QVERIFY(!pipeline.isStale(now)); // no fix yet
    QGeoPositionInfo fix(QGeoCoordinate(60.42, 14.76), std::isfinite(timestamp)
                         ? QDateTime::fromMSecsSinceEpoch(qint64(timestamp), Qt::UTC) : QDateTime());
    QVERIFY(pipeline.take(fix, arrived, 1.0));
    QCOMPARE(pipeline.isStale(now), stale);
}

void TestTrailParts::fixMovesTheScreenOnlyByWholePixels_data()
{
    QTest::addColumn<QPointF>("step");         // map pixels from the first fix to the second
    QTest::addColumn<double>("pixelsPerMapPixel");
    QTest::addColumn<double>("secondAccuracy"); // the first has 10 m
    QTest::addColumn<bool>("movesAvatar");
    QTest::addColumn<bool>("movesRing");
    QTest::addColumn<bool>("resizesRing"); // drawn with the second fix's radius, not the first's
    // At the whole-park fit on a phone (0.4 × 2 device pixels per map pixel).
    QTest::newRow("still") << QPointF(0, 0) << 0.8 << 10.0 << false << false << false;
    QTest::newRow("under a pixel") << QPointF(1.2, -1.0) << 0.8 << 10.0 << false << false << false;
    QTest::newRow("a pixel across") << QPointF(1.25, 0) << 0.8 << 10.0 << true << true << false;
    QTest::newRow("a pixel down") << QPointF(0, -1.3) << 0.8 << 10.0 << true << true << false;
    // The same step zoomed in is several pixels.
    QTest::newRow("zoomed in") << QPointF(0.3, 0) << 10.0 << 10.0 << true << true << false;
    // The ring alone: a radius a pixel larger, or the accuracy gone.
    QTest::newRow("ring grows") << QPointF(0, 0) << 0.8 << 20.0 << false << true << true;
    QTest::newRow("ring a hair") << QPointF(0, 0) << 0.8 << 10.1 << false << false << false;
    QTest::newRow("ring goes") << QPointF(0, 0) << 0.8 << std::nan("") << false << true << true;
    // Carried along by the avatar, the ring keeps the radius it is drawn with for a hair's change.
    QTest::newRow("moves, ring a hair") << QPointF(1.25, 0) << 0.8 << 10.1 << true << true << false;
    QTest::newRow("moves, ring grows") << QPointF(1.25, 0) << 0.8 << 20.0 << true << true << true;
}

void TestTrailParts::fixMovesTheScreenOnlyByWholePixels()
{
    QFETCH(QPointF, step);
    QFETCH(double, pixelsPerMapPixel);
    QFETCH(double, secondAccuracy);
    QFETCH(bool, movesAvatar);
    QFETCH(bool, movesRing);
    QFETCH(bool, resizesRing);
    FixPipeline pipeline;
    pipeline.setCalibration(parkLikeCalibration());
    const auto first = pipeline.take(60.42, 14.76, 10, 0, pixelsPerMapPixel);
    QVERIFY(first);
    QVERIFY(first->movesAvatar && first->movesRing); // the first always shows
    // A position the step away, found on the map by the pipeline's own mapping.
    const QPointF target = first->mapPoint + step;
    double lat = 60.42, lon = 14.76;
    for (int i = 0; i < 40; ++i) {
        const QPointF here = *pipeline.toMap(lat, lon);
        const QPointF dLat = *pipeline.toMap(lat + 1e-6, lon) - here;
        const QPointF dLon = *pipeline.toMap(lat, lon + 1e-6) - here;
        const QPointF miss = target - here;
        const double det = dLon.x() * dLat.y() - dLat.x() * dLon.y();
        lon += 1e-6 * (miss.x() * dLat.y() - dLat.x() * miss.y()) / det;
        lat += 1e-6 * (dLon.x() * miss.y() - miss.x() * dLon.y()) / det;
    }
    const auto second = pipeline.take(lat, lon, secondAccuracy, 1000, pixelsPerMapPixel);
    QVERIFY(second);
    QVERIFY(std::abs(second->mapPoint.x() - target.x()) < 1e-6 && std::abs(second->mapPoint.y() - target.y()) < 1e-6);
    QCOMPARE(second->movesAvatar, movesAvatar);
    QCOMPARE(second->movesRing, movesRing);
    QCOMPARE(second->shownRadius, resizesRing ? second->ringRadius : first->ringRadius);
    // Where the avatar is drawn: the new point when it moved, else where it was.
    QCOMPARE(second->shownPoint, movesAvatar ? second->mapPoint : first->mapPoint);
    // The visit check and the track always get the fix itself.
    QCOMPARE(pipeline.last()->mapPoint, second->mapPoint);

    // Steps under a pixel never add up unseen: each is measured from where the avatar is drawn.
    if (!movesAvatar || !resizesRing) {
        pipeline.markShown();
        QCOMPARE(pipeline.last()->shownPoint, second->mapPoint);
        QCOMPARE(pipeline.last()->shownRadius, second->ringRadius);
    }
    // Once the avatar is hidden, the next fix shows whatever its distance.
    pipeline.forget();
    const auto again = pipeline.take(lat, lon, secondAccuracy, 2000, pixelsPerMapPixel);
    QVERIFY(again->movesAvatar);
    QCOMPARE(again->movesRing, true);
}

void TestTrailParts::fixesThatCannotBePlaced_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("accuracy");
    QTest::addColumn<bool>("placed");
    QTest::addColumn<bool>("coarse");
    QTest::newRow("good") << 60.42 << 14.76 << 8.0 << true << false;
    QTest::newRow("no accuracy") << 60.42 << 14.76 << std::nan("") << true << false;
    QTest::newRow("50 m") << 60.42 << 14.76 << 50.0 << true << false;
    QTest::newRow("50.5 m") << 60.42 << 14.76 << 50.5 << true << true;
    QTest::newRow("NaN latitude") << std::nan("") << 14.76 << 8.0 << false << false;
    QTest::newRow("NaN longitude") << 60.42 << std::nan("") << 8.0 << false << false;
    QTest::newRow("beyond the pole") << 91.0 << 14.76 << 8.0 << false << false;
}

void TestTrailParts::fixesThatCannotBePlaced()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(double, accuracy);
    QFETCH(bool, placed);
    QFETCH(bool, coarse);
    FixPipeline pipeline;
    pipeline.setCalibration(parkLikeCalibration());
    QGeoPositionInfo update(QGeoCoordinate(latitude, longitude), QDateTime::fromMSecsSinceEpoch(5000, Qt::UTC));
    if (std::isfinite(accuracy))
        update.setAttribute(QGeoPositionInfo::HorizontalAccuracy, accuracy);
    const auto fix = pipeline.take(update, 9000, 1.0);
    QCOMPARE(bool(fix), placed);
    // Nothing is remembered of a fix that could not be placed.
    QCOMPARE(pipeline.hasFix(), placed);
    if (!placed)
        return;
    QCOMPARE(fix->coarse, coarse);
    QCOMPARE(fix->timeMs, qint64(5000)); // the fix's own time, not its arrival
    QCOMPARE(fix->ringRadius > 0, std::isfinite(accuracy));
    // Without a calibration nothing can be placed at all.
    FixPipeline uncalibrated;
    QVERIFY(!uncalibrated.take(update, 9000, 1.0));
}

void TestTrailParts::barSaysChangedOnlyWhenWhatItShowsChanges()
{
    // Two sites 1 km apart on a meridian; the visitor walks north between them.
    SiteVo south, north;
    south.setHeading(QStringLiteral("South"));
    south.setLattitudeLeft(60.40);
    south.setLongitudeTop(14.76);
    north.setHeading(QStringLiteral("North"));
    north.setLattitudeLeft(60.409);
    north.setLongitudeTop(14.76);
    NextSiteModel bar;
    NextSiteModel::Texts texts;
    texts.locale = QLocale(QStringLiteral("en_GB"));
    texts.allVisited = QStringLiteral("All visited");
    texts.spoken = QStringLiteral("Next: %1, %2, %3");
    texts.metres = QStringLiteral("%1 metres");
    texts.kilometres = QStringLiteral("%1 kilometres");
    texts.directions = QStringList(8, QStringLiteral("d"));
    bar.setTexts(texts);
    bar.setCandidates({&south, &north});
    QSignalSpy changed(&bar, &NextSiteModel::changed);
    QSignalSpy line(&bar, &NextSiteModel::textChanged);
    QSignalSpy turned(&bar, &NextSiteModel::bearingChanged);

    bar.update(60.4010, 14.7601);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(line.size(), 1);
    QCOMPARE(turned.size(), 1);
    const QString first = bar.text();
    // A few centimetres on: the same texts, the arrow turns by far less than half a degree.
    bar.update(60.4010002, 14.7601);
    bar.update(60.4010001, 14.7601001);
    QCOMPARE(bar.text(), first);
    QCOMPARE(changed.size() + line.size() + turned.size(), 3);
    // Two metres on (111 m to 113 m from the south site) and a metre sideways (under a degree):
    // the bar reads "110 m" still and draws nothing again; only the spoken words say 114 metres.
    QSignalSpy spoken(&bar, &NextSiteModel::spokenTextChanged);
    bar.update(60.40102, 14.76012);
    QCOMPARE(bar.text(), first);
    QCOMPARE(changed.size() + line.size() + turned.size(), 3);
    QCOMPARE(spoken.size(), 1);
    QVERIFY2(bar.spokenText().contains(QLatin1String("114 metres")), qPrintable(bar.spokenText()));
    // Metres on, the distance reads differently: the line, once for that fix, and nothing else.
    bar.update(60.4011, 14.7601);
    QVERIFY(bar.text() != first);
    QCOMPARE(line.size(), 2);
    QCOMPARE(changed.size(), 1);
    // Past the middle the other site is the nearer: the site named changes.
    bar.update(60.406, 14.7601);
    QCOMPARE(bar.siteName(), QStringLiteral("North"));
    QCOMPARE(changed.size(), 2);
    // Beside the site, a step sideways turns the arrow a great deal.
    bar.update(60.40005, 14.76001);
    const int turnsBefore = int(turned.size());
    bar.update(60.40005, 14.75999);
    QCOMPARE(int(turned.size()), turnsBefore + 1);
    // Hidden, then shown again: the bar announces itself even at the same place.
    bar.forget();
    const int before = int(changed.size());
    bar.forget();
    QCOMPARE(int(changed.size()), before); // nothing more to hide
    bar.update(60.40005, 14.75999);
    QCOMPARE(int(changed.size()), before + 1);
    QVERIFY(bar.shown());
}

// The wanted scroll is point × scale less half the viewport, held between 0 and map × scale less
// the viewport. In the middle at 2x that is 1000 − 200 = 800 and 2000 − 300 = 1700; at the bottom
// right at 1x, 795 and 1695 are cut to the limits 600 and 1400.
void TestTrailParts::centringClampsAtTheEdges_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSizeF>("viewport");
    QTest::addColumn<QPointF>("scroll");
    const QSizeF view(400, 600);
    // A 1000 × 2000 map.
    QTest::newRow("middle") << QPointF(500, 1000) << 1.0 << view << QPointF(300, 700);
    QTest::newRow("middle at 2x") << QPointF(500, 1000) << 2.0 << view << QPointF(800, 1700);
    QTest::newRow("top-left corner") << QPointF(10, 10) << 1.0 << view << QPointF(0, 0);
    QTest::newRow("bottom-right corner") << QPointF(995, 1995) << 1.0 << view << QPointF(600, 1400);
    QTest::newRow("bottom-right at 2x") << QPointF(995, 1995) << 2.0 << view << QPointF(1600, 3400);
    // The axes are clamped apart: x comes to 50 − 200 = −150 and becomes 0, while y keeps its
    // centred 700.
    QTest::newRow("left edge only") << QPointF(50, 1000) << 1.0 << view << QPointF(0, 700);
    // A map smaller than the viewport stays at its top-left.
    QTest::newRow("map smaller than the view") << QPointF(500, 1000) << 0.1 << view << QPointF(0, 0);
    QTest::newRow("outside the map") << QPointF(-500, 5000) << 1.0 << view << QPointF(0, 1400);
}

void TestTrailParts::centringClampsAtTheEdges()
{
    QFETCH(QPointF, point);
    QFETCH(double, scale);
    QFETCH(QSizeF, viewport);
    QFETCH(QPointF, scroll);
    // The map's size is given unscaled, so the upper limits have to be worked out after scaling.
    // At 0.1 the map is 100 by 200 and the limits are −300 and −400; there the lower limit, 0,
    // must win.
    QCOMPARE(MapCentring::scrollFor(point, scale, viewport, QSizeF(1000, 2000)), scroll);
}

namespace {
// Makes a site for the search tests; latitude goes into setLattitudeLeft and longitude into
// setLongitudeTop. The caller owns the site and has to keep it for as long as a raw pointer to it
// is in use.
std::unique_ptr<SiteVo> siteAt(double latitude, double longitude, bool visited = false)
{
    auto site = std::make_unique<SiteVo>();
    site->setLattitudeLeft(latitude);
    site->setLongitudeTop(longitude);
    site->setVisited(visited);
    return site;
}
} // namespace

// The expected index counts in the full list, so sites passed over as visited or without a
// position still take up a number; −1 means no choice. In several rows the nearest site stands
// last, so taking the first usable one would not pass.
void TestTrailParts::nearestSite_data()
{
    QTest::addColumn<QList<QPointF>>("sites"); // (latitude, longitude)
    QTest::addColumn<QList<bool>>("visited");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("metres");
    QTest::addColumn<double>("bearing");
    // From (60, 15): 0.001° of latitude is M·Δφ = 111.4123 m (M at 60.0005°), 0.001° of
    // longitude N·cos φ·Δλ = 55.8000 m; the geodesic east leaves at 90 − Δλ·sin φ / 2.
    const QPointF north(60.001, 15), east(60, 15.001), south(59.999, 15), west(60, 14.999);
    QTest::newRow("north nearer than two norths") << QList<QPointF>{QPointF(60.002, 15), north} << QList<bool>{false, false} << 1 << 111.4123 << 0.0;
    // sin 60° is 0.86603, so the bearing is 90 − 0.001 × 0.86603 / 2 = 89.99957. Going west it is
    // the mirror image, 270.00043.
    QTest::newRow("east nearer than north") << QList<QPointF>{north, east} << QList<bool>{false, false} << 1 << 55.8000 << 89.99957;
    QTest::newRow("visited east passed over") << QList<QPointF>{north, east} << QList<bool>{false, true} << 0 << 111.4123 << 0.0;
    QTest::newRow("south") << QList<QPointF>{south} << QList<bool>{false} << 0 << 111.4124 << 180.0;
    QTest::newRow("west") << QList<QPointF>{QPointF(60.01, 15), west} << QList<bool>{false, false} << 1 << 55.8000 << 270.00043;
    // East and west lie equally far: the first in list order wins.
    QTest::newRow("tie east first") << QList<QPointF>{east, west} << QList<bool>{false, false} << 0 << 55.8000 << 89.99957;
    QTest::newRow("tie west first") << QList<QPointF>{west, east} << QList<bool>{false, false} << 0 << 55.8000 << 270.00043;
    // At distance 0 there is no direction, yet the bearing must come out as 0: NaN would fail the
    // tolerance check in nearestSite().
    QTest::newRow("standing on it") << QList<QPointF>{QPointF(60, 15)} << QList<bool>{false} << 0 << 0.0 << 0.0;
    QTest::newRow("all visited") << QList<QPointF>{north, east} << QList<bool>{true, true} << -1 << 0.0 << 0.0;
    // The NaN latitude must neither win nor spoil the comparisons after it; the site at index 1
    // still has to be found.
    QTest::newRow("no position") << QList<QPointF>{QPointF(std::nan(""), 15), east} << QList<bool>{false, false} << 1 << 55.8000 << 89.99957;
    QTest::newRow("none") << QList<QPointF>{} << QList<bool>{} << -1 << 0.0 << 0.0;
}

void TestTrailParts::nearestSite()
{
    QFETCH(QList<QPointF>, sites);
    QFETCH(QList<bool>, visited);
    QFETCH(int, index);
    QFETCH(double, metres);
    QFETCH(double, bearing);
    // The vector owns the sites while the list holds bare pointers to them. They live on the heap,
    // so the pointers stay valid when the vector grows and moves its unique_ptrs.
    std::vector<std::unique_ptr<SiteVo>> owned;
    QList<SiteVo *> list;
    for (int i = 0; i < sites.size(); ++i) {
        owned.push_back(siteAt(sites[i].x(), sites[i].y(), visited[i]));
        list.append(owned.back().get());
    }
    const NearestSite::Choice choice = NearestSite::find(60, 15, list);
    QCOMPARE(choice.index, index);
    // With nothing chosen, distance and bearing have no meaning; the zeros in those rows are
    // fillers and are not compared.
    if (index < 0)
        return;
    QVERIFY2(std::abs(choice.metres - metres) < 0.001, qPrintable(QString::number(choice.metres, 'f', 5)));
    // The tolerance of 0.00002° is far below the 0.00043° by which the geodesic east departs from
    // 90°, so a flat-map bearing of exactly 90 would fail here.
    QVERIFY2(std::abs(choice.bearing - bearing) < 0.00002, qPrintable(QString::number(choice.bearing, 'f', 6)));
}

// The search works out the geodesic distance only for the sites a rough distance cannot rule
// out; over the park's own sites and positions all around them, it picks what measuring every
// site would pick.
void TestTrailParts::nearestSiteAgreesWithEveryGeodesic()
{
    // A fixed seed repeats the same run with a given standard library. The C++ standard fixes the
    // engine's numbers but not those of the distributions, so the sites may differ between
    // libraries.
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> lat(60.38, 60.45);
    std::uniform_real_distribution<double> lon(14.70, 14.85);
    std::vector<std::unique_ptr<SiteVo>> owned;
    QList<SiteVo *> list;
    for (int i = 0; i < 40; ++i) {
        // i % 7 == 3 marks six of the 40 sites as visited: 3, 10, 17, 24, 31 and 38. The compiler
        // may draw latitude and longitude in either order; both stay in their own range, and the
        // two searches below see the same list.
        owned.push_back(siteAt(lat(rng), lon(rng), i % 7 == 3));
        list.append(owned.back().get());
    }
    // Two sites at the same place: the earlier must win.
    owned.push_back(siteAt(list[5]->lattitudeLeft(), list[5]->longitudeTop(), false));
    list.append(owned.back().get());
    for (int n = 0; n < 3000; ++n) {
        const double a = lat(rng), b = lon(rng);
        int index = -1;
        double metres = 0;
        for (int i = 0; i < list.size(); ++i) {
            if (list[i]->visited())
                continue;
            const GeodesicDistance d = VincentyInverse::solve(a, b, list[i]->lattitudeLeft(), list[i]->longitudeTop());
            // Strictly less keeps the earlier site on equal distances, so index 40 cannot replace
            // index 5. The first unvisited site is taken whatever its distance, since metres holds
            // no measurement yet.
            if (index < 0 || d.distance < metres) {
                index = i;
                metres = d.distance;
            }
        }
        const NearestSite::Choice choice = NearestSite::find(a, b, list);
        QCOMPARE(choice.index, index);
        // QCOMPARE lets doubles differ by about one part in 10^12, so the choice must carry the
        // geodesic distance itself and not the rough one used for ruling sites out.
        QCOMPARE(choice.metres, metres);
    }
}

void TestTrailParts::nextInTheTourOrder_data()
{
    // Five sites of a tour, in the tour's order, strung north from (60, 15) 111 m apart; each
    // visit: -1 not visited, 0 visited before times were kept, else the visit's time.
    QTest::addColumn<QList<qint64>>("visits");
    QTest::addColumn<double>("latitude"); // where the visitor stands
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("last");
    QTest::newRow("none visited: the nearest") << QList<qint64>{-1, -1, -1, -1, -1} << 60.0021 << 2 << -1;
    QTest::newRow("none visited, beside the last") << QList<qint64>{-1, -1, -1, -1, -1} << 60.0042 << 4 << -1;
    QTest::newRow("the first visited") << QList<qint64>{5, -1, -1, -1, -1} << 60.0 << 1 << 0;
    // Standing beside the fifth after the first two: the third is still next.
    QTest::newRow("in order, the nearest passed by") << QList<qint64>{5, 6, -1, -1, -1} << 60.0042 << 2 << 1;
    QTest::newRow("started in the middle") << QList<qint64>{-1, -1, 5, -1, -1} << 60.002 << 3 << 2;
    QTest::newRow("going round from the end") << QList<qint64>{-1, -1, 6, 7, 8} << 60.004 << 0 << 4;
    QTest::newRow("round past visited ones") << QList<qint64>{5, -1, -1, 7, 9} << 60.004 << 1 << 4;
    QTest::newRow("the latest visit, not the latest in order") << QList<qint64>{-1, 9, -1, 4, -1} << 60.0 << 2 << 1;
    QTest::newRow("visits without times: the last in order") << QList<qint64>{0, 0, -1, -1, -1} << 60.004 << 2 << 1;
    QTest::newRow("a timed visit beats untimed ones") << QList<qint64>{0, -1, 3, 0, -1} << 60.0 << 4 << 2;
    QTest::newRow("one left, before the latest") << QList<qint64>{-1, 2, 3, 4, 5} << 60.004 << 0 << 4;
    QTest::newRow("all visited") << QList<qint64>{1, 2, 3, 4, 5} << 60.0 << -1 << 4;
}

void TestTrailParts::nextInTheTourOrder()
{
    QFETCH(QList<qint64>, visits);
    QFETCH(double, latitude);
    QFETCH(int, next);
    QFETCH(int, last);
    std::vector<std::unique_ptr<SiteVo>> owned;
    QList<SiteVo *> tour;
    for (int i = 0; i < visits.size(); ++i) {
        owned.push_back(siteAt(60 + i * 0.001, 15, visits[i] >= 0));
        owned.back()->setVisitedAt(std::max<qint64>(visits[i], 0));
        tour.append(owned.back().get());
    }
    QCOMPARE(TourGuide::lastVisited(tour), last);
    QCOMPARE(TourGuide::next(tour, latitude, 15), next);

    // The bar says the same, with the site's place in the tour; the plain map the nearest.
    NextSiteModel bar;
    NextSiteModel::Texts texts;
    texts.locale = QLocale(QLocale::English);
    texts.stop = QStringLiteral("%1 of %2");
    texts.allVisited = QStringLiteral("All sites visited");
    bar.setTexts(texts);
    bar.setCandidates(tour, tour);
    bar.update(latitude, 15);
    QCOMPARE(bar.site(), next < 0 ? nullptr : tour.at(next));
    QCOMPARE(bar.progressText(), next < 0 ? QString() : QStringLiteral("%1 of 5").arg(next + 1));
    QCOMPARE(bar.allVisited(), next < 0);
    if (next >= 0)
        QCOMPARE(bar.metres(), VincentyInverse::solve(latitude, 15, tour.at(next)->lattitudeLeft(), 15).distance);
    bar.setCandidates(tour);
    const int nearest = NearestSite::find(latitude, 15, tour).index;
    QCOMPARE(bar.site(), nearest < 0 ? nullptr : tour.at(nearest));
    QVERIFY(bar.progressText().isEmpty());
}

void TestTrailParts::barOfATourSaysItsPlaceInWords_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<double>("latitude"); // the site; the visitor stands at (60, 15)
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QString>("spoken");
    const QString enStop = QStringLiteral(", stop 1 of 1");
    QTest::newRow("north, metres") << "english" << 60.00314 << 15.0 << "Next site: Korphällen, 350 metres, north" + enStop;
    QTest::newRow("south-west") << "english" << 59.998 << 14.996 << "Next site: Korphällen, 315 metres, south-west" + enStop;
    QTest::newRow("one metre east") << "english" << 60.0 << 15.000018 << "Next site: Korphällen, 1 metre, east" + enStop;
    QTest::newRow("kilometres, north-west") << "english" << 60.008 << 14.98 << "Next site: Korphällen, 1.4 kilometres, north-west" + enStop;
    QTest::newRow("Swedish, sydväst") << "swedish" << 59.998 << 14.996 << QStringLiteral("Nästa plats: Korphällen, 315 meter, sydväst, plats 1 av 1");
    QTest::newRow("Swedish, kilometer") << "swedish" << 60.008 << 14.98 << QStringLiteral("Nästa plats: Korphällen, 1,4 kilometer, nordväst, plats 1 av 1");
    QTest::newRow("Swedish, söder") << "swedish" << 59.99 << 15.0 << QStringLiteral("Nästa plats: Korphällen, 1,1 kilometer, söder, plats 1 av 1");
}

void TestTrailParts::barOfATourSaysItsPlaceInWords()
{
    QFETCH(QString, language);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QString, spoken);
    // The texts as the language table has them.
    QFile file(QStringLiteral(":/assets/language/%1.json").arg(language));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object();
    auto t = [&table](const char *key) { return table.value(QLatin1String(key)).toString(); };
    NextSiteModel::Texts texts;
    texts.locale = DistanceText::localeNamed(t("numberLocale"));
    texts.allVisited = t("allSitesVisitedLabel");
    texts.stop = t("tourStopLabel");
    texts.stopSpoken = t("tourStopSpoken");
    texts.spoken = t("nextSiteSpoken");
    texts.metre = t("oneMetreSpoken");
    texts.metres = t("metresSpoken");
    texts.kilometres = t("kilometresSpoken");
    for (const char *key : {"directionNorth", "directionNorthEast", "directionEast", "directionSouthEast",
                            "directionSouth", "directionSouthWest", "directionWest", "directionNorthWest"})
        texts.directions.append(t(key));
    QVERIFY(!texts.directions.contains(QString()));
    std::unique_ptr<SiteVo> site = siteAt(latitude, longitude, false);
    site->setHeading(QStringLiteral("Korphällen"));
    NextSiteModel bar;
    bar.setTexts(texts);
    bar.setCandidates({site.get()}, {site.get()});
    bar.update(60, 15);
    QCOMPARE(bar.spokenText(), spoken);
    // Once visited, it says so.
    site->setVisited(true);
    bar.refresh();
    QCOMPARE(bar.spokenText(), t("allSitesVisitedLabel"));
}

void TestTrailParts::visitTimesAreKeptInDataJson()
{
    SiteVo *a = new SiteVo;
    a->setLocationId(QStringLiteral("1"));
    SiteVo *b = new SiteVo;
    b->setLocationId(QStringLiteral("2"));
    SitesVo sites({a, b});
    a->setVisited(true);
    a->setVisitedAt(1780000000123);
    const QJsonArray entries = sites.siteEntries();
    QCOMPARE(entries.at(0).toObject().value("visitedAt").toDouble(), 1780000000123.0);
    // A site never visited, or visited before times were kept, writes no time.
    QVERIFY(!entries.at(1).toObject().contains("visitedAt"));
    a->setVisited(false);
    a->setVisitedAt(0);
    sites.setVisited(entries);
    QVERIFY(a->visited());
    QCOMPARE(a->visitedAt(), 1780000000123);
    // An older file (no time) and times that are no times load as unknown.
    for (const QJsonValue &time : {QJsonValue(), QJsonValue("soon"), QJsonValue(-5), QJsonValue(1.5), QJsonValue(1e300)}) {
        QJsonObject entry{{"locationId", "2"}, {"visited", true}, {"completed", false}};
        if (!time.isUndefined() && !time.isNull())
            entry.insert("visitedAt", time);
        sites.setVisited(QJsonArray{entry});
        QVERIFY(b->visited());
        QCOMPARE(b->visitedAt(), 0);
    }
}

// The unit follows the rounded metres: 999.4 gives 999 and stays in metres. From a kilometre on
// there is one decimal, so 1260 m reads 1.3 and 12345 m reads 12.3; the locale decides between
// point and comma.
void TestTrailParts::distanceText_data()
{
    QTest::addColumn<double>("metres");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("swedish");
    QTest::newRow("zero") << 0.0 << "0 m" << "0 m";
    QTest::newRow("350 m") << 350.0 << "350 m" << "350 m";
    QTest::newRow("rounded down") << 349.4 << "349 m" << "349 m";
    QTest::newRow("just under a kilometre") << 999.4 << "999 m" << "999 m";
    // Rounded to 1000 m it is a kilometre, never "1000 m".
    QTest::newRow("rounds to a kilometre") << 999.6 << "1.0 km" << "1,0 km";
    QTest::newRow("1.2 km") << 1200.0 << "1.2 km" << "1,2 km";
    QTest::newRow("1.26 km") << 1260.0 << "1.3 km" << "1,3 km";
    QTest::newRow("12.3 km") << 12345.0 << "12.3 km" << "12,3 km";
    QTest::newRow("negative") << -1.0 << "" << "";
    QTest::newRow("NaN") << std::nan("") << "" << "";
}

void TestTrailParts::barDistanceMovesInSteps_data()
{
    QTest::addColumn<double>("metres");
    QTest::addColumn<QString>("shown");
    QTest::newRow("beside the site") << 4.9 << "0 m";
    QTest::newRow("5 m") << 5.0 << "10 m";
    QTest::newRow("44 m") << 44.0 << "40 m";
    QTest::newRow("97 m") << 97.0 << "100 m";
    QTest::newRow("344 m") << 344.0 << "340 m";
    QTest::newRow("345 m") << 345.0 << "350 m";
    QTest::newRow("994 m") << 994.0 << "990 m";
    // Never "1000 m", nor "995 m" beside a "1.0 km" a step later.
    QTest::newRow("995 m reads as a kilometre") << 995.0 << "1.0 km";
    QTest::newRow("1234 m") << 1234.0 << "1.2 km";
    QTest::newRow("NaN") << std::nan("") << "";
}

void TestTrailParts::barDistanceMovesInSteps()
{
    QFETCH(double, metres);
    QFETCH(QString, shown);
    QCOMPARE(DistanceText::format(DistanceText::stepped(metres), QLocale(QStringLiteral("en_GB"))), shown);
}

void TestTrailParts::distanceText()
{
    QFETCH(double, metres);
    QFETCH(QString, english);
    QFETCH(QString, swedish);
    // The locales as the language tables name them.
    QCOMPARE(DistanceText::format(metres, DistanceText::localeNamed(QStringLiteral("en_GB"))), english);
    QCOMPARE(DistanceText::format(metres, DistanceText::localeNamed(QStringLiteral("sv_SE"))), swedish);
    // A table that names none reads as Swedish, whatever the system's own locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // American English writes a decimal point, so if the empty name fell back on the default
    // locale set above, 1200 m would read "1.2 km" instead of "1,2 km".
    QCOMPARE(DistanceText::format(metres, DistanceText::localeNamed(QString())), swedish);
    // The default locale holds for the whole process and would otherwise carry over into later
    // tests.
    QLocale::setDefault(QLocale::system());
}

// In the creeping row the points 2.2 m and 4.5 m away are dropped and the one at 6.7 m is kept as
// index 3. The two after it lie 2.2 m and 4.5 m from that new kept point, so they are dropped
// again.
void TestTrailParts::trackThinning_data()
{
    QTest::addColumn<QList<QPointF>>("walk"); // (latitude, longitude) in turn
    QTest::addColumn<QList<int>>("kept");     // indices into the walk
    // 0.00001° of latitude is 1.114 m at 60°: 5 m is 0.0000449°.
    QTest::newRow("first always") << QList<QPointF>{QPointF(60, 15)} << QList<int>{0};
    QTest::newRow("standing still") << QList<QPointF>{QPointF(60, 15), QPointF(60, 15), QPointF(60, 15)} << QList<int>{0};
    // With 111412 m to the degree, 0.000044° is 4.90 m and 0.0000458° is 5.10 m, one on either
    // side of the limit.
    QTest::newRow("4.9 m then 5.1 m from the kept one")
        << QList<QPointF>{QPointF(60, 15), QPointF(60.000044, 15), QPointF(60.0000458, 15)} << QList<int>{0, 2};
    // Small steps add up from the last kept point, not the last seen one.
    QTest::newRow("creeping") << QList<QPointF>{QPointF(60, 15), QPointF(60.00002, 15), QPointF(60.00004, 15),
                                                QPointF(60.00006, 15), QPointF(60.00008, 15), QPointF(60.0001, 15)}
                              << QList<int>{0, 3};
    // A refused position does not become the point that later ones are measured from: index 1 is
    // kept as the first, and index 3 lies 55.8 m from it.
    QTest::newRow("bad positions dropped")
        << QList<QPointF>{QPointF(std::nan(""), 15), QPointF(60, 15), QPointF(91, 15), QPointF(60, 15.001)} << QList<int>{1, 3};
}

void TestTrailParts::trackThinning()
{
    QFETCH(QList<QPointF>, walk);
    QFETCH(QList<int>, kept);
    const QDate today(2026, 6, 1);
    TrailTrack track;
    for (const QPointF &p : walk)
        track.add(p.x(), p.y(), today, 0);
    QCOMPARE(track.size(), kept.size());
    for (int i = 0; i < kept.size(); ++i) {
        QCOMPARE(track.points()[size_t(i)].latitude, walk[kept[i]].x());
        QCOMPARE(track.points()[size_t(i)].longitude, walk[kept[i]].y());
    }
}

void TestTrailParts::trackOfAnotherDayStartsAnew()
{
    TrailTrack track;
    QVERIFY(track.add(60, 15, QDate(2026, 6, 1), 0));
    QVERIFY(track.add(60.001, 15, QDate(2026, 6, 1), 0));
    // Past midnight the same spot is the first point of a new day's walk.
    QVERIFY(track.add(60.001, 15, QDate(2026, 6, 2), 0));
    QCOMPARE(track.size(), 1);
    QCOMPARE(track.date(), QDate(2026, 6, 2));
}

void TestTrailParts::trackFileRoundTrip()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(TrailTrack::FILE_NAME);
    const QDate today(2026, 6, 1);
    TrailTrack track;
    // Numbers whose shortest texts must read back exactly.
    for (int i = 0; i < 50; ++i)
        track.add(60.4139847 + i * 0.0001 / 3.0, 14.7663367 - i * 0.00007, today, 0);
    QCOMPARE(track.size(), 50);
    QVERIFY(track.save(file));
    const TrailTrack back = TrailTrack::load(file, today);
    QCOMPARE(back.date(), today);
    QCOMPARE(back.size(), track.size());
    for (size_t i = 0; i < track.points().size(); ++i) {
        QCOMPARE(back.points()[i].latitude, track.points()[i].latitude);
        QCOMPARE(back.points()[i].longitude, track.points()[i].longitude);
    }
    // The first start of the next day finds no track.
    QCOMPARE(TrailTrack::load(file, today.addDays(1)).size(), 0);
    QCOMPARE(TrailTrack::load(file, today.addDays(1)).date(), today.addDays(1));
    // An empty track round-trips too.
    TrailTrack empty;
    empty.clear(today);
    QVERIFY(empty.save(file));
    QCOMPARE(TrailTrack::load(file, today).size(), 0);
}

void TestTrailParts::trackLinesBreakAtGapsAndStarts_data()
{
    // Each fix 20 m north of the one before, at the given minute; "restart" marks a new start
    // of the app before that fix.
    QTest::addColumn<QList<double>>("minutes");
    QTest::addColumn<QList<int>>("restartBefore");
    QTest::addColumn<QList<int>>("breaks");
    QTest::newRow("a steady walk") << QList<double>{0, 1, 2, 3} << QList<int>{} << QList<int>{};
    QTest::newRow("ten minutes apart: one line") << QList<double>{0, 10, 20} << QList<int>{} << QList<int>{};
    QTest::newRow("a gap just over ten minutes") << QList<double>{0, 1, 11.02, 12} << QList<int>{} << QList<int>{2};
    QTest::newRow("two gaps") << QList<double>{0, 30, 31, 60} << QList<int>{} << QList<int>{1, 3};
    QTest::newRow("a clock that jumps back") << QList<double>{60, 61, 40, 41} << QList<int>{} << QList<int>{2};
    QTest::newRow("a new start") << QList<double>{0, 1, 2, 3} << QList<int>{2} << QList<int>{2};
    QTest::newRow("a new start before the first point") << QList<double>{0, 1} << QList<int>{0} << QList<int>{};
}

void TestTrailParts::trackLinesBreakAtGapsAndStarts()
{
    QFETCH(QList<double>, minutes);
    QFETCH(QList<int>, restartBefore);
    QFETCH(QList<int>, breaks);
    const QDate today(2026, 6, 1);
    TrailTrack track;
    for (int i = 0; i < minutes.size(); ++i) {
        if (restartBefore.contains(i))
            track.startNewLine();
        QVERIFY(track.add(60 + i * 0.00018, 15, today, qint64(minutes[i] * 60000)));
        QCOMPARE(track.lastBeganLine(), breaks.contains(i));
    }
    QCOMPARE(QList<int>(track.breaks().begin(), track.breaks().end()), breaks);
}

void TestTrailParts::trackFileKeepsItsLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("points");
    QTest::addColumn<QList<int>>("breaks");
    const QByteArray three = R"([[60,15],[60.001,15],[60.002,15]])";
    QTest::newRow("a file written before lines were kept") << R"({"date":"2026-06-01","points":)" + three + "}" << 3 << QList<int>{};
    QTest::newRow("no breaks") << R"({"date":"2026-06-01","points":)" + three + R"(,"breaks":[]})" << 3 << QList<int>{};
    QTest::newRow("a break") << R"({"date":"2026-06-01","points":)" + three + R"(,"breaks":[2]})" << 3 << QList<int>{2};
    // A break that could not have been written: the file is not ours.
    QTest::newRow("at the first point") << R"({"date":"2026-06-01","points":)" + three + R"(,"breaks":[0]})" << 0 << QList<int>{};
    QTest::newRow("past the points") << R"({"date":"2026-06-01","points":)" + three + R"(,"breaks":[3]})" << 0 << QList<int>{};
    QTest::newRow("out of order") << R"({"date":"2026-06-01","points":)" + three + R"(,"breaks":[2,1]})" << 0 << QList<int>{};
    QTest::newRow("a fraction") << R"({"date":"2026-06-01","points":)" + three + R"(,"breaks":[1.5]})" << 0 << QList<int>{};
    QTest::newRow("a text") << R"({"date":"2026-06-01","points":)" + three + R"(,"breaks":["1"]})" << 0 << QList<int>{};
}

void TestTrailParts::trackFileKeepsItsLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, points);
    QFETCH(QList<int>, breaks);
    const std::optional<TrailTrack> track = TrailTrack::fromJson(bytes);
    QCOMPARE(track.has_value(), points > 0);
    if (!track)
        return;
    QCOMPARE(track->size(), points);
    QCOMPARE(QList<int>(track->breaks().begin(), track->breaks().end()), breaks);
    // Written and read again, the lines are the same.
    const std::optional<TrailTrack> again = TrailTrack::fromJson(track->toJson());
    QVERIFY(again);
    QCOMPARE(again->breaks(), track->breaks());
}

void TestTrailParts::unusableTrackFileIsIgnored_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("kind"); // "file", "link", "directory", "oversized"
    const QByteArray good = R"({"date":"2026-06-01","points":[[60,15],[60.001,15]]})";
    QTest::newRow("torn") << good.left(good.size() - 9) << "file";
    QTest::newRow("empty") << QByteArray() << "file";
    QTest::newRow("not an object") << QByteArray("[[60,15]]") << "file";
    QTest::newRow("no date") << QByteArray(R"({"points":[[60,15]]})") << "file";
    QTest::newRow("bad date") << QByteArray(R"({"date":"2026-13-01","points":[[60,15]]})") << "file";
    QTest::newRow("points not a list") << QByteArray(R"({"date":"2026-06-01","points":{}})") << "file";
    QTest::newRow("a point of one number") << QByteArray(R"({"date":"2026-06-01","points":[[60]]})") << "file";
    QTest::newRow("a point of texts") << QByteArray(R"({"date":"2026-06-01","points":[["60","15"]]})") << "file";
    QTest::newRow("latitude out of range") << QByteArray(R"({"date":"2026-06-01","points":[[95,15]]})") << "file";
    QTest::newRow("breaks not a list") << QByteArray(R"({"date":"2026-06-01","points":[[60,15],[60.001,15]],"breaks":1})") << "file";
    QTest::newRow("a link to a good file") << good << "link";
    QTest::newRow("a directory") << QByteArray() << "directory";
    QTest::newRow("oversized") << good << "oversized";
}

void TestTrailParts::unusableTrackFileIsIgnored()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, kind);
    QTemporaryDir root;
    DataStorage::configure(QStringLiteral("Android 13"), QStringLiteral("Android 13"), root.path());
    DataStorage::init();
    const QString file = TrailTrack::path();
    QVERIFY(!file.isEmpty());
    const QByteArray state = R"({"language":"english","sites":[]})";
    QVERIFY(DataStorage::writeData(PersistedDataFile::path(), state));
    if (kind == QLatin1String("file")) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    } else if (kind == QLatin1String("link")) {
        const QString target = root.filePath(QStringLiteral("elsewhere.json"));
        QFile out(target);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        QVERIFY(QFile::link(target, file));
    } else if (kind == QLatin1String("directory")) {
        QVERIFY(QDir().mkpath(file));
    } else {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.resize(TrailTrack::MAX_FILE_SIZE + 1);
    }
    const QDate today(2026, 6, 1);
    const TrailTrack track = TrailTrack::load(file, today);
    QCOMPARE(track.size(), 0);
    QCOMPARE(track.date(), today);
    // data.json is left as it was.
    QFile state_(PersistedDataFile::path());
    QVERIFY(state_.open(QIODevice::ReadOnly));
    QCOMPARE(state_.readAll(), state);
    // A regular file that was unusable is replaced whole at the next write; a link or a
    // directory is never written through.
    TrailTrack next;
    next.add(60, 15, today, 0);
    const bool written = next.save(file);
    QCOMPARE(written, kind == QLatin1String("file") || kind == QLatin1String("oversized"));
    if (written)
        QCOMPARE(TrailTrack::load(file, today).size(), 1);
    DataStorage::reset();
}

QTEST_MAIN(TestTrailParts)
#include "tst_trailparts.moc"
