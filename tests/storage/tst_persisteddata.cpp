/*
 * Takes data.json through the app's load and save notifications and checks both the model in the
 * hub and the bytes on disk. A test seeds the file, load() waits until the command has finished,
 * and the test then reads or changes the proxies before it sends a save. The save hands its bytes
 * to the background writer, so the file must not be read until that writer is idle; saved() waits
 * for this and parses the result. The directory and the device context are new for each test,
 * while hub, writer and pop-up are reached through static calls and can carry state over. A test
 * that blocks the writer therefore has to release it before it waits for a save.
 */
#include "FakeDeviceContext.h"
#include "ModelFixture.h"
#include "app/ApplicationConst.h"
#include "app/ApplicationFacade.h"
#include "app/ApplicationNotification.h"
#include "app/model/PersistedDataFile.h"
#include "app/model/vo/ImageInfoVo.h"
#include "lib/interfaces/IIterator.h"
#include "app/model/proxy/LanguagesVo.h"
#include "app/model/proxy/SitesVo.h"
#include "app/model/vo/SiteVo.h"
#include "app/util/SaveFailureNotice.h"
#include "lib/util/BackgroundFileWriter.h"
#include "lib/util/DataStorage.h"
#include "lib/util/PopUpUtil.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <sys/stat.h>

using N = ApplicationNotification;
using ModelFixture::LanguageStandIn;

// data.json through the hub: the later start's load, and the save on every trip to the
// background, with a stand-in language command that builds a four-site park.
class TestPersistedData : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void loadIsAsynchronous();
    void hubEndedDuringLoad();
    void roundTripKeepsWhatItDoesNotUse();
    void storedSitesGoBackOntoTheirOwnSites();
    void toursCompletedFromStoredSites();
    void noStoredSites_data();
    void noStoredSites();
    void twoSavesWriteTheSame();
    void everyKeyKeepsItsStoredName_data();
    void everyKeyKeepsItsStoredName();
    void saveBeforeTheModelWritesNothing_data();
    void saveBeforeTheModelWritesNothing();
    void unusableFileIsSetAside_data();
    void unusableFileIsSetAside();
    void pictureAddedDuringTheRunIsSaved();
    void hostileFileIsSetAside_data();
    void hostileFileIsSetAside();
    void picturesThatAreNotObjectsAreDropped();
    void failedSavesAreToldOnceAndRetried();
    void aFullStorageIsToldAsFull();
    void aSaveHoldsNothingUpAndLandsInOrder();
    void aSaveStillWaitingAtTheEndLands();

private:
    void seed(const QJsonObject &data);
    void seedBytes(const QByteArray &bytes);
    // Sends the load and waits until the command has finished.
    void load();
    QJsonObject saved();
    Facade *hub() const { return ApplicationFacade::getInstance(); }

    std::unique_ptr<QTemporaryDir> m_root;
    // Declared after the directory and taken down before it, here and in cleanup(), so the device
    // does not outlive the place it stores to.
    std::unique_ptr<FakeDeviceContext> m_app;
};

// The storage is configured first, because the path that seedBytes() writes to lies in the
// directory given here.
void TestPersistedData::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    DataStorage::configure(QStringLiteral("Android 13"), QStringLiteral("Dalvik 2.1"), m_root->path());
    DataStorage::init();
    m_app = std::make_unique<FakeDeviceContext>(QStringLiteral("android"));
    // Bound again for each test, since a hub does not last through them all: hubEndedDuringLoad
    // destroys it.
    ModelFixture::bindLanguage(hub());
}

// A pop-up left open would reach into the next test, where several checks ask that none is open.
void TestPersistedData::cleanup()
{
    if (PopUpUtil::getInstance()->isOpen())
        PopUpUtil::getInstance()->handlePopUpEvent();
    m_app.reset();
    m_root.reset();
}

void TestPersistedData::seed(const QJsonObject &data)
{
    seedBytes(QJsonDocument(data).toJson());
}

// Writes straight to the path, past the app's writer, so that a test can also plant bytes that are
// no JSON at all. The file is closed on return and so complete before a load. A failed QVERIFY
// leaves only this helper: the test goes on but is marked as failed.
void TestPersistedData::seedBytes(const QByteArray &bytes)
{
    QFile out(PersistedDataFile::path());
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
}

// The count also drops to zero when the file is refused, so the tests of unusable files wait with
// this too.
void TestPersistedData::load()
{
    hub()->sendNotification(N::LOAD_PERSISTED_DATA);
    QTRY_COMPARE(hub()->pendingCommandCount(), 0);
}

// Waits for the worker first, as the save notification returns before the file is written. A
// missing file or one that is no object comes back as an empty object, so a check of a stored
// value then fails on the missing key.
QJsonObject TestPersistedData::saved()
{
    BackgroundFileWriter::waitForIdle();
    QFile in(PersistedDataFile::path());
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(in.readAll()).object();
}

// The form of an entry without a visit time. Comparisons take the whole object, so a saved entry
// with any further key would not be equal.
static QJsonObject siteEntry(const QString &id, bool visited, bool completed)
{
    return {{QStringLiteral("locationId"), id}, {QStringLiteral("visited"), visited},
            {QStringLiteral("completed"), completed}};
}

