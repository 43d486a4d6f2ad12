/*
 * Checks the site, tour and reward lists: completion queries, applying and writing visit state,
 * filtering by tour, shared iterators and deep copies. Most tests work on a fresh site list held
 * by the test object and reach its sites by id through a small helper. Table-driven tests pair a
 * _data function with a body that Qt runs once per row, with init and cleanup around every row.
 * Where tours have to read the site list, the test hands that list over to the application hub,
 * and cleanup then clears both the local holder and the hub.
 */
#include "ModelFixture.h"
#include "app/ApplicationFacade.h"
#include "lib/interfaces/IIterator.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The site, tour and reward lists over the fixture park: sites 9, 11, 50, 51; tour t001 with
// 9, 11, 50; tour t002 with 51, 50.
class TestModelLists : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void isAllTourSiteVisited_data();
    void isAllTourSiteVisited();
    void setVisitedMatchesEntriesById();
    void setVisitedIgnoresWhatIsNotItsOwn_data();
    void setVisitedIgnoresWhatIsNotItsOwn();
    void sitesByTourFollowTheSiteList_data();
    void sitesByTourFollowTheSiteList();
    void siteEntriesInListOrder();
    void iteratorsShareTheList();
    void lookUpsThatFindNothingGiveNone();
    void toursCompletedOnlyWhenAsked();
    void toursWithoutRegisteredSitesKeepTheirFlags();
    void addSiteId();
    void cloneIsDeep();

private:
    SiteVo *site(const QString &id) const;
    void complete(const QStringList &ids);

    // Filled anew by init() for every test and row. It is null once a test has released the list
    // to the hub.
    std::unique_ptr<SitesVo> m_sites;
};

void TestModelLists::init()
{
    m_sites.reset(ModelFixture::makeSites());
}

void TestModelLists::cleanup()
{
    // Does nothing when the test has released the list. The hub goes in any case, so that a proxy
    // registered by one test is not found by the next.
    m_sites.reset();
    ApplicationFacade::destroyInstance();
}

SiteVo *TestModelLists::site(const QString &id) const
{
    // Gives null for an id outside the fixture. The tests use the result without checking it, so
    // they may pass only ids that exist.
    for (SiteVo *s : m_sites->siteList()) {
        if (s->locationId() == id)
            return s;
    }
    return nullptr;
}

void TestModelLists::complete(const QStringList &ids)
{
    for (const QString &id : ids)
        site(id)->setCompleted(true);
}

void TestModelLists::isAllTourSiteVisited_data()
{
    QTest::addColumn<QStringList>("completed");
    QTest::addColumn<QStringList>("visitedOnly");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<bool>("expected");
    // With no ids there is nothing left to complete, so the answer is true.
    QTest::newRow("no ids") << QStringList() << QStringList() << QStringList() << true;
    QTest::newRow("all completed") << QStringList{"9", "11", "50"} << QStringList() << QStringList{"9", "11", "50"} << true;
    QTest::newRow("ids in another order") << QStringList{"50", "51"} << QStringList() << QStringList{"51", "50"} << true;
    QTest::newRow("one not completed") << QStringList{"9", "50"} << QStringList() << QStringList{"9", "11", "50"} << false;
    QTest::newRow("visited is not completed") << QStringList{"9", "50"} << QStringList{"11"} << QStringList{"9", "11", "50"} << false;
    // Every fixture site is completed here, so the false answer comes from id 99 alone: an id
    // without a site counts as not done.
    QTest::newRow("unknown id") << QStringList{"9", "11", "50", "51"} << QStringList() << QStringList{"9", "99"} << false;
    // Site 9 is completed, yet asking for it twice gives false. A caller has to pass each id once.
    QTest::newRow("id twice") << QStringList{"9", "11", "50", "51"} << QStringList() << QStringList{"9", "9"} << false;
    // Ids are compared as text, not as numbers, so "09" does not find site "9".
    QTest::newRow("leading zero") << QStringList{"9", "11", "50", "51"} << QStringList() << QStringList{"09"} << false;
}

void TestModelLists::isAllTourSiteVisited()
{
    QFETCH(QStringList, completed);
    QFETCH(QStringList, visitedOnly);
    QFETCH(QStringList, ids);
    QFETCH(bool, expected);
    complete(completed);
    for (const QString &id : visitedOnly)
        site(id)->setVisited(true);
    // The query must leave the caller's list as it was; this copy is what the list is compared
    // with afterwards.
    const QStringList before = ids;
    QCOMPARE(m_sites->isAllTourSiteVisited(ids), expected);
    QCOMPARE(ids, before);
}

// The id is a QJsonValue and not a QString so that a row can also store a number under locationId.
static QJsonObject entry(const QJsonValue &id, bool visited, bool completed)
{
    return {{QStringLiteral("locationId"), id}, {QStringLiteral("visited"), visited},
            {QStringLiteral("completed"), completed}};
}

