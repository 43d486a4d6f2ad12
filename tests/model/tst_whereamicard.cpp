/*
 * Checks the texts and behaviour of a position card by feeding it callbacks instead of real
 * services. init builds a fake device and two sites for a test, makeCard wires a new card to
 * labels, fix, sites and clock, and the test then opens the card and compares its strings. The
 * callbacks read the test object's members when they are called, so a test can change the fix
 * under an open card. Data functions supply rows, and Qt Test runs init and cleanup around each
 * row, so no card or device is carried over to the next.
 */
#include "FakeDeviceContext.h"
#include "FakePlatform.h"
#include "app/model/WhereAmICard.h"
#include "app/model/proxy/LanguagesVo.h"
#include "app/model/vo/SiteVo.h"
#include "app/util/ApplicationStateManager.h"
#include "lib/util/GeoLocationFinder.h"
#include "lib/util/TimeScale.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The Where am I card's texts in both languages, from the built-in language tables, over a fix
// and a clock of the test's own.
class TestWhereAmICard : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void texts_data();
    void texts();
    void noFixSaysSo_data();
    void noFixSaysSo();
    void ageInWords_data();
    void ageInWords();
    void nearestIsAnySiteVisitedOrNot();
    void callOpensTheDiallerOrSaysWhyNot_data();
    void callOpensTheDiallerOrSaysWhyNot();
    void refreshesWhileOpen();
    void backKeyClosesTheCardFirst();

private:
    // The callbacks capture this and look at the members when called, not at values copied here.
    // Assigning m_fix later is therefore enough to give the card a new position. init must have
    // run first, since the site callback hands out raw pointers owned by reedBed and summit.
    void makeCard(const QString &language, const QVariantMap &fix)
    {
        languages = std::make_unique<LanguagesVo>();
        languages->setLanguageLabel(language);
        card = std::make_unique<WhereAmICard>();
        card->setLabels([this](const QString &key) { return languages->label(key); });
        m_fix = fix;
        card->setFixSource([this] { return m_fix; });
        card->setSites([this] { return QList<SiteVo *>{reedBed.get(), summit.get()}; });
        card->setClock([this] { return now; });
    }
    // The map uses the finder's own keys, as the card expects from a real fix. The time goes in as
    // a double, which holds a millisecond count of this size (about 1.8e12, far below 2^53)
    // exactly.
    static QVariantMap fixAt(double lat, double lon, double accuracy, double takenMs)
    {
        return {{GeoLocationFinder::LATITUDE, lat}, {GeoLocationFinder::LONGITUDE, lon},
                {GeoLocationFinder::ACCURACY, accuracy}, {GeoLocationFinder::TIMESTAMP, takenMs}};
    }

    std::unique_ptr<FakeDeviceContext> m_app;
    // Borrowed from m_app, so it must be fetched again whenever m_app is replaced.
    FakePlatform *platform = nullptr;
    std::unique_ptr<LanguagesVo> languages;
    std::unique_ptr<WhereAmICard> card;
    std::unique_ptr<SiteVo> reedBed;
    std::unique_ptr<SiteVo> summit;
    QVariantMap m_fix;
    // The clock stands still, so an age depends just on the row: a fix at now - 150'000 is 150
    // seconds old however slowly the test runs.
    qint64 now = 1'800'000'000'000;
};

void TestWhereAmICard::init()
{
    m_app = std::make_unique<FakeDeviceContext>(QStringLiteral("iphone"));
    platform = &m_app->platform();
    reedBed = std::make_unique<SiteVo>();
    reedBed->setHeading(QStringLiteral("The reed bed"));
    reedBed->setLattitudeLeft(60.4153);
    reedBed->setLongitudeTop(14.77);
    // The nearer site in the texts rows is a visited one, which proves that a visit does not take
    // it out of the search. The summit's flag is left untouched.
    reedBed->setVisited(true);
    summit = std::make_unique<SiteVo>();
    summit->setHeading(QStringLiteral("The summit"));
    summit->setLattitudeLeft(60.4236);
    summit->setLongitudeTop(14.7461);
}

// The card goes first, while the languages, the sites and the device context it was set up with
// still exist. The context goes before init makes the next one.
void TestWhereAmICard::cleanup()
{
    card.reset();
    platform = nullptr;
    m_app.reset();
}