void TestPersistedData::loadIsAsynchronous()
{
    seed({{QStringLiteral("language"), QStringLiteral("english")}});
    hub()->sendNotification(N::LOAD_PERSISTED_DATA);
    // The send has returned, the file has not been applied yet, and the command waits for it.
    QCOMPARE(hub()->pendingCommandCount(), 1);
    // The event loop has not run since the send, so a language already handed on would mean that
    // the load was done in place.
    QVERIFY(LanguageStandIn::bodies().isEmpty());
    QTRY_COMPARE(hub()->pendingCommandCount(), 0);
    QCOMPARE(LanguageStandIn::bodies().size(), 1);
    const LanguageChoiceBody body = LanguageStandIn::bodies().first();
    QCOMPARE(body.language, QStringLiteral("english"));
    // The language has just come out of the file, so the load does not ask for it to be written
    // back.
    QCOMPARE(body.writeToFile, false);
}

void TestPersistedData::hubEndedDuringLoad()
{
    seed({{QStringLiteral("language"), QStringLiteral("english")}});
    hub()->sendNotification(N::LOAD_PERSISTED_DATA);
    // The loop has not turned since the send, so the command is still pending when its hub goes,
    // as loadIsAsynchronous shows.
    ApplicationFacade::destroyInstance();
    // The read still finishes on its thread; nothing may be delivered to the ended command.
    QTest::qWait(50);
    QVERIFY(LanguageStandIn::bodies().isEmpty());
}

void TestPersistedData::roundTripKeepsWhatItDoesNotUse()
{
    // A key the app does not know, holding an object with a list of mixed types, so that a copy
    // which flattens or filters values is noticed.
    const QJsonObject unknown{{QStringLiteral("nested"), QJsonArray{1, QJsonValue::Null, QStringLiteral("x")}}};
    const QJsonObject full{{QStringLiteral("name"), QStringLiteral("Tue May 1 09:05:03 GMT+0200 2001")},
                           {QStringLiteral("comments"), QStringLiteral("Fin utsikt")},
                           {QStringLiteral("url"), QStringLiteral("file:///p/1.jpg")},
                           {QStringLiteral("latitude"), QStringLiteral("59.1")},
                           {QStringLiteral("longitude"), QStringLiteral("18.2")},
                           {QStringLiteral("orientation"), 6}};
    // Only name and url: the other four fields have to come back with a default.
    const QJsonObject bare{{QStringLiteral("name"), QStringLiteral("IMG_2.jpg")},
                           {QStringLiteral("url"), QStringLiteral("file:///p/2.jpg")}};
    seed({{QStringLiteral("language"), QStringLiteral("norsk")},
          {QStringLiteral("futureKey"), unknown},
          {QStringLiteral("imagesInfo"), QJsonArray{full, bare}}});
    load();

    // Another language than "english" goes to the language command as it is.
    QCOMPARE(LanguageStandIn::bodies().first().language, QStringLiteral("norsk"));
    auto *images = hub()->retrieveProxy<ImagesInfoVo>(ImagesInfoVo::NAME);
    QVERIFY(images);
    const QList<ImageInfoVo *> list = images->imagesList();
    QCOMPARE(list.size(), 2);
    // A stored orientation is kept, a missing one reads as 0, and a missing comment stays unset
    // instead of turning into an empty text.
    QCOMPARE(list[0]->orientation(), 6u);
    QCOMPARE(list[1]->orientation(), 0u);
    QCOMPARE(list[1]->comments(), std::nullopt);
    // The date taken is not a stored field; after a load it equals the name.
    for (const ImageInfoVo *image : list)
        QCOMPARE(image->dateTake(), image->name());

    hub()->sendNotification(N::SAVE_PERSISTED_DATA);
    const QJsonObject file = saved();
    QCOMPARE(file.value(QStringLiteral("language")).toString(), QStringLiteral("norsk"));
    QCOMPARE(file.value(QStringLiteral("futureKey")).toObject(), unknown);
    const QJsonArray pictures = file.value(QStringLiteral("imagesInfo")).toArray();
    QCOMPARE(pictures.size(), 2);
    // Equality of the whole object: no field lost, none changed in type and none added, so the
    // unset upload fields are left out.
    QCOMPARE(pictures[0].toObject(), full);
    const QJsonObject bareBack = pictures[1].toObject();
    // A save writes six keys even for the bare picture. keys() returns them sorted, so this list
    // has to be in alphabetical order.
    QCOMPARE(bareBack.keys(), QStringList({"comments", "latitude", "longitude", "name", "orientation", "url"}));
    QVERIFY(bareBack.value(QStringLiteral("comments")).isNull());
    QVERIFY(bareBack.value(QStringLiteral("latitude")).isNull());
    QVERIFY(bareBack.value(QStringLiteral("longitude")).isNull());
    // The default of -1 tells a stored 0 from a key that is missing.
    QCOMPARE(bareBack.value(QStringLiteral("orientation")).toInt(-1), 0);
    QCOMPARE(bareBack.value(QStringLiteral("name")), bare.value(QStringLiteral("name")));
    // The seed had no sites at all, yet the save lists every site of the park.
    QCOMPARE(file.value(QStringLiteral("sites")).toArray().size(), ModelFixture::SITE_IDS.size());
}

