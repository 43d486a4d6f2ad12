/*
 * Checks a position source that is fed by hand with JSON or ready-made updates. The validation
 * rows go through the static parser, and the refused ones also through a started source, which
 * must stay silent. Two tests put the source under the shared finder, once with a sensor reported
 * and once without, to see whether a push reaches the listeners and the record. The last one
 * drives the source alone through single requests. The finder outlives a test function, so
 * cleanup() destroys it and clears its configuration.
 */
#include "lib/util/GeoLocationFinder.h"
#include "lib/util/ScriptedPositionSource.h"

#include <QtTest>

// The scenario verb "position" goes through this source: what it accepts and how its updates
// reach the finder's record and listeners.
class TestScriptedPositionSource : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void validation_data();
    void validation();
    void pushReachesListenersLikeASensor();
    void notDeliveredUntilStarted();
    void requestUpdate();
};

void TestScriptedPositionSource::cleanup()
{
    GeoLocationFinder::destroyInstance();
    GeoLocationFinder::configure({});
}

// The second column holds a part of the expected message. The corner rows show that the limits
// themselves are accepted: 90 passes and 90.0001 does not.
void TestScriptedPositionSource::validation_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("problem"); // empty: accepted
    QTest::newRow("plain") << QByteArray(R"({"latitude": 59.1, "longitude": 18.2})") << "";
    QTest::newRow("integers") << QByteArray(R"({"latitude": 59, "longitude": -18})") << "";
    QTest::newRow("corners") << QByteArray(R"({"latitude": -90, "longitude": 180})") << "";
    QTest::newRow("other corners") << QByteArray(R"({"latitude": 90, "longitude": -180})") << "";
    QTest::newRow("with altitude") << QByteArray(R"({"latitude": 59.1, "longitude": 18.2, "altitude": 41.5})") << "";
    QTest::newRow("latitude above 90") << QByteArray(R"({"latitude": 90.0001, "longitude": 18.2})") << "\"latitude\" 90.0001 is outside [-90, 90]";
    QTest::newRow("latitude below -90") << QByteArray(R"({"latitude": -91, "longitude": 18.2})") << "\"latitude\" -91 is outside";
    QTest::newRow("longitude above 180") << QByteArray(R"({"latitude": 59.1, "longitude": 180.5})") << "\"longitude\" 180.5 is outside [-180, 180]";
    QTest::newRow("longitude below -180") << QByteArray(R"({"latitude": 59.1, "longitude": -200})") << "\"longitude\" -200 is outside";
    // The largest double is about 1.8e308, so this value has no finite form. Only the field name
    // is checked, which leaves the wording of the refusal open.
    QTest::newRow("overflowing number") << QByteArray(R"({"latitude": 1e400, "longitude": 18.2})") << "\"latitude\"";
    QTest::newRow("text latitude") << QByteArray(R"({"latitude": "59.1", "longitude": 18.2})") << "\"latitude\" must be a number";
    QTest::newRow("null longitude") << QByteArray(R"({"latitude": 59.1, "longitude": null})") << "\"longitude\" must be a number";
    QTest::newRow("boolean") << QByteArray(R"({"latitude": true, "longitude": 18.2})") << "\"latitude\" must be a number";
    QTest::newRow("no longitude") << QByteArray(R"({"latitude": 59.1})") << "needs \"longitude\"";
    // This parses as an object, but with neither field in it. The message has to name the
    // latitude, although the longitude is missing too.
    QTest::newRow("not an object") << QByteArray(R"({"p": "59.1 18.2"})") << "needs \"latitude\"";
    QTest::newRow("with accuracy") << QByteArray(R"({"latitude": 59.1, "longitude": 18.2, "accuracy": 8})") << "";
    QTest::newRow("negative accuracy") << QByteArray(R"({"latitude": 59.1, "longitude": 18.2, "accuracy": -1})") << "\"accuracy\" -1 is outside";
    QTest::newRow("text accuracy") << QByteArray(R"({"latitude": 59.1, "longitude": 18.2, "accuracy": "good"})") << "\"accuracy\" must be a number";
    QTest::newRow("text altitude") << QByteArray(R"({"latitude": 59.1, "longitude": 18.2, "altitude": "high"})") << "\"altitude\" must be a number";
}

