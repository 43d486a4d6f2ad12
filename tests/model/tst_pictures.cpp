/*
 * Drives picture records through three layers: the stored JSON entry, the record read from it, and
 * the list with its item model inside a registered proxy. The entry tests use the record class
 * alone. The list tests first register an ImagesInfoVo with the shared facade, since that step
 * builds the records, then change the list through the proxy or an iterator and check it by
 * another route, such as the model, its signals or a fresh iterator.
 */
#include "app/ApplicationFacade.h"
#include "app/model/proxy/ImagesInfoVo.h"
#include "app/model/proxy/ImagesListModel.h"
#include "app/model/vo/ImageInfoVo.h"
#include "lib/interfaces/IIterator.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

#include <limits>

// Picture records, their stored form, and the live list the gallery shows.
class TestPictures : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void entryRoundTrip_data();
    void entryRoundTrip();
    void registeringBuildsTheList();
    void emptyRegistration();
    void recordsAreSeparateFromTheEntries();
    void aChangedFieldIsInTheNextEntry_data();
    void aChangedFieldIsInTheNextEntry();
    void modelFollowsTheListLive();
    void refusedAdditions();
    void removedRecordStaysReadableUntilTheEventLoop();
    void recordPutBackAtOnceSurvives();

private:
    static QJsonObject picture(const QString &name);
};

// Qt Test calls this after each test function and after each row of a data-driven one, failed or
// not. The facade is shared by the whole process, so without this the proxy of one test would
// still be registered when the next registers its own.
void TestPictures::cleanup()
{
    ApplicationFacade::destroyInstance();
}

// Gives an entry with all six keys that a plain record writes, so it can be compared whole with
// what getData returns. A key left out here would come back as null or 0 and break that
// comparison. The coordinates are texts, the orientation a number.
QJsonObject TestPictures::picture(const QString &name)
{
    return {{"name", name}, {"comments", ""}, {"url", "file:///p/" + name}, {"latitude", "59.1"},
            {"longitude", "18.2"}, {"orientation", 1}};
}

void TestPictures::entryRoundTrip_data()
{
    QTest::addColumn<QJsonObject>("stored");
    // The exact object getData must return for the entry in "stored"; an additional or missing key
    // fails the row.
    QTest::addColumn<QJsonObject>("written");
    const QJsonObject full = picture("Tue May 1 09:05:03 GMT+0200 2001");
    QJsonObject six = full;
    // 6 differs both from the 1 set by picture() and from the fallback 0, so a default cannot pass
    // for a kept value.
    six["orientation"] = 6;
    QTest::newRow("orientation 6") << six << six;
    QJsonObject empty = full;
    // An empty text is a value of its own: it must return as "", while a missing key returns as
    // null in the next row.
    empty["comments"] = "";
    empty["latitude"] = "";
    QTest::newRow("empty texts stay empty") << empty << empty;

    QJsonObject bare{{"name", "n"}, {"url", "u"}};
    // Two keys go in and six come out: texts that were absent are written as null, an absent
    // orientation as 0.
    QJsonObject bareOut{{"name", "n"}, {"url", "u"}, {"comments", QJsonValue::Null}, {"latitude", QJsonValue::Null},
                        {"longitude", QJsonValue::Null}, {"orientation", 0}};
    QTest::newRow("missing keys") << bare << bareOut;

    // Works on a fresh copy of the full entry at each call, so the bad value of one row does not
    // reach the next.
    const auto withOrientation = [&](const QJsonValue &value) {
        QJsonObject e = full;
        e["orientation"] = value;
        return e;
    };
    QJsonObject zero = full;
    zero["orientation"] = 0;
    // An orientation counts only as a whole, non-negative number that fits in quint32. Anything
    // else reads as 0 and is written back as 0; even the text "6" is not converted.
    QTest::newRow("orientation as text") << withOrientation("6") << zero;
    QTest::newRow("orientation negative") << withOrientation(-1) << zero;
    QTest::newRow("orientation fraction") << withOrientation(2.5) << zero;
    // The sum is made in double and gives 4294967296. In quint32 it would wrap to 0, and the row
    // would pass without testing the upper limit.
    QTest::newRow("orientation too large") << withOrientation(double(std::numeric_limits<quint32>::max()) + 1) << zero;
    QTest::newRow("orientation null") << withOrientation(QJsonValue::Null) << zero;

    QJsonObject numberName = full;
    // A number under a text key is dropped, not turned into digits, so the name is written as
    // null.
    numberName["name"] = 1700000000000.0;
    QJsonObject numberNameOut = full;
    numberNameOut["name"] = QJsonValue::Null;
    QTest::newRow("text key holding a number") << numberName << numberNameOut;

    QJsonObject extra = six;
    extra["dateTake"] = "other";
    extra["bytes"] = "AAAA";
    QTest::newRow("unknown keys are not kept") << extra << six;
}