void TestPersistedData::storedSitesGoBackOntoTheirOwnSites()
{
    // Another order than the site list, a foreign id, and one site with no entry at all.
    seed({{QStringLiteral("language"), QStringLiteral("swedish")},
          {QStringLiteral("sites"), QJsonArray{siteEntry("51", true, true), siteEntry("999", true, true),
                                               siteEntry("9", true, false), siteEntry("50", false, true)}}});
    load();

    auto *sites = hub()->retrieveProxy<SitesVo>(SitesVo::NAME);
    QVERIFY(sites);
    // Keyed by id, so the check does not depend on the order of the site list.
    QHash<QString, QPair<bool, bool>> flags;
    for (SiteVo *site : sites->siteList())
        flags.insert(*site->locationId(), {site->visited(), site->completed()});
    QCOMPARE(flags.value("9"), qMakePair(true, false));
    // The site without an entry keeps both flags false; it must not take over those of a neighbour
    // in the list.
    QCOMPARE(flags.value("11"), qMakePair(false, false));
    QCOMPARE(flags.value("50"), qMakePair(false, true));
    QCOMPARE(flags.value("51"), qMakePair(true, true));

    auto *siteList = hub()->retrieveProxy<SiteVisitedVo>(SiteVisitedVo::NAME);
    QVERIFY(siteList);
    // The raw list as stored, "51", "999", "9" and "50", so the foreign entry still counts here.
    // The four entries saved below are others: "9", "11", "50" and "51".
    QCOMPARE(siteList->getData().toList().size(), 4);

    hub()->sendNotification(N::SAVE_PERSISTED_DATA);
    // Saved in site-list order, one entry per site; the foreign entry is gone.
    const QJsonArray expected{siteEntry("9", true, false), siteEntry("11", false, false),
                              siteEntry("50", false, true), siteEntry("51", true, true)};
    QCOMPARE(saved().value(QStringLiteral("sites")).toArray(), expected);
}

void TestPersistedData::toursCompletedFromStoredSites()
{
    // Every site of the first tour is stored as completed; the tour's own state is in no stored
    // key and has to follow from them.
    QJsonArray entries;
    for (const QString &id : ModelFixture::TOUR1_SITES)
        entries.append(siteEntry(id, true, true));
    seed({{QStringLiteral("language"), QStringLiteral("english")}, {QStringLiteral("sites"), entries}});
    load();

    auto *tours = hub()->retrieveProxy<ToursVo>(ToursVo::NAME);
    QVERIFY(tours);
    QCOMPARE(tours->getTourVoByRewardId("r01")->completed(), true);
    // Shares "50" with the first tour, but "51" is not completed.
    QCOMPARE(tours->getTourVoByRewardId("r02")->completed(), false);
}

// Four ways for a file to hold no usable site list: key absent, list empty, value null, value of
// another type. The last two rows spoil the picture list as well, and all four have to end in the
// same model.
void TestPersistedData::noStoredSites_data()
{
    QTest::addColumn<QJsonObject>("data");
    const QJsonObject chosen{{QStringLiteral("language"), QStringLiteral("english")},
                             {QStringLiteral("imagesInfo"), QJsonArray()}};
    QTest::newRow("file written at language choice") << chosen;
    QJsonObject empty = chosen;
    empty.insert(QStringLiteral("sites"), QJsonArray());
    QTest::newRow("empty list") << empty;
    QJsonObject null = chosen;
    null.insert(QStringLiteral("sites"), QJsonValue::Null);
    null.insert(QStringLiteral("imagesInfo"), QJsonValue::Null);
    QTest::newRow("nulls") << null;
    // A text and a number where lists belong: they count as empty lists and do not make the whole
    // file unusable.
    QJsonObject wrong = chosen;
    wrong.insert(QStringLiteral("sites"), QStringLiteral("9"));
    wrong.insert(QStringLiteral("imagesInfo"), 7);
    QTest::newRow("not lists") << wrong;
}

void TestPersistedData::noStoredSites()
{
    QFETCH(QJsonObject, data);
    seed(data);
    load();

    for (SiteVo *site : hub()->retrieveProxy<SitesVo>(SitesVo::NAME)->siteList()) {
        QVERIFY(!site->visited());
        QVERIFY(!site->completed());
    }
    for (TourVo *tour : hub()->retrieveProxy<ToursVo>(ToursVo::NAME)->toursList())
        QVERIFY(!tour->completed());
    QCOMPARE(hub()->retrieveProxy<ImagesInfoVo>(ImagesInfoVo::NAME)->imagesList().size(), 0);
    // The persisted object now holds both lists, and the stored-list proxy is empty.
    const QJsonObject persisted = hub()->retrieveProxy(ApplicationConst::PROXY_PERSIST_DATA)->getData().toJsonObject();
    // Comparing with a JSON array tells an empty list from null, from a missing key and from the
    // wrong type that was seeded.
    QCOMPARE(persisted.value(QStringLiteral("sites")), QJsonValue(QJsonArray()));
    QCOMPARE(persisted.value(QStringLiteral("imagesInfo")), QJsonValue(QJsonArray()));
    QCOMPARE(hub()->retrieveProxy(SiteVisitedVo::NAME)->getData().toList().size(), 0);

    hub()->sendNotification(N::SAVE_PERSISTED_DATA);
    const QJsonArray sites = saved().value(QStringLiteral("sites")).toArray();
    QCOMPARE(sites.size(), ModelFixture::SITE_IDS.size());
    // By index, so the order of the saved list is checked together with its values.
    for (qsizetype i = 0; i < sites.size(); ++i)
        QCOMPARE(sites[i].toObject(), siteEntry(ModelFixture::SITE_IDS[i], false, false));
}

