/*
 * Feeds the single finder from a scripted position source and checks three things: what its record
 * holds, which listeners hear an update, and when the source counts as missing. Every test row
 * begins with a new finder that already has its source but is not started, so a test calls start()
 * before it expects push() to get through. Updates arrive synchronously: the tests compare results
 * right after push() without running an event loop. The deletion of a replaced source does wait
 * for the loop, and two tests depend on that delay.
 */
#include "FakePlatform.h"
#include "lib/util/GeoLocationFinder.h"
#include "lib/util/ScriptedPositionSource.h"

#include <QtTest>

#include <cmath>
#include <type_traits>

// Only getInstance() makes the finder.
static_assert(!std::is_default_constructible_v<GeoLocationFinder>);

namespace {
// Builds an update without an accuracy attribute; rows that need one add it themselves. The
// default time is 2024-06-01 10:00:00 UTC in milliseconds, and a NaN altitude gives a 2D
// coordinate.
QGeoPositionInfo fix(double lat, double lon, double alt = 12.5, QDateTime time = QDateTime::fromMSecsSinceEpoch(1717236000000, Qt::UTC))
{
    // Setters, not the constructor: it drops every field when one is out of range.
    QGeoCoordinate c;
    c.setLatitude(lat);
    c.setLongitude(lon);
    c.setAltitude(alt);
    return QGeoPositionInfo(c, time);
}

// NaN never compares equal; this does.
bool same(const QVariant &value, double expected)
{
    // A missing key yields an invalid QVariant, which converts to 0.0. That fails against NaN and
    // against every value the rows expect, since none of them is 0.
    const double v = value.toDouble();
    return std::isnan(expected) ? std::isnan(v) : v == expected;
}
} // namespace

// A fresh finder with a sensor and a scripted source for every test.
class TestGeoLocationFinder : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this pair around each data row as well as each plain test, so rows share no
    // finder, listeners or record.
    void init();
    void cleanup();

    void recordBeforeAndAfterUpdates_data();
    void recordBeforeAndAfterUpdates();
    void keptRecordIsLive();

    void changesDuringDelivery_data();
    void changesDuringDelivery();
    void listenerWithContextGoesWithIt();

    void supportFollowsTheDevice_data();
    void supportFollowsTheDevice();
    void startTwiceSubscribesOnce();
    void replacingTheSourceAfterStart();

    void sourceThatCannotDeliver_data();
    void sourceThatCannotDeliver();
    void missingSourceEndsWithAPositionOrANewSource();

private:
    // Not owned here: init() fetches it and cleanup() destroys it through destroyInstance(), so it
    // is valid only between the two.
    GeoLocationFinder *finder = nullptr;
    // Handed to the finder by setSource() and not deleted by the tests. A test that replaces the
    // source points this at the new one.
    ScriptedPositionSource *source = nullptr;
};

// The old instance goes first, so that getInstance() has to make a new one. The sensor check
// answers true whatever machine runs the tests, and start() is left to each test because some look
// at the state before it.
void TestGeoLocationFinder::init()
{
    GeoLocationFinder::destroyInstance();
    GeoLocationFinder::configure([] { return true; });
    finder = GeoLocationFinder::getInstance();
    source = new ScriptedPositionSource();
    finder->setSource(source);
}

// Runs after a failed test too, so neither the instance nor its sensor check leaks into the next
// row.
void TestGeoLocationFinder::cleanup()
{
    GeoLocationFinder::destroyInstance();
    GeoLocationFinder::configure({});
}

// Each row is one update and the five values the record must hold after it. NaN stands for a value
// the update did not carry.
void TestGeoLocationFinder::recordBeforeAndAfterUpdates_data()
{
    QTest::addColumn<QGeoPositionInfo>("update");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("altitude");
    QTest::addColumn<double>("timestamp");
    QTest::addColumn<double>("accuracy");
    const double nan = std::nan("");
    QGeoPositionInfo accurate = fix(59.1, 18.2, 31.0);
    // Differs from this row's altitude of 31.0, so a mix-up of the two fields would show.
    accurate.setAttribute(QGeoPositionInfo::HorizontalAccuracy, 12.5);
    QTest::newRow("full fix") << accurate << 59.1 << 18.2 << 31.0 << 1717236000000.0 << 12.5;
    QTest::newRow("south-west") << fix(-33.5, -70.25, 5.0) << -33.5 << -70.25 << 5.0 << 1717236000000.0 << nan;
    // Every update overwrites every field: a 2D fix leaves no stale altitude behind, a fix
    // without an accuracy no stale accuracy.
    QTest::newRow("no altitude") << fix(59.1, 18.2, nan) << 59.1 << 18.2 << nan << 1717236000000.0 << nan;
    // An invalid QDateTime must be stored as NaN; a 0 would read as a real moment in 1970.
    QTest::newRow("no time") << fix(59.1, 18.2, 3.0, QDateTime()) << 59.1 << 18.2 << 3.0 << nan << nan;
    // Stored as it comes; listeners decide what to do with it.
    QTest::newRow("NaN latitude") << fix(nan, 18.2, 3.0) << nan << 18.2 << 3.0 << 1717236000000.0 << nan;
}

