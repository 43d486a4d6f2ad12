/*
 * Checks the plain records without the facade: a test builds its records on the stack, sets fields
 * and reads them back, so no state passes between tests. Kinds of unset value are kept apart: NaN
 * for numbers such as east(), an absent value for texts such as theme(), zero or empty text for
 * others such as longitudeTop() and locationId(). The tests also pin down what is shared and what
 * is separate: iterators of one site work on one list, while a clone has its own flags and
 * signals.
 */
#include "app/model/vo/CoordinateVo.h"
#include "app/model/vo/MapCoordinateInfoVo.h"
#include "app/model/vo/SiteVo.h"
#include "app/model/vo/TourVo.h"
#include "lib/interfaces/IIterator.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>

// The records the model lists hold: what an unset record holds, the site's "complete"
// announcement, its stored entry and its copy, and a tour's site test.
class TestRecords : public QObject
{
    Q_OBJECT
private slots:
    void siteBeforeSet();
    void everyCompletedAssignmentAnnounces();
    void siteEntryHasExactlyThreeKeys();
    void siteEntryOfAbsentId();
    void cloneKeepsWhatTheScreensShow();
    void picturesIteratorsShareOneList();
    void containsSite_data();
    void containsSite();
    void tourMapWindowIsOneField();
    void unsetCoordinatesAreNotNumbers();
};

void TestRecords::siteBeforeSet()
{
    SiteVo site;
    QCOMPARE(site.longitudeTop(), 0.0);
    QCOMPARE(site.lattitudeRight(), 0.0);
    // NaN is unequal to every number, itself included, so unset values have to be tested with
    // std::isnan; a comparison with 0 would take them for set.
    QVERIFY(std::isnan(site.east()));
    QVERIFY(std::isnan(site.north()));
    // Empty texts and absent ones are told apart.
    QCOMPARE(site.description(), Text(QString()));
    QCOMPARE(site.locationId(), Text(QString()));
    QCOMPARE(site.theme(), std::nullopt);
    QCOMPARE(site.heading(), std::nullopt);
    QCOMPARE(site.subHeading(), std::nullopt);
    QCOMPARE(site.locationPoint(), QPointF(0, 0));
    QCOMPARE(site.getPicturesIterator()->length(), 0);
}

// The handler reads completed() while the signal is being delivered. A new site starts at false,
// so a setter that skipped unchanged values would leave just {true} here instead of {false, true,
// true}.
void TestRecords::everyCompletedAssignmentAnnounces()
{
    SiteVo site;
    QList<bool> seen;
    connect(&site, &SiteVo::complete, this, [&] { seen.append(site.completed()); });
    site.setCompleted(false);
    site.setCompleted(true);
    site.setCompleted(true);
    // Announced even when nothing changes, and always after the value is stored.
    QCOMPARE(seen, QList<bool>({false, true, true}));
    QSignalSpy spy(&site, &SiteVo::complete);
    site.setVisited(true);
    QCOMPARE(spy.count(), 0);
}

// Sets a heading as well, to show that it stays out of the entry: comparing whole objects fails on
// any further key.
void TestRecords::siteEntryHasExactlyThreeKeys()
{
    SiteVo site;
    site.setLocationId(QStringLiteral("9"));
    site.setHeading(QStringLiteral("Utsikten"));
    QCOMPARE(site.getData(), QJsonObject({{"visited", false}, {"completed", false}, {"locationId", "9"}}));
    site.setVisited(true);
    site.setCompleted(true);
    QCOMPARE(site.getData(), QJsonObject({{"visited", true}, {"completed", true}, {"locationId", "9"}}));
}

void TestRecords::siteEntryOfAbsentId()
{
    SiteVo site;
    site.setLocationId(std::nullopt);
    // An absent id keeps its key with a JSON null. A dropped key would read as undefined, for
    // which isNull() is false, so the two cases cannot be confused.
    QVERIFY(site.getData().value(QStringLiteral("locationId")).isNull());
    QCOMPARE(site.getData().size(), 3);
}