void TestScriptedPositionSource::validation()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, problem);
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    // The text starts filled, so an accepted position passes only if fromJson() clears it.
    // Starting empty would hide a parser that never touches it.
    QString why = QStringLiteral("unset");
    const QGeoPositionInfo update = ScriptedPositionSource::fromJson(object, &why);
    if (problem.isEmpty()) {
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QVERIFY(update.isValid());
        // An exact comparison is right here, as both sides are the same parsed double with no
        // arithmetic between them.
        QCOMPARE(update.coordinate().latitude(), object.value("latitude").toDouble());
        QCOMPARE(update.coordinate().longitude(), object.value("longitude").toDouble());
        // The coordinate may be three-dimensional only when an altitude was given; a missing one
        // must not turn into height 0.
        QCOMPARE(update.coordinate().type() == QGeoCoordinate::Coordinate3D, object.contains("altitude"));
        QVERIFY(update.timestamp().isValid());
        QCOMPARE(update.hasAttribute(QGeoPositionInfo::HorizontalAccuracy), object.contains("accuracy"));
        if (object.contains("accuracy"))
            QCOMPARE(update.attribute(QGeoPositionInfo::HorizontalAccuracy), object.value("accuracy").toDouble());
    } else {
        QVERIFY2(why.contains(problem), qPrintable(why));
        QVERIFY(!update.isValid());
        // A refused position never reaches the service.
        ScriptedPositionSource source;
        // The source is started first, so that the silence below comes from the refusal and not
        // from a source at rest.
        source.startUpdates();
        QSignalSpy spy(&source, &QGeoPositionInfoSource::positionUpdated);
        // pushJson() answers with the very text that fromJson() gives, so a scenario reports the
        // same reason.
        QCOMPARE(source.pushJson(object), why);
        QCOMPARE(spy.count(), 0);
    }
}

void TestScriptedPositionSource::pushReachesListenersLikeASensor()
{
    GeoLocationFinder::configure([] { return true; });
    GeoLocationFinder *finder = GeoLocationFinder::getInstance();
    auto *source = new ScriptedPositionSource();
    // The pointer is kept after the hand-over, because the test pushes through the source while
    // the finder listens to it.
    finder->setSource(source);
    finder->start();
    QList<QGeoCoordinate> heard;
    // A failed QCOMPARE in here leaves only the lambda. The append is then skipped, so the
    // comparison of the heard list fails as well.
    finder->addListener([&heard](const QGeoPositionInfo &update) {
        // The record is already written when listeners run.
        QCOMPARE(GeoLocationFinder::getInstance()->getGeoLocationValues().value(GeoLocationFinder::LATITUDE).toDouble(),
                 update.coordinate().latitude());
        heard.append(update.coordinate());
    });
    // An empty answer means accepted and delivered. No event loop runs between the pushes and the
    // checks, so a queued delivery would fail this test.
    QCOMPARE(source->pushJson(QJsonObject{{"latitude", 59.1}, {"longitude", 18.2}}), QString());
    QCOMPARE(source->pushJson(QJsonObject{{"latitude", -33.5}, {"longitude", -70.25}, {"altitude", 600}}), QString());
    // Delivered inside the push: a scenario's next step sees it.
    QCOMPARE(heard, (QList<QGeoCoordinate>{QGeoCoordinate(59.1, 18.2), QGeoCoordinate(-33.5, -70.25, 600)}));
    QCOMPARE(finder->getGeoLocationValues().value(GeoLocationFinder::ALTITUDE).toDouble(), 600.0);
}

void TestScriptedPositionSource::notDeliveredUntilStarted()
{
    // On a device without a sensor the finder never starts its source.
    GeoLocationFinder::configure([] { return false; });
    GeoLocationFinder *finder = GeoLocationFinder::getInstance();
    auto *source = new ScriptedPositionSource();
    finder->setSource(source);
    finder->start();
    // The position itself is valid. The answer tells the scenario that it went nowhere, which
    // would otherwise pass unnoticed.
    const QString answer = source->pushJson(QJsonObject{{"latitude", 59.1}, {"longitude", 18.2}});
    QVERIFY2(answer.contains("no one listens"), qPrintable(answer));
    QVERIFY(finder->getGeoLocationValues().isEmpty());
    // The source remembers the position even though the finder's record stays empty.
    QCOMPARE(source->lastKnownPosition().coordinate(), QGeoCoordinate(59.1, 18.2));
}

void TestScriptedPositionSource::requestUpdate()
{
    ScriptedPositionSource source;
    QSignalSpy updates(&source, &QGeoPositionInfoSource::positionUpdated);
    QSignalSpy errors(&source, &QGeoPositionInfoSource::errorOccurred);
    // Nothing has been pushed yet, so the request has no position to give and must end in a
    // timeout error. The wait allows the error to come from a later turn of the event loop.
    source.requestUpdate();
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(source.error(), QGeoPositionInfoSource::UpdateTimeoutError);

    // The push emits nothing while the source is at rest, but it is remembered. The request that
    // follows delivers it once, without startUpdates() ever being called.
    source.push(ScriptedPositionSource::fromJson(QJsonObject{{"latitude", 1.5}, {"longitude", 2.5}}));
    QCOMPARE(updates.count(), 0); // not started
    source.requestUpdate();
    QTRY_COMPARE(updates.count(), 1);
    QCOMPARE(updates.at(0).at(0).value<QGeoPositionInfo>().coordinate(), QGeoCoordinate(1.5, 2.5));
}

QTEST_GUILESS_MAIN(TestScriptedPositionSource)
#include "tst_scriptedpositionsource.moc"