// Checks that the record is empty before the first update, then pushes two. The second must
// replace all that the first left: in the "no altitude" row, 99.0 has to become NaN, not stay.
void TestGeoLocationFinder::recordBeforeAndAfterUpdates()
{
    QFETCH(QGeoPositionInfo, update);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(double, altitude);
    QFETCH(double, timestamp);
    QFETCH(double, accuracy);

    QVERIFY(finder->getGeoLocationValues().isEmpty());
    QVERIFY(!finder->getGeoLocationValues().contains(GeoLocationFinder::LATITUDE));
    finder->start();
    // An earlier fix with every field set, so that each field of the row must overwrite it.
    QGeoPositionInfo earlier = fix(10.0, 20.0, 99.0, QDateTime::fromMSecsSinceEpoch(5, Qt::UTC));
    earlier.setAttribute(QGeoPositionInfo::HorizontalAccuracy, 77);
    QVERIFY(source->push(earlier));
    QVERIFY(source->push(update));

    const QVariantMap &geo = finder->getGeoLocationValues();
    // All five keys are there even when a value is unknown: the record says so with NaN, not by
    // leaving the key out.
    QCOMPARE(geo.size(), 5);
    QVERIFY(same(geo.value(GeoLocationFinder::ACCURACY), accuracy));
    QVERIFY2(same(geo.value(GeoLocationFinder::LATITUDE), latitude), qPrintable(geo.value(GeoLocationFinder::LATITUDE).toString()));
    QVERIFY(same(geo.value(GeoLocationFinder::LONGITUDE), longitude));
    QVERIFY2(same(geo.value(GeoLocationFinder::ALTITUDE), altitude), qPrintable(geo.value(GeoLocationFinder::ALTITUDE).toString()));
    QVERIFY(same(geo.value(GeoLocationFinder::TIMESTAMP), timestamp));
}

// The reference is taken before start() and must go on showing new values, so the finder has to
// update one map in place. With the listener removed, the second push must still move the record
// from 59.1 to 59.2.
void TestGeoLocationFinder::keptRecordIsLive()
{
    // Picture capture reads the record long after the map has stopped listening.
    const QVariantMap &kept = finder->getGeoLocationValues();
    finder->start();
    const auto id = finder->addListener([](const QGeoPositionInfo &) {});
    source->push(fix(59.1, 18.2));
    finder->removeListener(id);
    source->push(fix(59.2, 18.3));
    QCOMPARE(kept.value(GeoLocationFinder::LATITUDE).toDouble(), 59.2);
    QCOMPARE(kept.value(GeoLocationFinder::LONGITUDE).toDouble(), 18.3);
    // Compares addresses, not contents: an equal copy would not do.
    QCOMPARE(&kept, &GeoLocationFinder::getInstance()->getGeoLocationValues());
}

void TestGeoLocationFinder::changesDuringDelivery_data()
{
    // Listeners A, B and C are added in that order; during the first update `actor` does
    // `action` to `target`. The columns give who heard each of two updates, in order.
    QTest::addColumn<QChar>("actor");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QChar>("target");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // A listener that removes itself is still in `first`, as it notes its name before it acts. B
    // must follow A here: a loop by index over a list that has just shrunk would skip it.
    QTest::newRow("first removes itself") << QChar('A') << "remove" << QChar('A') << "ABC" << "BC";
    QTest::newRow("middle removes itself") << QChar('B') << "remove" << QChar('B') << "ABC" << "AC";
    QTest::newRow("last removes itself") << QChar('C') << "remove" << QChar('C') << "ABC" << "AB";
    // Removal counts at once: C is dropped from the delivery already under way, not just from the
    // next one.
    QTest::newRow("removes a later one") << QChar('A') << "remove" << QChar('C') << "AB" << "AB";
    QTest::newRow("removes an earlier one") << QChar('C') << "remove" << QChar('A') << "ABC" << "BC";
    QTest::newRow("removes the next one") << QChar('A') << "remove" << QChar('B') << "AC" << "AC";
    // An addition works the other way: D waits for the next update and then comes last.
    QTest::newRow("adds one") << QChar('B') << "add" << QChar('D') << "ABC" << "ABCD";
    QTest::newRow("deletes a later one's context") << QChar('A') << "killContext" << QChar('C') << "AB" << "AB";
    QTest::newRow("removes an unknown id") << QChar('B') << "removeUnknown" << QChar('-') << "ABC" << "ABC";
}