void TestWhereAmICard::texts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("expected"); // position, northing, easting, accuracy, age, nearest, park
    // Worked from the fix in texts(): 0.4185 degrees times 60 gives 25.110 minutes north, and 0.77
    // times 60 gives 46.200 east. The age of 150 seconds is cut down to 2 whole minutes. The reed
    // bed lies 0.0032 degrees further south on the same meridian, about 357 m, while the summit is
    // more than a kilometre away.
    QTest::newRow("english") << QStringLiteral("english")
                             << QStringList{QStringLiteral("N 60 25.110  E 14 46.200"), QStringLiteral("N 6698042 m"),
                                            QStringLiteral("E 487334 m"), QStringLiteral("Accuracy ± 8 m"),
                                            QStringLiteral("Fix taken 2 minutes ago"),
                                            QStringLiteral("Nearest site: The reed bed, 357 m south"),
                                            QStringLiteral("Lindmora National Park")};
    QTest::newRow("swedish") << QStringLiteral("swedish")
                             << QStringList{QStringLiteral("N 60 25.110  E 14 46.200"), QStringLiteral("N 6698042 m"),
                                            QStringLiteral("E 487334 m"), QStringLiteral("Noggrannhet ± 8 m"),
                                            QStringLiteral("Positionen togs för 2 minuter sedan"),
                                            QStringLiteral("Närmaste plats: The reed bed, 357 m åt söder"),
                                            QStringLiteral("Lindmora nationalpark")};
}