void TestRecords::cloneKeepsWhatTheScreensShow()
{
    SiteVo site;
    site.setLongitudeTop(18.25);
    site.setLattitudeLeft(59.5);
    site.setLongitudeBottom(18.75);
    site.setLattitudeRight(59.75);
    site.setHeading(QStringLiteral("Grottan"));
    site.setSubHeading(QStringLiteral("Teaser"));
    site.setDescription(QStringLiteral("Text"));
    site.setLocationId(QStringLiteral("50"));
    site.setTheme(QStringLiteral("geo"));
    site.setImages({QStringLiteral("assets/images/50_a.png")});
    site.setEast(650000);
    site.setVisited(true);
    site.setCompleted(true);
    site.setLocationPoint(QPointF(120, 340));
    site.getPicturesIterator()->addItem(QStringLiteral("picture"));

    const std::unique_ptr<SiteVo> copy = site.clone();
    QCOMPARE(copy->longitudeTop(), 18.25);
    QCOMPARE(copy->lattitudeLeft(), 59.5);
    QCOMPARE(copy->heading(), site.heading());
    QCOMPARE(copy->description(), site.description());
    QCOMPARE(copy->locationId(), site.locationId());
    QCOMPARE(copy->theme(), site.theme());
    QVERIFY(copy->visited());
    QVERIFY(copy->completed());

    // Set on the original but left unset by clone(): of the coordinates just the top and left pair
    // goes across. Code that needs the other corner, the images or the pictures has to keep to the
    // original site.
    QCOMPARE(copy->longitudeBottom(), 0.0);
    QCOMPARE(copy->lattitudeRight(), 0.0);
    QCOMPARE(copy->subHeading(), std::nullopt);
    QVERIFY(copy->images().isEmpty());
    QVERIFY(std::isnan(copy->east()));
    QCOMPARE(copy->locationPoint(), QPointF(0, 0));
    QCOMPARE(copy->getPicturesIterator()->length(), 0);

    // A separate record: flags and announcements of one do not reach the other.
    QSignalSpy spy(&site, &SiteVo::complete);
    copy->setCompleted(false);
    QVERIFY(site.completed());
    QCOMPARE(spy.count(), 0);
}

// A call to getPicturesIterator() hands the caller an iterator of its own, yet an item added
// through one is seen through the next, because the list belongs to the site.
void TestRecords::picturesIteratorsShareOneList()
{
    SiteVo site;
    QVERIFY(site.getPicturesIterator()->addItem(QStringLiteral("a")));
    const std::unique_ptr<IIterator> walk = site.getPicturesIterator();
    QCOMPARE(walk->length(), 1);
    QVERIFY(walk->hasNext());
    QCOMPARE(walk->getItem(), QVariant(QStringLiteral("a")));
}

void TestRecords::containsSite_data()
{
    QTest::addColumn<QStringList>("sites");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("expected");
    // Ids match as whole texts, neither as numbers nor as parts: "09" is not "9", and "5" is not
    // found in "50".
    const QStringList sites{QStringLiteral("9"), QStringLiteral("11"), QStringLiteral("50")};
    QTest::newRow("member") << sites << "11" << true;
    QTest::newRow("leading zero") << sites << "09" << false;
    QTest::newRow("trailing space") << sites << "9 " << false;
    QTest::newRow("part of an id") << sites << "5" << false;
    QTest::newRow("empty id") << sites << "" << false;
    QTest::newRow("no sites") << QStringList() << "9" << false;
}

void TestRecords::containsSite()
{
    QFETCH(QStringList, sites);
    QFETCH(QString, id);
    QFETCH(bool, expected);
    TourVo tour;
    tour.setSites(sites);
    QCOMPARE(tour.containsSite(id), expected);
}

// mapInfoVo() gives the same object as mapInfo() for changing, so 300 set through one is read
// through the other. An unset window measures 1 by 1, not 0.
void TestRecords::tourMapWindowIsOneField()
{
    TourVo tour;
    QCOMPARE(tour.mapInfo().width(), 1.0);
    QCOMPARE(tour.mapInfo().height(), 1.0);
    QCOMPARE(tour.mapInfo().overlay(), std::nullopt);
    QVERIFY(tour.difficulties().isEmpty());
    tour.mapInfoVo().setX(300);
    QCOMPARE(tour.mapInfo().x(), 300.0);
    QCOMPARE(&tour.mapInfo(), &tour.mapInfoVo());
}

void TestRecords::unsetCoordinatesAreNotNumbers()
{
    CoordinateVo point;
    QVERIFY(std::isnan(point.longitude()) && std::isnan(point.latitude()));
    QVERIFY(std::isnan(point.east()) && std::isnan(point.north()));
    MapCoordinateInfoVo calibration;
    QCOMPARE(calibration.getProxyName(), QStringLiteral("mapCoordinateProxy"));
    QVERIFY(!calibration.topLeft() && !calibration.topRight() && !calibration.bottomLeft() && !calibration.bottomRight());
}

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