void TestPersistedData::everyKeyKeepsItsStoredName_data()
{
    // Each key the app reads and writes, beside the name files on phones already hold: the name
    // is the format, so a renamed constant must fail here rather than lose the visitor's state.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("where"); // "top", "site" or "picture"
    using K = PersistedDataFile::Key;
    // The constants are plain C strings, turned into QString here to fit the column type.
    const auto row = [](const char *tag, const char *key, const char *stored, const char *where) {
        QTest::newRow(tag) << QString::fromLatin1(key) << QString::fromLatin1(stored) << QString::fromLatin1(where);
    };
    row("language", K::LANGUAGE, "language", "top");
    row("pictures", K::PICTURES, "imagesInfo", "top");
    row("sites", K::SITES, "sites", "top");
    row("read aloud on arrival", K::READ_ALOUD_ON_ARRIVAL, "readAloudOnArrival", "top");
    row("site id", K::SITE_ID, "locationId", "site");
    row("site visited", K::SITE_VISITED, "visited", "site");
    row("site visited at", K::SITE_VISITED_AT, "visitedAt", "site");
    row("site completed", K::SITE_COMPLETED, "completed", "site");
    row("picture name", K::PICTURE_NAME, "name", "picture");
    row("picture comments", K::PICTURE_COMMENTS, "comments", "picture");
    row("picture url", K::PICTURE_URL, "url", "picture");
    row("picture latitude", K::PICTURE_LATITUDE, "latitude", "picture");
    row("picture longitude", K::PICTURE_LONGITUDE, "longitude", "picture");
    row("picture orientation", K::PICTURE_ORIENTATION, "orientation", "picture");
    row("picture upload id", K::PICTURE_UPLOAD_ID, "uploadId", "picture");
    row("picture waiting", K::PICTURE_WAITING, "waitingToSend", "picture");
}

// Checks the constant itself, then the same key through a whole load and save, because a right
// constant does not yet show that the code uses it for that field.
void TestPersistedData::everyKeyKeepsItsStoredName()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, where);
    QCOMPARE(key, stored);

    // A file as an earlier version wrote it, every field set, goes through a load and a save.
    const QByteArray earlier = R"({"imagesInfo":[{"comments":"by the lake","latitude":"60.42","longitude":"14.77",)"
                               R"("name":"Tue May 1 09:05:03 GMT+0200 2001","orientation":6,)"
                               R"("uploadId":"0123456789abcdef0123456789abcdef","url":"file:///p/1.jpg","waitingToSend":true}],)"
                               R"("language":"english","readAloudOnArrival":true,)"
                               R"("sites":[{"completed":true,"locationId":"11","visited":true,"visitedAt":1700000000000}]})";
    seedBytes(earlier);
    load();
    hub()->sendNotification(N::SAVE_PERSISTED_DATA);
    const QJsonObject file = saved();
    const QJsonObject before = QJsonDocument::fromJson(earlier).object();
    // Finds the row's value in a whole file, at the top level or in one entry of a list. A key
    // that is gone gives Undefined, which cannot match, as the earlier file has every field set.
    const auto inside = [&stored, &where](const QJsonObject &top) {
        if (where == QLatin1String("top"))
            return top.value(stored);
        const char *list = where == QLatin1String("site") ? PersistedDataFile::Key::SITES : PersistedDataFile::Key::PICTURES;
        // A saved file lists all sites of the park, with "9" first, so the site entry is looked up
        // by the seeded id "11". The picture list has one entry, and the first will do.
        for (const QJsonValue &entry : top.value(QLatin1String(list)).toArray())
            if (where == QLatin1String("picture") || entry.toObject().value(QLatin1String("locationId")) == QJsonValue(QStringLiteral("11")))
                return entry.toObject().value(stored);
        return QJsonValue(QJsonValue::Undefined);
    };
    // The list itself grows from one entry to one for each site, so it cannot equal the seed; its
    // fields are compared in rows of their own.
    if (stored == QLatin1String("sites"))
        QVERIFY(file.value(stored).isArray()); // every site of the park now, not only the stored one
    else
        QCOMPARE(inside(file), inside(before));
}

