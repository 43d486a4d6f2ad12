#include "FakeDeviceContext.h"
#include "app/ApplicationConst.h"
#include "app/ApplicationFacade.h"
#include "app/ApplicationNotification.h"
#include "app/model/PersistedDataFile.h"
#include "app/model/proxy/SitesVo.h"
#include "app/model/proxy/ToursVo.h"
#include "app/model/vo/SiteVo.h"
#include "app/model/vo/TourVo.h"
#include "lib/util/BackgroundFileWriter.h"
#include "lib/util/DataStorage.h"
#include "app/model/LanguageChoiceBody.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using C = ApplicationConst;
using N = ApplicationNotification;

// The whole life of the stored state through the real hub, the built-in content and both
// languages: the first start writes the short file, going to the background writes every site,
// and a later start puts the flags and the tours' completion back.
class TestRoundTrip : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstStartThenLaterStart_data();
    void firstStartThenLaterStart();

private:
    static QJsonObject readDataJson();
    static ApplicationFacade *hub() { return ApplicationFacade::getInstance(); }
    QTemporaryDir m_root;
    std::unique_ptr<FakeDeviceContext> m_app;
};

void TestRoundTrip::init()
{
    DataStorage::configure(QStringLiteral("iPhone OS 16.4"), QStringLiteral("IOS 16.4.1"), m_root.path());
    DataStorage::init();
    QFile::remove(PersistedDataFile::path());
    m_app = std::make_unique<FakeDeviceContext>(QStringLiteral("iphone"));
}

void TestRoundTrip::cleanup()
{
    m_app.reset();
}

QJsonObject TestRoundTrip::readDataJson()
{
    BackgroundFileWriter::waitForIdle(); // the saves sent so far are on disk
    QFile f(PersistedDataFile::path());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

void TestRoundTrip::firstStartThenLaterStart_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("homeTours");
    QTest::newRow("english") << "english" << "Trails";
    QTest::newRow("swedish") << "swedish" << "Turer";
}

void TestRoundTrip::firstStartThenLaterStart()
{
    QFETCH(QString, language);

    // First start: the language screen's choice.
    hub()->sendNotification(N::SET_LANGUAGE, QVariant::fromValue(LanguageChoiceBody{language, true}));
    QJsonObject stored = readDataJson();
    QCOMPARE(stored.keys(), (QStringList{QStringLiteral("imagesInfo"), QStringLiteral("language")}));
    QCOMPARE(stored.value(QStringLiteral("language")).toString(), language);
    QCOMPARE(stored.value(QStringLiteral("imagesInfo")).toArray().size(), 0);

    // The visitor walks tour t002 to its end and reaches one more site without completing it.
    auto *sites = hub()->retrieveProxy<SitesVo>(SitesVo::NAME);
    auto *tours = hub()->retrieveProxy<ToursVo>(ToursVo::NAME);
    QVERIFY(sites && tours);
    TourVo *t002 = nullptr;
    for (TourVo *tour : tours->toursList())
        if (tour->tourId() == QStringLiteral("t002"))
            t002 = tour;
    QVERIFY(t002);
    const QStringList walked = t002->sites();
    for (SiteVo *site : sites->siteList()) {
        if (walked.contains(*site->locationId())) {
            site->setVisited(true);
            site->setCompleted(true);
        }
    }
    SiteVo *onlyVisited = sites->siteList().first();
    QVERIFY(!walked.contains(*onlyVisited->locationId()));
    onlyVisited->setVisited(true);
    const QString onlyVisitedId = *onlyVisited->locationId();

    // Going to the background.
    hub()->sendNotification(N::SAVE_PERSISTED_DATA);
    stored = readDataJson();
    QCOMPARE(stored.keys().size(), 3);
    const QJsonArray entries = stored.value(QStringLiteral("sites")).toArray();
    QCOMPARE(entries.size(), 34);
    QCOMPARE(entries.first().toObject().value(QStringLiteral("locationId")).toString(), QStringLiteral("9"));

    // A later start, in a new process as far as the model knows.
    ApplicationFacade::destroyInstance();
    hub()->sendNotification(N::LOAD_PERSISTED_DATA);
    QTRY_VERIFY(hub()->hasProxy(C::PROXY_PERSIST_DATA) && hub()->pendingCommandCount() == 0);
    sites = hub()->retrieveProxy<SitesVo>(SitesVo::NAME);
    tours = hub()->retrieveProxy<ToursVo>(ToursVo::NAME);
    QVERIFY(sites && tours);
    for (SiteVo *site : sites->siteList()) {
        const bool done = walked.contains(*site->locationId());
        QCOMPARE(site->completed(), done);
        QCOMPARE(site->visited(), done || *site->locationId() == onlyVisitedId);
    }
    for (TourVo *tour : tours->toursList())
        QCOMPARE(tour->completed(), tour->tourId() == QStringLiteral("t002"));

    // And saving again writes the same file.
    const QByteArray before = QJsonDocument(readDataJson()).toJson();
    hub()->sendNotification(N::SAVE_PERSISTED_DATA);
    QCOMPARE(QJsonDocument(readDataJson()).toJson(), before);
}

QTEST_GUILESS_MAIN(TestRoundTrip)
#include "tst_roundtrip.moc"