void TestModelLists::setVisitedMatchesEntriesById()
{
    // One spy per site, in list order: index 0 is site 9, 1 is 11, 2 is 50 and 3 is 51. They have
    // to be connected before the entries are applied, or the signals would be missed.
    QList<QSignalSpy *> spies;
    for (SiteVo *s : m_sites->siteList())
        spies.append(new QSignalSpy(s, &SiteVo::complete));
    // Out of list order; the same id twice (the first entry wins).
    m_sites->setVisited(QJsonArray{entry("50", true, false), entry("9", true, true), entry("50", true, true)});
    QVERIFY(site("9")->visited() && site("9")->completed());
    // The first entry for 50 says visited but not completed, the later one says completed.
    // Completed stays false, which shows that the later entry was not applied over the first.
    QVERIFY(site("50")->visited() && !site("50")->completed());
    QVERIFY(!site("11")->visited() && !site("11")->completed());
    // Only the sites that had an entry announce "complete", once each.
    QCOMPARE(spies[0]->count(), 1);
    QCOMPARE(spies[1]->count(), 0);
    // Site 50 had two entries and still announces once.
    QCOMPARE(spies[2]->count(), 1);
    QCOMPARE(spies[3]->count(), 0);
    qDeleteAll(spies);
}

void TestModelLists::setVisitedIgnoresWhatIsNotItsOwn_data()
{
    QTest::addColumn<QJsonArray>("entries");
    QTest::newRow("empty") << QJsonArray();
    QTest::newRow("foreign id") << QJsonArray{entry("999", true, true)};
    // The number 9 does not match the text id "9"; no conversion takes place.
    QTest::newRow("id as a number") << QJsonArray{entry(9, true, true)};
    QTest::newRow("no id") << QJsonArray{QJsonObject{{"visited", true}, {"completed", true}}};
    QTest::newRow("not objects") << QJsonArray{QStringLiteral("9"), 9, QJsonValue::Null, QJsonArray{"9"}};
}

void TestModelLists::setVisitedIgnoresWhatIsNotItsOwn()
{
    QFETCH(QJsonArray, entries);
    // One site is marked beforehand to show that unmatched entries, or an empty array, do not
    // clear existing state either. Applying entries is not a reset.
    site("11")->setVisited(true);
    m_sites->setVisited(entries);
    for (SiteVo *s : m_sites->siteList()) {
        QCOMPARE(s->visited(), s->locationId() == QStringLiteral("11"));
        QVERIFY(!s->completed());
    }
}

void TestModelLists::sitesByTourFollowTheSiteList_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("expected");
    // The result follows the site list and not the ids asked for: 51, 50 comes back as 50, 51.
    QTest::newRow("tour order differs") << QStringList{"51", "50"} << QStringList{"50", "51"};
    // A repeated id yields its site once, unlike in isAllTourSiteVisited(), where a repeat makes
    // the answer false.
    QTest::newRow("id twice") << QStringList{"11", "11", "9"} << QStringList{"9", "11"};
    QTest::newRow("unknown id") << QStringList{"77", "9"} << QStringList{"9"};
    QTest::newRow("none") << QStringList() << QStringList();
}

void TestModelLists::sitesByTourFollowTheSiteList()
{
    QFETCH(QStringList, ids);
    QFETCH(QStringList, expected);
    // The caller owns the iterator, hence the unique_ptr.
    const std::unique_ptr<IIterator> walk = m_sites->getSitesByTour(ids);
    QStringList found;
    while (walk->hasNext())
        found.append(*walk->getItem().value<SiteVo *>()->locationId());
    QCOMPARE(found, expected);
    // The records themselves, not copies.
    walk->reset();
    // The row without ids has no first element to compare with, so the check is skipped there.
    if (walk->hasNext())
        QCOMPARE(walk->getItem().value<SiteVo *>(), site(expected.first()));
}

void TestModelLists::siteEntriesInListOrder()
{
    site("50")->setVisited(true);
    const QJsonArray entries = m_sites->getData().toJsonArray();
    // Sites never visited are written too, with both flags false, so the count equals the whole
    // list.
    QCOMPARE(entries.size(), 4);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QJsonObject e = entries[i].toObject();
        // QJsonObject returns its keys sorted, so this compares the set of keys and not the order
        // in which they were inserted.
        QCOMPARE(e.keys(), QStringList({"completed", "locationId", "visited"}));
        QCOMPARE(e.value("locationId").toString(), ModelFixture::SITE_IDS[i]);
        QCOMPARE(e.value("visited").toBool(), ModelFixture::SITE_IDS[i] == "50");
    }
}

void TestModelLists::iteratorsShareTheList()
{
    // This record is owned here and dies with the test, while m_sites lives on until cleanup(). It
    // therefore has to be taken out of the list again before the end.
    auto extra = std::make_unique<SiteVo>();
    const std::unique_ptr<IIterator> one = m_sites->getSitesIterator();
    const std::unique_ptr<IIterator> other = m_sites->getSitesIterator();
    QVERIFY(one->addItem(QVariant::fromValue(extra.get())));
    // The second iterator was made before the addition and still counts 4 + 1 = 5, so iterators
    // work on the list itself and not on a snapshot.
    QCOMPARE(other->length(), 5);
    // Records compare by identity: the same record is refused, an equal one would not be.
    QVERIFY(!other->addItem(QVariant::fromValue(extra.get())));
    QVERIFY(other->removeItem(QVariant::fromValue(extra.get())));
    QCOMPARE(m_sites->siteList().size(), 4);
}