// Each listener appends its name to `heard`, and a bar separates the two updates. The row "middle
// removes itself" must therefore give "ABC|AC".
void TestGeoLocationFinder::changesDuringDelivery()
{
    QFETCH(QChar, actor);
    QFETCH(QString, action);
    QFETCH(QChar, target);
    QFETCH(QString, first);
    QFETCH(QString, second);

    finder->start();
    QString heard;
    QMap<QChar, GeoLocationFinder::ListenerId> ids;
    QMap<QChar, QObject *> contexts;
    bool acted = false;
    auto listenerFor = [&](QChar name) {
        // `name` is captured by copy because the parameter is gone once listenerFor returns; the
        // other captures are locals that outlive both pushes.
        return [&, name](const QGeoPositionInfo &update) {
            // The bar tells which update is due: 59.1 before it, 59.2 after. A failure here
            // returns from the listener, so its name is also absent from `heard`.
            QCOMPARE(update.coordinate().latitude(), heard.contains(u'|') ? 59.2 : 59.1);
            heard.append(name);
            // The action happens once. On the second update A would otherwise try to remove C
            // again and get false, or B would add a second D.
            if (name != actor || acted)
                return;
            acted = true;
            if (action == QLatin1String("remove"))
                QVERIFY(finder->removeListener(ids.value(target)));
            else if (action == QLatin1String("add"))
                ids.insert(target, finder->addListener([&heard, target](const QGeoPositionInfo &) { heard.append(target); }));
            else if (action == QLatin1String("killContext"))
                delete contexts.take(target);
            else
                QVERIFY(!finder->removeListener(9999));
        };
    };
    // Every listener gets its own context object, so that deleting one takes a single listener
    // away.
    for (QChar name : {QChar('A'), QChar('B'), QChar('C')}) {
        contexts.insert(name, new QObject());
        ids.insert(name, finder->addListener(listenerFor(name), contexts.value(name)));
    }

    source->push(fix(59.1, 18.2));
    heard.append(u'|');
    source->push(fix(59.2, 18.2));
    QCOMPARE(heard, first + u'|' + second);
    // Whoever is still registered hears the second update, so the length of `second` is also the
    // number of listeners left.
    QCOMPARE(finder->listenerCount(), second.size());
    // A context deleted by the action was taken out of the map first, so it is not deleted twice.
    qDeleteAll(contexts);
}

// Deleting the context must unregister the listener at once, with no event loop in between. The
// count of calls stays at 1, and the id is then as unknown as one that was removed by hand.
void TestGeoLocationFinder::listenerWithContextGoesWithIt()
{
    finder->start();
    int calls = 0;
    auto *context = new QObject();
    const auto id = finder->addListener([&calls](const QGeoPositionInfo &) { ++calls; }, context);
    source->push(fix(59.1, 18.2));
    delete context;
    QCOMPARE(finder->listenerCount(), 0);
    source->push(fix(59.2, 18.2));
    QCOMPARE(calls, 1);
    QVERIFY(!finder->removeListener(id));
}

void TestGeoLocationFinder::supportFollowsTheDevice_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("supported");
    QTest::newRow("iphone") << "iphone" << true;
    QTest::newRow("android") << "android" << true;
    QTest::newRow("desktop") << "desktop" << false;
}

// The finder already exists when the check is swapped, so isSupported() must follow the new check
// and not an answer kept from init(). The check has to be in place before start(), which
// subscribes according to it.
void TestGeoLocationFinder::supportFollowsTheDevice()
{
    QFETCH(QString, device);
    QFETCH(bool, supported);
    FakePlatform platform(*DeviceProfile::named(device));
    GeoLocationFinder::configure([&platform] { return platform.has(DeviceProfile::LocationSensor); });
    QCOMPARE(finder->isSupported(), supported);

    // Without a sensor nothing listens to the source, and nothing ever reaches the record.
    finder->start();
    int calls = 0;
    finder->addListener([&calls](const QGeoPositionInfo &) { ++calls; });
    QCOMPARE(source->isActive(), supported);
    // push() reports whether the update got through, so on the desktop it must return false.
    QCOMPARE(source->push(fix(59.1, 18.2)), supported);
    QCOMPARE(calls, supported ? 1 : 0);
    QCOMPARE(finder->getGeoLocationValues().isEmpty(), !supported);
    // The check refers to the local `platform`, so it is dropped before that object goes out of
    // scope.
    GeoLocationFinder::configure({});
}