void TestPersistedData::twoSavesWriteTheSame()
{
    seed({{QStringLiteral("language"), QStringLiteral("english")},
          {QStringLiteral("other"), QJsonObject{{QStringLiteral("b"), 1}, {QStringLiteral("a"), 2}}},
          {QStringLiteral("sites"), QJsonArray{siteEntry("11", true, false)}}});
    load();
    hub()->sendNotification(N::SAVE_PERSISTED_DATA);
    // Without this wait the file might not be there to read yet, and the second save could take
    // the place of the first while it was still pending.
    BackgroundFileWriter::waitForIdle();
    QFile first(PersistedDataFile::path());
    QVERIFY(first.open(QIODevice::ReadOnly));
    const QByteArray once = first.readAll();
    first.close();
    hub()->sendNotification(N::SAVE_PERSISTED_DATA);
    BackgroundFileWriter::waitForIdle();
    QFile second(PersistedDataFile::path());
    QVERIFY(second.open(QIODevice::ReadOnly));
    // Bytes, not parsed objects: a change in the order of keys or in the spacing would fail too.
    QCOMPARE(second.readAll(), once);
}

// A save needs the persisted object, the pictures and the sites. Each row leaves out at least one
// of them or, in the last, registers a persisted object that is only a text.
void TestPersistedData::saveBeforeTheModelWritesNothing_data()
{
    QTest::addColumn<QStringList>("registered");
    QTest::newRow("no proxies") << QStringList();
    QTest::newRow("persisted object only") << QStringList{ApplicationConst::PROXY_PERSIST_DATA};
    QTest::newRow("no sites") << QStringList{ApplicationConst::PROXY_PERSIST_DATA, ImagesInfoVo::NAME};
    QTest::newRow("no pictures") << QStringList{ApplicationConst::PROXY_PERSIST_DATA, SitesVo::NAME};
    QTest::newRow("persisted object not an object") << QStringList{"brokenPersistData", ImagesInfoVo::NAME, SitesVo::NAME};
}