void TestWhereAmICard::texts()
{
    QFETCH(QString, language);
    QFETCH(QStringList, expected);
    makeCard(language, fixAt(60.4185, 14.77, 8, now - 150'000));
    card->show();
    // Checked before the texts, so that a card that did not open or rejected the fix fails here
    // and not as a long list of differing strings.
    QVERIFY(card->isOpen());
    QVERIFY(card->hasFix());
    QCOMPARE((QStringList{card->positionText(), card->northingText(), card->eastingText(), card->accuracyText(),
                          card->ageText(), card->nearestText(), card->parkName()}),
             expected);
}

void TestWhereAmICard::noFixSaysSo_data()
{
    QTest::addColumn<QVariantMap>("fix");
    QTest::newRow("nothing yet") << QVariantMap();
    // NaN compares false with any bound, so a range check written as "less than or greater than"
    // would let it through. It needs a row of its own.
    QTest::newRow("a NaN latitude") << fixAt(qQNaN(), 14.77, 8, 0);
    // Latitude ends at 90 degrees, so 123 is a number but no place on earth.
    QTest::newRow("out of range") << fixAt(123.0, 14.77, 8, 0);
}

void TestWhereAmICard::noFixSaysSo()
{
    QFETCH(QVariantMap, fix);
    makeCard(QStringLiteral("english"), fix);
    card->show();
    QVERIFY(!card->hasFix());
    QCOMPARE(card->positionText(), QStringLiteral("No position yet. Stand in the open and wait for the GPS."));
    // The other lines must be empty too: a grid figure or a nearest site beside "No position yet"
    // would be worked out from a rejected fix.
    QVERIFY(card->northingText().isEmpty());
    QVERIFY(card->nearestText().isEmpty());
}

void TestWhereAmICard::ageInWords_data()
{
    QTest::addColumn<qint64>("ageMs");
    QTest::addColumn<double>("accuracy");
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("accuracyText");
    QTest::newRow("fresh") << qint64(1200) << 4.4 << QStringLiteral("Fix taken just now") << QStringLiteral("Accuracy ± 4 m");
    // One millisecond short of a minute: the seconds are cut, not rounded, so it reads 59 and not
    // 60. The NaN accuracy must become words and not "± nan m".
    QTest::newRow("seconds") << qint64(59'999) << qQNaN() << QStringLiteral("Fix taken 59 seconds ago") << QStringLiteral("Accuracy unknown");
    // The five seconds beyond two hours are dropped. An accuracy of 1500 m is past the point where
    // the text changes to kilometres with one decimal.
    QTest::newRow("an hour and more") << qint64(2 * 3600'000 + 5000) << 1500.0 << QStringLiteral("Fix taken 2 hours ago") << QStringLiteral("Accuracy ± 1.5 km");
    // A clock set back after the fix: not "-3 seconds".
    QTest::newRow("from the future") << qint64(-3000) << 10.0 << QStringLiteral("Fix taken just now") << QStringLiteral("Accuracy ± 10 m");
}

void TestWhereAmICard::ageInWords()
{
    QFETCH(qint64, ageMs);
    QFETCH(double, accuracy);
    QFETCH(QString, age);
    QFETCH(QString, accuracyText);
    makeCard(QStringLiteral("english"), fixAt(60.4185, 14.77, accuracy, now - ageMs));
    card->show();
    QCOMPARE(card->ageText(), age);
    QCOMPARE(card->accuracyText(), accuracyText);
}

void TestWhereAmICard::nearestIsAnySiteVisitedOrNot()
{
    // The reed bed is visited, and still the place to name when it is the nearest.
    makeCard(QStringLiteral("english"), fixAt(60.4236, 14.7455, 5, now));
    // The fix shares the summit's latitude and lies 0.0006 degrees west of it. At 60 degrees north
    // a degree of longitude is about 55 km, which gives 33 m, and the direction is from the fix to
    // the site: east.
    card->show();
    QCOMPARE(card->nearestText(), QStringLiteral("Nearest site: The summit, 33 m east"));
}

void TestWhereAmICard::callOpensTheDiallerOrSaysWhyNot_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QStringList>("dialled");
    QTest::addColumn<QString>("note");
    // On success the note stays empty, so the dialled number and the note are never both filled in
    // these rows.
    QTest::newRow("phone") << QStringLiteral("android") << QStringList{QStringLiteral("112")} << QString();
    QTest::newRow("no dialler") << QStringLiteral("desktop") << QStringList()
                                << QStringLiteral("This device cannot make phone calls. Call 112 from a phone and read this card out.");
}

void TestWhereAmICard::callOpensTheDiallerOrSaysWhyNot()
{
    QFETCH(QString, profile);
    QFETCH(QStringList, dialled);
    QFETCH(QString, note);
    m_app.reset(); // one context at a time
    m_app = std::make_unique<FakeDeviceContext>(profile);
    // The pointer taken in init went stale with the old context. The card is made after this, so
    // it meets the row's device and not the iphone.
    platform = &m_app->platform();
    makeCard(QStringLiteral("english"), fixAt(60.4185, 14.77, 8, now));
    card->show();
    card->call();
    QCOMPARE(platform->dialled, dialled);
    QCOMPARE(card->callNote(), note);
}

void TestWhereAmICard::refreshesWhileOpen()
{
    // Shrinks scaled intervals to a hundredth, so that the card's next reading falls well inside
    // the two-second limit below.
    TimeScale::setFactor(0.01);
    makeCard(QStringLiteral("english"), QVariantMap());
    card->show();
    QVERIFY(!card->hasFix());
    m_fix = fixAt(60.4185, 14.77, 8, now);
    QTRY_VERIFY_WITH_TIMEOUT(card->hasFix(), 2000);
    card->close();
    QVERIFY(!card->isOpen());
    // An empty fix would turn hasFix false at the next reading. That it is still true after the
    // wait shows that closing stopped the refresh.
    m_fix = QVariantMap();
    QTest::qWait(100);
    QVERIFY(card->hasFix()); // closed: nothing read any more
    // The factor is static and outlives this test, so it goes back to normal for the ones that
    // follow.
    TimeScale::setFactor(1.0);
}

void TestWhereAmICard::backKeyClosesTheCardFirst()
{
    makeCard(QStringLiteral("english"), fixAt(60.4185, 14.77, 8, now));
    auto *states = ApplicationStateManager::getInstance();
    // The state manager is shared, so the test compares with the count it found and does not
    // assume zero.
    const int before = states->backActionCount();
    card->show();
    // A second show on an open card must not register a second back action, or one would be left
    // over after the card closes.
    card->show(); // once only
    QCOMPARE(states->backActionCount(), before + 1);
    // The back operation has to reach the card's action, close the card and use that action up,
    // which brings the count back to before.
    states->performBackOperation();
    QVERIFY(!card->isOpen());
    QCOMPARE(states->backActionCount(), before);
    // Closed by its own button, it leaves no back answer behind.
    card->show();
    card->close();
    QCOMPARE(states->backActionCount(), before);
}

QTEST_MAIN(TestWhereAmICard)
#include "tst_whereamicard.moc"