// A second start() must not connect to the source again; if it did, one push would call the
// listener twice.
void TestGeoLocationFinder::startTwiceSubscribesOnce()
{
    // The application object and the home screen both start it.
    QCOMPARE(GeoLocationFinder::getInstance(), finder);
    finder->start();
    GeoLocationFinder::getInstance()->start();
    int calls = 0;
    finder->addListener([&calls](const QGeoPositionInfo &) { ++calls; });
    source->push(fix(59.1, 18.2));
    QCOMPARE(calls, 1);
    QCOMPARE(finder->source(), source);
    QVERIFY(finder->isStarted());
}

// A finder that is already started must start the new source itself and stop the old one, without
// another start().
void TestGeoLocationFinder::replacingTheSourceAfterStart()
{
    finder->start();
    // Becomes null when the old source is deleted, which a plain pointer could not show.
    QPointer<ScriptedPositionSource> old = source;
    auto *next = new ScriptedPositionSource();
    finder->setSource(next);
    QVERIFY(next->isActive());
    QVERIFY(!old->isActive());
    // The old source still exists here, as its deletion is deferred; it must merely be inactive.
    QVERIFY(!old->push(fix(1.0, 1.0)));
    QVERIFY(next->push(fix(59.3, 18.4)));
    QCOMPARE(finder->getGeoLocationValues().value(GeoLocationFinder::LATITUDE).toDouble(), 59.3);
    QTRY_VERIFY(old.isNull()); // deleted once the event loop runs
    source = next;
}

void TestGeoLocationFinder::sourceThatCannotDeliver_data()
{
    QTest::addColumn<QGeoPositionInfoSource::Error>("error");
    QTest::addColumn<bool>("missing");
    // The system's service is not there, refused the app, or went away: no position will come.
    QTest::newRow("access refused") << QGeoPositionInfoSource::AccessError << true;
    QTest::newRow("service closed") << QGeoPositionInfoSource::ClosedError << true;
    QTest::newRow("unknown failure") << QGeoPositionInfoSource::UnknownSourceError << true;
    // No fix yet (indoors, a cold receiver): still waiting, not missing.
    QTest::newRow("time-out") << QGeoPositionInfoSource::UpdateTimeoutError << false;
}

// Emits the source's error signal directly, in place of a system failure. The second emission must
// leave the count as it was: 1 for a lasting error, 0 for a time-out.
void TestGeoLocationFinder::sourceThatCannotDeliver()
{
    QFETCH(QGeoPositionInfoSource::Error, error);
    QFETCH(bool, missing);
    finder->start();
    QSignalSpy changed(finder, &GeoLocationFinder::sourceMissingChanged);
    QVERIFY(!finder->isSourceMissing());
    emit source->errorOccurred(error);
    QCOMPARE(finder->isSourceMissing(), missing);
    QCOMPARE(changed.count(), missing ? 1 : 0);
    // Told once, however often the source repeats it.
    emit source->errorOccurred(error);
    QCOMPARE(changed.count(), missing ? 1 : 0);
}

// Follows the missing state through both ways out: a delivered position, then a new source that
// has not delivered anything yet.
void TestGeoLocationFinder::missingSourceEndsWithAPositionOrANewSource()
{
    finder->start();
    QSignalSpy changed(finder, &GeoLocationFinder::sourceMissingChanged);
    // No position plugin: the composition root says so.
    finder->setSourceMissing();
    QVERIFY(finder->isSourceMissing());
    // A source that delivers after all (access given, the service back) ends it before its
    // listeners hear the position.
    bool missingWhenHeard = true;
    finder->addListener([&](const QGeoPositionInfo &) { missingWhenHeard = finder->isSourceMissing(); });
    QVERIFY(source->push(fix(59.1, 18.2)));
    QVERIFY(!finder->isSourceMissing());
    QVERIFY(!missingWhenHeard);
    // One signal for going missing and one for the end of it.
    QCOMPARE(changed.count(), 2);

    emit source->errorOccurred(QGeoPositionInfoSource::AccessError);
    QVERIFY(finder->isSourceMissing());
    auto *next = new ScriptedPositionSource();
    finder->setSource(next);
    QVERIFY(!finder->isSourceMissing());
    // The old source's failures no longer count.
    emit source->errorOccurred(QGeoPositionInfoSource::ClosedError);
    QVERIFY(!finder->isSourceMissing());
    source = next;
}

// Needs just a core application: the event loop is used, but no window or display.
QTEST_GUILESS_MAIN(TestGeoLocationFinder)
#include "tst_geolocationfinder.moc"