void TestPersistedData::saveBeforeTheModelWritesNothing()
{
    QFETCH(QStringList, registered);
    for (const QString &name : registered) {
        // "brokenPersistData" is no proxy name but a mark of this test: it registers a text under
        // the name of the persisted object.
        if (name == ApplicationConst::PROXY_PERSIST_DATA)
            hub()->registerProxy(new Proxy(name, QVariant::fromValue(QJsonObject{{"language", "english"}})));
        else if (name == "brokenPersistData")
            hub()->registerProxy(new Proxy(ApplicationConst::PROXY_PERSIST_DATA, QStringLiteral("english")));
        else if (name == ImagesInfoVo::NAME)
            hub()->registerProxy(new ImagesInfoVo());
        else if (name == SitesVo::NAME)
            hub()->registerProxy(ModelFixture::makeSites());
    }
    hub()->sendNotification(N::SAVE_PERSISTED_DATA);
    BackgroundFileWriter::waitForIdle();
    // Writing now would put a file without the visitor's state where the real one belongs, so the
    // save has to leave the path alone.
    QVERIFY(!QFile::exists(PersistedDataFile::path()));
    // Looks at the whole directory, so a stray file under another name is noticed as well.
    QCOMPARE(QDir(DataStorage::filePrivate()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
}

void TestPersistedData::unusableFileIsSetAside_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("cut short") << QByteArray("{\"language\":\"eng");
    // Valid JSON, but the top level has to be an object.
    QTest::newRow("a list") << QByteArray("[{\"language\":\"english\"}]");
    // The length is given because of the zero byte: 3 bytes and then 7 letters make 10, while a
    // plain C string would end after the first 2.
    QTest::newRow("not text") << QByteArray("\xff\xfe\x00garbage", 10);
    // The file exists with nothing in it, which is not the same as having no file.
    QTest::newRow("empty") << QByteArray();
}

void TestPersistedData::unusableFileIsSetAside()
{
    QFETCH(QByteArray, bytes);
    seedBytes(bytes);
    // A picture beside data.json: setting the file aside must not sweep up the rest of the
    // directory.
    QFile other(DataStorage::filePrivate() + QStringLiteral("/1700000000000.jpg"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("jpeg");
    other.close();

    load();

    // Nothing of the file has reached the model, so the app stands as it does on a first start.
    QVERIFY(LanguageStandIn::bodies().isEmpty());
    QVERIFY(!hub()->hasProxy(ApplicationConst::PROXY_PERSIST_DATA));
    QVERIFY(!hub()->hasProxy(SitesVo::NAME));
    QVERIFY(!QFile::exists(PersistedDataFile::path()));
    const QString aside = PersistedDataFile::lastSetAsideName();
    // The new name keeps the old path in front, so the file stays in the same directory; only the
    // end differs.
    QVERIFY(aside.startsWith(PersistedDataFile::path() + QStringLiteral(".unreadable-")));
    QFile kept(aside);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // Moved, not rewritten: the visitor's bytes are still there, however little the app can make
    // of them.
    QCOMPARE(kept.readAll(), bytes);
    QVERIFY(QFile::exists(other.fileName()));
    // A save now finds no model and leaves the directory as it is.
    hub()->sendNotification(N::SAVE_PERSISTED_DATA);
    BackgroundFileWriter::waitForIdle();
    QVERIFY(!QFile::exists(PersistedDataFile::path()));
}

// Adds a picture through the iterator after the load, so the save has to take the list from the
// model and not from what was loaded.
void TestPersistedData::pictureAddedDuringTheRunIsSaved()
{
    seed({{QStringLiteral("language"), QStringLiteral("english")}, {QStringLiteral("imagesInfo"), QJsonArray()}});
    load();
    auto *images = hub()->retrieveProxy<ImagesInfoVo>(ImagesInfoVo::NAME);
    auto *picture = new ImageInfoVo();
    picture->setName(QStringLiteral("1700000000000.jpg"));
    picture->setUrl(QStringLiteral("file:///private/1700000000000.jpg"));
    QVERIFY(images->getImagesIterator()->addItem(QVariant::fromValue(picture)));
    QCOMPARE(images->imagesList(), QList<ImageInfoVo *>{picture});

    hub()->sendNotification(N::SAVE_PERSISTED_DATA);
    const QJsonArray pictures = saved().value(QStringLiteral("imagesInfo")).toArray();
    QCOMPARE(pictures.size(), 1);
    QCOMPARE(pictures[0].toObject().value(QStringLiteral("url")).toString(), picture->url().value());
    // The default would appear for a JSON null, so this asks for an empty text. A new picture
    // starts with one, whereas a loaded picture without the key is saved as null.
    QCOMPARE(pictures[0].toObject().value(QStringLiteral("comments")).toString(QStringLiteral("<null>")), QString());
}

// Things under the file's name that are not a plain file, and one plain file that is too large.
// Some would hang or exhaust a reader that simply opened the path, so the kind has to be settled
// before the content is read.
void TestPersistedData::hostileFileIsSetAside_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a pipe, which would block a read for ever") << "fifo";
    QTest::newRow("a link to an endless device") << "link to /dev/zero";
    QTest::newRow("a link to a good file elsewhere") << "link to a file";
    QTest::newRow("a link that leads nowhere") << "dangling link";
    QTest::newRow("a directory") << "directory";
    QTest::newRow("larger than any real state") << "oversized";
}

void TestPersistedData::hostileFileIsSetAside()
{
    QFETCH(QString, kind);
    const QString file = PersistedDataFile::path();
    const QByteArray good = QJsonDocument(QJsonObject{{QStringLiteral("language"), QStringLiteral("english")}}).toJson();
    // A second directory, outside the app's own, for the links to lead to.
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("data.json"));
    if (kind == QLatin1String("fifo")) {
        // Nobody opens the pipe for writing, so an ordinary open for reading would wait without
        // end.
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else if (kind == QLatin1String("link to /dev/zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
    } else if (kind == QLatin1String("link to a file")) {
        QFile out(outside);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(good);
        out.close();
        // The target is valid JSON, so a refusal can only be due to the link.
        QVERIFY(QFile::link(outside, file));
    } else if (kind == QLatin1String("dangling link")) {
        QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("gone")), file));
    } else if (kind == QLatin1String("directory")) {
        QVERIFY(QDir().mkpath(file));
    } else {
        // Sparse: a valid start, then holes up to just over the limit.
        seedBytes(good);
        QFile grow(file);
        // One byte past the limit. The added part takes up no blocks on most file systems, so the
        // test needs little room.
        QVERIFY(grow.resize(PersistedDataFile::MAX_SIZE + 1));
    }
    // Has to hold for every kind, the dangling link included, for which QFile::exists would say no
    // because it follows the link.
    QVERIFY(PersistedDataFile::exists());

    load();

    // A first start, with the file kept aside as it was.
    QVERIFY(LanguageStandIn::bodies().isEmpty());
    QVERIFY(!hub()->hasProxy(ApplicationConst::PROXY_PERSIST_DATA));
    // The name has to be free again, not merely ignored, or the next save would meet the same
    // obstacle.
    QVERIFY(!PersistedDataFile::exists());
    const QString aside = PersistedDataFile::lastSetAsideName();
    QVERIFY2(aside.startsWith(file + QStringLiteral(".unreadable-")), qPrintable(aside));
    const QFileInfo kept(aside);
    // The link is asked about first, as exists() follows it and would deny a dangling link that
    // was correctly moved.
    QVERIFY(kept.isSymLink() || kept.exists());
    if (kind == QLatin1String("link to a file")) {
        // The link itself was moved, not a copy of what it leads to, and the file outside keeps
        // its name and content.
        QVERIFY(kept.isSymLink());
        QFile target(outside);
        QVERIFY(target.open(QIODevice::ReadOnly));
        QCOMPARE(target.readAll(), good);
    }
    // The next save (the language choice) writes a plain file in the private directory.
    QVERIFY(DataStorage::writeData(file, QStringLiteral("{}")));
    QVERIFY(QFileInfo(file).isFile() && !QFileInfo(file).isSymLink());
}

void TestPersistedData::picturesThatAreNotObjectsAreDropped()
{
    const QJsonObject picture{{QStringLiteral("name"), QStringLiteral("IMG_1.jpg")},
                              {QStringLiteral("url"), QStringLiteral("file:///p/1.jpg")}};
    seed({{QStringLiteral("language"), QStringLiteral("english")},
          {QStringLiteral("imagesInfo"),
           QJsonArray{QJsonValue::Null, 7, QStringLiteral("x"), true, QJsonArray{1}, picture, 2.5}}});
    load();
    const QList<ImageInfoVo *> list = hub()->retrieveProxy<ImagesInfoVo>(ImagesInfoVo::NAME)->imagesList();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list[0]->name(), QStringLiteral("IMG_1.jpg"));
    hub()->sendNotification(N::SAVE_PERSISTED_DATA);
    // The save builds the list from the model, so the dropped entries do not come back into the
    // file.
    QCOMPARE(saved().value(QStringLiteral("imagesInfo")).toArray().size(), 1);
}