void TestModelLists::lookUpsThatFindNothingGiveNone()
{
    std::unique_ptr<ToursVo> tours(ModelFixture::makeTours());
    QCOMPARE(*tours->getTourVoByRewardId("r02")->tourId(), QStringLiteral("t002"));
    QCOMPARE(tours->getTourVoByRewardId("r09"), nullptr);
    QCOMPARE(tours->getTourVoByRewardId(""), nullptr);
    MapInfoVo *window = tours->getMapZoomPropertiesByTour("t002");
    QVERIFY(window);
    QCOMPARE(window->x(), 200.0);
    // The window is the tour's own object, reached by tour id or by reward id, and not a copy. The
    // pointer is good only as long as the tour lives.
    QCOMPARE(window, &tours->getTourVoByRewardId("r02")->mapInfo());
    QCOMPARE(tours->getMapZoomPropertiesByTour("t009"), nullptr);

    std::unique_ptr<RewardsVo> rewards(ModelFixture::makeRewards(*tours));
    // The total matches the three sites of tour t001: 9, 11 and 50.
    QCOMPARE(rewards->getRewardData("r01")->totalSites(), 3.0);
    // Rewards are found by reward id only; a tour id finds nothing.
    QCOMPARE(rewards->getRewardData("t001"), nullptr);
    QCOMPARE(rewards->getRewardIterator()->length(), 2);
}

void TestModelLists::toursCompletedOnlyWhenAsked()
{
    Facade *hub = ApplicationFacade::getInstance();
    // Released, not just read, so that cleanup() does not delete a list that the hub holds.
    SitesVo *sites = m_sites.release();
    hub->registerProxy(sites);
    auto *tours = ModelFixture::makeTours();
    hub->registerProxy(tours);
    TourVo *first = tours->getTourVoByRewardId("r01");
    TourVo *second = tours->getTourVoByRewardId("r02");

    // Completes 9, 11 and 50 but leaves 51 open. That finishes t001, while t002 needs both 51 and
    // 50.
    for (SiteVo *s : sites->siteList()) {
        if (first->containsSite(*s->locationId()))
            s->setCompleted(true);
    }
    // Completing the sites during a run changes no tour...
    QVERIFY(!first->completed());
    // ...until the stored state is applied.
    tours->setVisited();
    QVERIFY(first->completed());
    QVERIFY(!second->completed());
}

void TestModelLists::toursWithoutRegisteredSitesKeepTheirFlags()
{
    // Neither list is registered with the hub, so setVisited() has no sites to judge by. It must
    // then leave a true flag true and a false flag false.
    std::unique_ptr<ToursVo> tours(ModelFixture::makeTours());
    tours->getTourVoByRewardId("r02")->setCompleted(true);
    tours->setVisited();
    QVERIFY(tours->getTourVoByRewardId("r02")->completed());
    QVERIFY(!tours->getTourVoByRewardId("r01")->completed());
}

void TestModelLists::addSiteId()
{
    SiteVisitedVo stored(QJsonArray{entry("9", true, true)});
    QCOMPARE(stored.getProxyName(), QStringLiteral("SiteList"));
    // A stored entry for "9" is an object, not the text "9".
    QVERIFY(stored.addSiteId("9"));
    QVERIFY(!stored.addSiteId("9"));
    // Ids are told apart by their text, so "09" is a new one next to "9".
    QVERIFY(stored.addSiteId("09"));
    const QVariantList list = stored.getData().toList();
    // One stored object plus the two accepted ids; the refused repeat added nothing. New ids go at
    // the end, which puts "9" at index 1.
    QCOMPARE(list.size(), 3);
    QCOMPARE(list[1], QVariant(QStringLiteral("9")));
    QCOMPARE(stored.getIterator()->length(), 3);
}

void TestModelLists::cloneIsDeep()
{
    const QVariantMap original{{"ids", QVariantList{"9", QVariantMap{{"n", 1.5}}}}, {"flag", true}, {"none", QVariant()}};
    QVariant copy = SitesVo::clone(original);
    // Takes the nested list out, changes it and puts it back. Neither the clone nor its source may
    // see the third element.
    QVariantMap changed = copy.toMap();
    QVariantList ids = changed["ids"].toList();
    ids.append("11");
    changed["ids"] = ids;
    QCOMPARE(original.value("ids").toList().size(), 2);
    QCOMPARE(copy.toMap().value("ids").toList().size(), 2);
    QCOMPARE(copy.toMap().value("ids").toList().at(1).toMap().value("n").toDouble(), 1.5);
    QCOMPARE(copy.toMap().value("flag"), QVariant(true));
    QVERIFY(copy.toMap().value("none").isNull());
}

// Only model classes run here, so a QCoreApplication without a display is enough.
QTEST_GUILESS_MAIN(TestModelLists)
#include "tst_modellists.moc"