void TestPictures::entryRoundTrip()
{
    QFETCH(QJsonObject, stored);
    QFETCH(QJsonObject, written);
    const ImageInfoVo image = ImageInfoVo::fromEntry(stored);
    // dateTake follows the name and not the entry: in the row with unknown keys the entry says
    // "other", yet the record still answers with its name. Where the name held a number, both are
    // unset.
    QCOMPARE(image.dateTake(), image.name());
    QVERIFY(!image.mediaPromise());
    QCOMPARE(image.getData(), written);
}

void TestPictures::registeringBuildsTheList()
{
    Facade *hub = ApplicationFacade::getInstance();
    auto *images = new ImagesInfoVo(QJsonArray{picture("a"), picture("b"), picture("c")});
    // Built by the registration hook, not before.
    QCOMPARE(images->imagesList().size(), 0);
    hub->registerProxy(images);
    const QList<ImageInfoVo *> list = images->imagesList();
    QCOMPARE(list.size(), 3);
    // The first and last records are checked by position, since the list must keep the order of
    // the entries.
    QCOMPARE(*list[0]->name(), QStringLiteral("a"));
    QCOMPARE(*list[2]->url(), QStringLiteral("file:///p/c"));
    QCOMPARE(images->imagesModel()->rowCount(), 3);
    QCOMPARE(images->getData().toJsonArray(), QJsonArray({picture("a"), picture("b"), picture("c")}));
}

// A proxy made without entries must still answer for its list, its data and an iterator, which
// reports at once that nothing follows.
void TestPictures::emptyRegistration()
{
    auto *images = new ImagesInfoVo();
    ApplicationFacade::getInstance()->registerProxy(images);
    QVERIFY(images->imagesList().isEmpty());
    QCOMPARE(images->getData().toJsonArray(), QJsonArray());
    QCOMPARE(images->getImagesIterator()->hasNext(), false);
}

// Reads the data in two ways. The qualified Proxy::getData skips virtual dispatch and returns what
// was registered, with comments still ""; the plain call makes the entries from the records and
// gives "Vy".
void TestPictures::recordsAreSeparateFromTheEntries()
{
    auto *images = new ImagesInfoVo(QJsonArray{picture("a")});
    ApplicationFacade::getInstance()->registerProxy(images);
    images->imagesList().first()->setComments(QStringLiteral("Vy"));
    // The registered entries keep their old form; the next save takes the record's.
    QCOMPARE(images->Proxy::getData().toJsonArray().first().toObject().value("comments").toString(), QString());
    QCOMPARE(images->getData().toJsonArray().first().toObject().value("comments").toString(), QStringLiteral("Vy"));
}

// Test data columns go through Qt's meta-type system, so the function type is declared to it, at
// namespace scope and ahead of its use as a column.
Q_DECLARE_METATYPE(std::function<void(ImageInfoVo &)>)