namespace {
// The English texts, which the stand-in language command does not register.
void speakEnglish(Facade *hub)
{
    auto *language = new LanguagesVo();
    language->setLanguageLabel(LanguagesVo::ENGLISH);
    hub->registerProxy(language);
}

// Needs a finished load, as there is no site list before it. Saves keep the order of this list, so
// the same site is the first entry of the saved "sites".
SiteVo *firstSite(Facade *hub)
{
    return hub->retrieveProxy<SitesVo>(SitesVo::NAME)->siteList().first();
}
} // namespace

void TestPersistedData::failedSavesAreToldOnceAndRetried()
{
    seed({{QStringLiteral("language"), QStringLiteral("english")}});
    load();
    speakEnglish(hub());
    // data.json cannot be written: a directory stands under its name.
    QVERIFY(QFile::remove(PersistedDataFile::path()));
    QVERIFY(QDir().mkdir(PersistedDataFile::path()));

    // A visit while nothing can be written.
    firstSite(hub())->setVisited(true);
    hub()->sendNotification(N::SAVE_PERSISTED_DATA);
    // Told when the worker's write has failed, through the event loop.
    QTRY_VERIFY(PopUpUtil::getInstance()->isOpen());
    QCOMPARE(PopUpUtil::getInstance()->message(),
             QStringLiteral("Your visits and pictures could not be saved on the phone. The app will try again each time it saves."));
    // Closes the first notice, so that an open pop-up further down can only be a new one.
    PopUpUtil::getInstance()->pressButton(QStringLiteral("1"));

    // Told once a run: the next failed saves say nothing, however quickly they come.
    for (int i = 0; i < 5; ++i)
        hub()->sendNotification(N::SAVE_PERSISTED_DATA);
    BackgroundFileWriter::waitForIdle();
    // Reports of failed writes come through the event loop; without this turn a second notice
    // would still be queued and the check below would prove nothing.
    QCoreApplication::processEvents();
    QVERIFY(!PopUpUtil::getInstance()->isOpen());

    // Room again: the next save point writes everything, the visit made meanwhile included.
    QVERIFY(QDir().rmdir(PersistedDataFile::path()));
    hub()->sendNotification(N::SAVE_PERSISTED_DATA);
    BackgroundFileWriter::waitForIdle();
    QCoreApplication::processEvents();
    QVERIFY(!PopUpUtil::getInstance()->isOpen());
    const QJsonArray sites = saved().value(QStringLiteral("sites")).toArray();
    QVERIFY(!sites.isEmpty());
    // The visit was made while writes failed. It is still in the model, and a save writes the
    // whole state, so one success makes up for the failures before it.
    QCOMPARE(sites.first().toObject().value(QStringLiteral("visited")).toBool(), true);
}

// A directory in the file's place gives the general message; only a file system without free
// blocks brings the one about full storage. Where it cannot be mounted the test is skipped, not
// failed.
void TestPersistedData::aFullStorageIsToldAsFull()
{
    // A small file system of its own, which a filler fills to the last block.
    const QString mountPoint = m_root->filePath(QStringLiteral("small"));
    QVERIFY(QDir().mkpath(mountPoint));
    if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                    QStringLiteral("size=256k"), QStringLiteral("tmpfs"), mountPoint}) != 0)
        QSKIP("cannot mount a small file system here (needs root)");
    // Runs on every way out of the test, a failed check included; a file system left mounted would
    // keep m_root from being removed.
    const auto unmount = qScopeGuard([mountPoint] { QProcess::execute(QStringLiteral("umount"), {mountPoint}); });
    DataStorage::reset();
    // The storage moves onto the small file system before the seed, so data.json already exists
    // there when the space runs out.
    DataStorage::configure(QStringLiteral("Android 13"), QStringLiteral("Dalvik 2.1"), mountPoint);
    DataStorage::init();
    seed({{QStringLiteral("language"), QStringLiteral("english")}});
    load();
    speakEnglish(hub());
    {
        QFile filler(QDir(mountPoint).filePath(QStringLiteral("filler")));
        // Unbuffered, so each write reaches the file system and its result says at once whether
        // the block fitted.
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        // Stops at the first write that comes back short or fails. A file system of 256k holds at
        // most 64 blocks of 4096 bytes, so the loop is brief.
        while (filler.write(block) == block.size()) {
        }
    }
    hub()->sendNotification(N::SAVE_PERSISTED_DATA);
    QTRY_VERIFY(PopUpUtil::getInstance()->isOpen());
    QCOMPARE(PopUpUtil::getInstance()->message(),
             QStringLiteral("Your visits and pictures could not be saved: the phone's storage is full. The app will try again each time it saves."));
    // What was there stays whole.
    QCOMPARE(saved().value(QStringLiteral("language")).toString(), QStringLiteral("english"));
    PopUpUtil::getInstance()->pressButton(QStringLiteral("1"));
    // Gives the space back; the next save then has to work without a restart.
    QVERIFY(QFile::remove(QDir(mountPoint).filePath(QStringLiteral("filler"))));
    firstSite(hub())->setVisited(true);
    hub()->sendNotification(N::SAVE_PERSISTED_DATA);
    QCOMPARE(saved().value(QStringLiteral("sites")).toArray().first().toObject().value(QStringLiteral("visited")).toBool(), true);
    hub()->sendNotification(N::SAVE_PERSISTED_DATA);
    DataStorage::reset();
}