void TestPictures::aChangedFieldIsInTheNextEntry_data()
{
    // Each save asks every record for its entry, which is kept made in between: a field changed
    // after one save must be in the next.
    QTest::addColumn<std::function<void(ImageInfoVo &)>>("change");
    QTest::addColumn<QString>("key");
    // Kept as a QJsonValue so that null, empty text, number and boolean stay distinct in the
    // comparison.
    QTest::addColumn<QJsonValue>("value");
    using F = std::function<void(ImageInfoVo &)>;
    QTest::newRow("caption") << F([](ImageInfoVo &i) { i.setComments(QStringLiteral("Vy")); }) << "comments" << QJsonValue("Vy");
    // picture() starts with comments as "", so this row requires a step from empty text to null.
    QTest::newRow("caption taken away") << F([](ImageInfoVo &i) { i.setComments(std::nullopt); }) << "comments" << QJsonValue(QJsonValue::Null);
    QTest::newRow("url") << F([](ImageInfoVo &i) { i.setUrl(QStringLiteral("file:///b.jpg")); }) << "url" << QJsonValue("file:///b.jpg");
    QTest::newRow("name") << F([](ImageInfoVo &i) { i.setName(QStringLiteral("n")); }) << "name" << QJsonValue("n");
    QTest::newRow("latitude") << F([](ImageInfoVo &i) { i.setLatitude(QStringLiteral("60.1")); }) << "latitude" << QJsonValue("60.1");
    QTest::newRow("longitude") << F([](ImageInfoVo &i) { i.setLongitude(QStringLiteral("14.2")); }) << "longitude" << QJsonValue("14.2");
    QTest::newRow("orientation") << F([](ImageInfoVo &i) { i.setOrientation(8); }) << "orientation" << QJsonValue(8);
    // The upload id and the waiting flag have no key in the entry of a plain record; setting them
    // must add one.
    QTest::newRow("upload id") << F([](ImageInfoVo &i) { i.setUploadId(QString(32, u'a')); }) << "uploadId" << QJsonValue(QString(32, u'a'));
    QTest::newRow("waiting to send") << F([](ImageInfoVo &i) { i.setWaitingToSend(true); }) << "waitingToSend" << QJsonValue(true);
}

void TestPictures::aChangedFieldIsInTheNextEntry()
{
    QFETCH(std::function<void(ImageInfoVo &)>, change);
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    ImageInfoVo image = ImageInfoVo::fromEntry(picture("a"));
    // This first call makes the entry that the record then keeps. Without it the change would come
    // before any entry existed, and a setter that left an old entry in place would go unnoticed.
    const QJsonObject before = image.getData();
    change(image);
    const QJsonObject after = image.getData();
    QCOMPARE(after.value(key), value);
    QJsonObject rest = after;
    // With the changed key taken out of both objects, the others must match. Removing a key that
    // is absent, such as uploadId from the earlier entry, does nothing.
    rest.remove(key);
    QJsonObject restBefore = before;
    restBefore.remove(key);
    QCOMPARE(rest, restBefore);
    // A copy of the record carries its entry along, and changes of its own.
    ImageInfoVo copy = image;
    // The copy begins with an entry already made, so its setter must replace that one without
    // touching the entry of the original.
    copy.setComments(QStringLiteral("kopia"));
    QCOMPARE(copy.getData().value("comments").toString(), QStringLiteral("kopia"));
    QCOMPARE(image.getData(), after);
}

void TestPictures::modelFollowsTheListLive()
{
    auto *images = new ImagesInfoVo(QJsonArray{picture("a")});
    ApplicationFacade::getInstance()->registerProxy(images);
    ImagesListModel *model = images->imagesModel();
    // Watches the model's signals from here on and reports any inconsistency as a test failure, so
    // it has to exist before the first change, as do the spies.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);

    // Added through an iterator, as the camera screen does.
    auto *taken = new ImageInfoVo(ImageInfoVo::fromEntry(picture("b")));
    const std::unique_ptr<IIterator> walk = images->getImagesIterator();
    // The variant carries the pointer, so the list takes this very record and recordAt can be
    // compared by address further down.
    QVERIFY(walk->addItem(QVariant::fromValue(taken)));
    QCOMPARE(inserted.count(), 1);
    // Argument 1 of rowsInserted is the first new row. With one record present the new one is
    // appended at row 1.
    QCOMPARE(inserted.first().at(1).toInt(), 1);
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->data(model->index(1), ImagesListModel::UrlRole).toString(), QStringLiteral("file:///p/b"));
    QCOMPARE(model->recordAt(1), taken);
    // Another iterator, made earlier or later, sees the same list.
    QCOMPARE(images->getImagesIterator()->length(), 2);

    // Removing row 0 moves the added record from row 1 to row 0, which is why the caption is read
    // at index 0 below.
    ImageInfoVo *first = images->imagesList().first();
    QVERIFY(images->getImagesIterator()->removeItem(QVariant::fromValue(first)));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().at(1).toInt(), 0);
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(images->imagesList(), QList<ImageInfoVo *>{taken});

    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    taken->setComments(QStringLiteral("Hej"));
    // Whoever edits a record announces it with imageChanged; the edit and the announcement
    // together must give one dataChanged.
    images->imageChanged(taken);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model->data(model->index(0), ImagesListModel::CommentsRole).toString(), QStringLiteral("Hej"));
}

// Each refusal must return false and leave list and model signals untouched: a record already
// listed, null, a variant holding text instead of a record, and the removal of null or of an
// unlisted record.
void TestPictures::refusedAdditions()
{
    auto *images = new ImagesInfoVo(QJsonArray{picture("a")});
    ApplicationFacade::getInstance()->registerProxy(images);
    QSignalSpy inserted(images->imagesModel(), &QAbstractItemModel::rowsInserted);
    ImageInfoVo *present = images->imagesList().first();
    QVERIFY(!images->getImagesIterator()->addItem(QVariant::fromValue(present)));
    QVERIFY(!images->addImage(nullptr));
    QVERIFY(!images->getImagesIterator()->addItem(QStringLiteral("file:///p/x")));
    QVERIFY(!images->removeImage(nullptr));
    // Lives on the stack, so a removal that took ownership before looking it up in the list would
    // end in deleting a local variable.
    ImageInfoVo stranger;
    QVERIFY(!images->removeImage(&stranger));
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(images->imagesList().size(), 1);
}

void TestPictures::removedRecordStaysReadableUntilTheEventLoop()
{
    auto *images = new ImagesInfoVo(QJsonArray{picture("a")});
    ApplicationFacade::getInstance()->registerProxy(images);
    ImageInfoVo *gone = images->imagesList().first();
    QVERIFY(images->removeImage(gone));
    // The delete command reads the record after taking it out of the list.
    QCOMPARE(*gone->url(), QStringLiteral("file:///p/a"));
    // From here on the record may be freed, so only the list is asked and the pointer is left
    // alone.
    QCoreApplication::processEvents();
    QVERIFY(images->imagesList().isEmpty());
}

// Removal only schedules the end of a record, and adding it again before the event loop runs must
// call that off. Processing events gives a leftover deletion its chance, which the reads
// afterwards would expose.
void TestPictures::recordPutBackAtOnceSurvives()
{
    auto *images = new ImagesInfoVo(QJsonArray{picture("a")});
    ApplicationFacade::getInstance()->registerProxy(images);
    ImageInfoVo *record = images->imagesList().first();
    QVERIFY(images->removeImage(record));
    QVERIFY(images->addImage(record)); // an undo in the same turn
    QCoreApplication::processEvents();
    QCOMPARE(images->imagesList().size(), 1);
    QCOMPARE(images->imagesList().first(), record);
    QCOMPARE(*record->url(), QStringLiteral("file:///p/a")); // still alive, owned once
}

QTEST_GUILESS_MAIN(TestPictures)
#include "tst_pictures.moc"