void TestPersistedData::aSaveHoldsNothingUpAndLandsInOrder()
{
    seed({{QStringLiteral("language"), QStringLiteral("english")}});
    load();
    // Read now, so the check during the slow write can show that not a byte has changed.
    const QByteArray before = [] {
        QFile in(PersistedDataFile::path());
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }();
    // The worker is busy with a slow write of another file (a large track, a slow card).
    std::mutex lock;
    std::condition_variable opened;
    bool open = false;
    bool entered = false;
    // The content is given as a function that the worker calls when it comes to this write, so
    // blocking inside it holds up the worker and not the test.
    BackgroundFileWriter::write(DataStorage::filePrivate() + QStringLiteral("/slow.json"), BackgroundFileWriter::Bytes([&] {
        std::unique_lock guard(lock);
        entered = true;
        // Waiting gives up the lock, which lets the test take it to look at entered and later to
        // set open.
        opened.wait(guard, [&] { return open; });
        return QByteArray("{}");
    }));
    // From here on the worker is known to sit inside the slow write, so neither save below can
    // reach the disk before the release.
    QTRY_VERIFY([&] { std::lock_guard guard(lock); return entered; }());
    // A visit and a completion, each saved at once as the screens do: neither waits for the
    // worker, and the file is untouched until it comes to them.
    firstSite(hub())->setVisited(true);
    hub()->sendNotification(N::SAVE_PERSISTED_DATA);
    firstSite(hub())->setCompleted(true);
    hub()->sendNotification(N::SAVE_PERSISTED_DATA);
    // Reaching this line while the worker is still held shows that neither save waited for it.
    QVERIFY(BackgroundFileWriter::busy());
    {
        QFile in(PersistedDataFile::path());
        QVERIFY(in.open(QIODevice::ReadOnly));
        QCOMPARE(in.readAll(), before);
    }
    {
        // The lock lives in a block of its own: the worker needs it to wake up, so holding it into
        // saved() would leave both sides waiting for each other.
        std::lock_guard guard(lock);
        open = true;
        opened.notify_all();
    }
    const QJsonObject site = saved().value(QStringLiteral("sites")).toArray().first().toObject();
    // Both flags in one entry: whichever saves were written, the last one on disk holds the visit
    // and the completion.
    QCOMPARE(site.value(QStringLiteral("visited")).toBool(), true);
    QCOMPARE(site.value(QStringLiteral("completed")).toBool(), true);
}

void TestPersistedData::aSaveStillWaitingAtTheEndLands()
{
    // The visitor completes a site and quits at once, while the worker is still busy with a
    // slow write: the app's end (main's teardown) waits for the save.
    seed({{QStringLiteral("language"), QStringLiteral("english")}});
    load();
    std::mutex lock;
    std::condition_variable opened;
    bool open = false;
    // This time the test does not wait for the worker to be inside: the save below is asked for
    // later and so comes after this write in any case.
    BackgroundFileWriter::write(DataStorage::filePrivate() + QStringLiteral("/slow.json"), BackgroundFileWriter::Bytes([&] {
        std::unique_lock guard(lock);
        opened.wait(guard, [&] { return open; });
        return QByteArray("{}");
    }));
    firstSite(hub())->setVisited(true);
    hub()->sendNotification(N::SAVE_PERSISTED_DATA);
    // The release needs a thread of its own, because the test's thread is inside shutDown() by
    // then and could not open the gate.
    std::thread slowCard([&] {
        QThread::msleep(100);
        std::lock_guard guard(lock);
        // Also right if the worker has not reached its wait yet: it then finds open already true
        // and does not sleep, so no wake-up is lost.
        open = true;
        opened.notify_all();
    });
    // May return only when the slow write and the waiting save are both done.
    BackgroundFileWriter::shutDown();
    // Before the lock and the condition go out of scope; a std::thread destroyed without a join
    // would end the program.
    slowCard.join();
    // Read directly and not through saved(), so that only shutDown() can have brought the save to
    // disk.
    QFile in(PersistedDataFile::path());
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QJsonArray sites = QJsonDocument::fromJson(in.readAll()).object().value(QStringLiteral("sites")).toArray();
    QVERIFY(!sites.isEmpty());
    QCOMPARE(sites.first().toObject().value(QStringLiteral("visited")).toBool(), true);
}

// An event loop without a window system is enough, since the pop-up is checked through its state
// and not on a screen.
QTEST_GUILESS_MAIN(TestPersistedData)
#include "tst_persisteddata.moc"
