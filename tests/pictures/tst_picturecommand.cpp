/*
 * Drives the picture command from outside: a test sends a notification through the hub, a fake
 * camera or library answers with bytes and perhaps a file address, and settle() lets the decoding
 * end. The outcome is then read from the image list, the app's private directory, the recorded
 * notifications, the busy indicator and the pop-up. init() builds storage, platform and hub afresh
 * for each test or data row, and cleanup() takes them down in reverse. Helpers build JPEG, PNG and
 * WebP bytes with known EXIF values, and the last tests call the command's date and tag functions
 * directly.
 */
#include "FakeMediaServices.h"
#include "FakePlatform.h"
#include "JpegFixture.h"
#include "PngFixture.h"
#include "app/AppContext.h"
#include "NotificationRecorder.h"
#include "app/ApplicationConst.h"
#include "app/ApplicationFacade.h"
#include "app/ApplicationNotification.h"
#include "app/control/PictureCommand.h"
#include "app/model/proxy/ImagesInfoVo.h"
#include "app/model/proxy/ImagesListModel.h"
#include "app/model/proxy/LanguagesVo.h"
#include "lib/util/DataStorage.h"
#include "lib/util/GeoLocationFinder.h"
#include "lib/util/IndicatorManager.h"
#include "lib/util/PopUpUtil.h"
#include "lib/util/ScriptedPositionSource.h"
#include "lib/util/ThumbnailCache.h"
#include "app/model/DeletePictureBody.h"
#include "app/model/PictureViewerBody.h"

#include <QBuffer>
#include <QDir>
#include <QThreadPool>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using N = ApplicationNotification;
using C = ApplicationConst;
using namespace JpegFixture;

namespace {
// With keepJfif the JFIF segment stays in front of the EXIF block, so a reader that looks for EXIF
// only right after the start of the file would miss it.
QByteArray cameraJpeg(bool keepJfif = false)
{
    return withExif(plainJpeg(), cameraExif().block(), keepJfif);
}

// A small picture of another kind than JPEG.
QByteArray picture(const char *format)
{
    QImage image(48, 32, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    image.save(&out, format);
    return bytes;
}



// The test picture: left half red, right half blue, a white bar across the middle.
QImage halves(int width = 64, int height = 48)
{
    // The format has an alpha channel because one test clears a corner of this picture. At 64 by
    // 48, columns 0 to 31 are red, 32 to 63 blue, and the white bar covers rows 20 to 27 (48 / 2 -
    // 4 = 20, 8 rows high).
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(QColor(200, 30, 30));
    QPainter painter(&image);
    painter.fillRect(width / 2, 0, width / 2, height, QColor(30, 60, 200));
    painter.fillRect(0, height / 2 - 4, width, 8, Qt::white);
    return image;
}

// Returns no bytes when the writer fails, for instance where Qt has no plugin for the format, so a
// caller can tell by isEmpty(). Quality 100 keeps lossy formats near the source colours, which the
// later pixel comparison depends on.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, format);
    writer.setQuality(100);
    return writer.write(image) ? bytes : QByteArray();
}


// Lowest byte first, and the top 8 bits are dropped: 63 becomes 3F 00 00. The length is passed
// explicitly because the bytes may be zero.
QByteArray le24(quint32 v)
{
    const char b[] = {char(v), char(v >> 8), char(v >> 16)};
    return QByteArray(b, 3);
}

// A WebP in the extended layout, with an EXIF chunk after the picture.
QByteArray webpWithExif(const QImage &image, const QByteArray &tiff)
{
    // The encoder's output starts with 12 bytes of container header: "RIFF", a size and "WEBP".
    // They are cut off below and written anew, because the chunks added here change the size.
    // Shorter output means that encoding failed, and the result is then empty.
    const QByteArray plain = encoded(image, "webp");
    if (plain.size() < 12)
        return {};
    // The VP8X chunk must come first and holds 10 bytes: one of flags, three reserved, then width
    // and height, each less one in three bytes (64 by 48 is stored as 63 and 47). Flag 0x08
    // announces the EXIF chunk that follows the picture data.
    QByteArray body = QByteArray("WEBP") + "VP8X" + JpegFixture::le32(10) + char(0x08) + QByteArray(3, 0)
                      + le24(quint32(image.width() - 1)) + le24(quint32(image.height() - 1)) + plain.mid(12)
                      + "EXIF" + JpegFixture::le32(quint32(tiff.size())) + tiff;
    // RIFF chunks start at even offsets, so an odd one is followed by a zero byte. The chunk's own
    // size, written above, leaves that byte out, while the size of the whole file counts it.
    if (tiff.size() & 1)
        body.append('\0');
    // The size counts what follows it: "WEBP" and the chunks, but not the 8 bytes of "RIFF" and
    // the size itself.
    return QByteArray("RIFF") + JpegFixture::le32(quint32(body.size())) + body;
}

// Taken 2001:05:01 12:30:00 at 45° 30' 0" N, 10° 15' 0" E, turned a quarter (orientation 6).
QByteArray parkTiff()
{
    // In decimal degrees the position is 45 + 30/60 = 45.5 and 10 + 15/60 = 10.25, the texts the
    // import test expects.
    Exif e;
    e.ifd0 = {shortField(0x0112, 6)};
    e.exif = {asciiField(0x9003, "2001:05:01 12:30:00")};
    e.gps = {asciiField(0x0001, "N"), rationalsField(0x0002, {{45, 1}, {30, 1}, {0, 1}}),
             asciiField(0x0003, "E"), rationalsField(0x0004, {{10, 1}, {15, 1}, {0, 1}})};
    // The block begins with the six bytes "Exif\0\0" that a JPEG segment needs. PNG and WebP
    // chunks hold the bare TIFF data, so these bytes are taken off.
    return e.block().mid(6);
}

// Compares channel by channel with room for what JPEG coding changes, and ignores alpha. The test
// colours are much further apart than 24: red against blue differs by 200 - 30 = 170 in the red
// channel alone.
bool close(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 24 && qAbs(qGreen(a) - qGreen(b)) <= 24 && qAbs(qBlue(a) - qBlue(b)) <= 24;
}

// The text given to a picture whose file has no date: the day without a leading zero, the time
// with one, the offset without a colon and the year last. An EXIF date such as "2001:05:01
// 12:30:00" does not match, so the pattern also tells the two sources apart.
const QRegularExpression kDateText(QStringLiteral(
    "^(Mon|Tue|Wed|Thu|Fri|Sat|Sun) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [1-9]\\d? \\d\\d:\\d\\d:\\d\\d GMT[+-]\\d{4} \\d{4}$"));
} // namespace

// The picture command through the real hub, with the camera and the library faked.
class TestPictureCommand : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void captureWithoutFileIsStoredPrivatelyAndOpensTheWholeList();
    void captureWithItsOwnFileOpensThatPictureAlone();
    void capturedRecordFields_data();
    void capturedRecordFields();
    void captureDeliveredLaterIsReadWhenComplete();
    void twoCapturesInOneMillisecondKeepBothPictures();
    void endingsWithoutAPictureTakeTheIndicatorAway_data();
    void endingsWithoutAPictureTakeTheIndicatorAway();
    void withoutCaptureServiceTheInAppCameraOpens();

    void importNeverTakesTheCurrentLocation();
    void importOfAKnownFileFindsItsRecord();
    void importWithoutAFileIsKeptPrivately();
    void unbrowsableLibraryDoesNothing();
    void twoWaitingImportsMakeOneRecord();

    void deleteRemovesOnlyFilesOfTheApp();
    void deleteLeavesALinkOutsideTheStorage();
    void deleteTakesTheGallerysSquaresAlong();

    void whatIsNoPictureIsRefused_data();
    void whatIsNoPictureIsRefused();
    void otherKindsOfPictureBecomeJpegCopies_data();
    void otherKindsOfPictureBecomeJpegCopies();
    void aCopyThatCannotBeWrittenIsTold();

    void dateText_data();
    void dateText();
    void tagsOfBadPictures_data();
    void tagsOfBadPictures();

private:
    ApplicationFacade *hub() const { return ApplicationFacade::getInstance(); }
    ImagesInfoVo *images() const { return hub()->retrieveProxy<ImagesInfoVo>(ImagesInfoVo::NAME); }
    QList<Notification> sent(const QString &name) const;
    void knowLocation(double latitude, double longitude);
    QStringList privatePictures() const;
    void speakEnglish();
    // A file of the visitor's library, outside the app's storage.
    QString libraryFile(const QString &name, const QByteArray &bytes);
    // Lets the picture's decode off the UI thread end and its answer arrive.
    static void settle();

    // These three are rebuilt for every test. The context holds on to the platform, so it has to
    // be built after it and released before it.
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<AppContext> m_context;
    // The fakes and the library directory live as long as the test object, across all tests and
    // data rows. What a test changes in the fakes stays changed until init() sets it back.
    FakeCameraCapture m_camera;
    FakePhotoLibrary m_library;
    QTemporaryDir m_libraryDir;
};

void TestPictureCommand::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    // The storage root must be set before DataStorage::init(), so that the private directory lies
    // in this test's temporary directory and starts empty.
    DataStorage::configure(QStringLiteral("iPhone OS 16.4"), QStringLiteral("IOS 16.4.1"), m_root->path());
    DataStorage::init();
    m_platform = std::make_unique<FakePlatform>(*DeviceProfile::named(QStringLiteral("iphone")));
    m_platform->setCameraCapture(&m_camera);
    m_platform->setPhotoLibrary(&m_library);
    // Put back by hand, because earlier tests switch these off or count them up, and the platform
    // is given the same two objects each time.
    m_camera.supported = true;
    m_camera.launches = 0;
    m_library.browsable = true;
    m_library.opened = 0;
    m_context = std::make_unique<AppContext>(*m_platform);
    // The record of notifications outlives a single test, so it is emptied first. Only the two
    // names bound below are recorded; sent() would find no notification of another name.
    NotificationRecorder::received().clear();
    NotificationRecorder::bind(hub(), N::CHANGE_VIEW);
    NotificationRecorder::bind(hub(), N::SAVE_PERSISTED_DATA);
    hub()->registerProxy(new ImagesInfoVo());
    // The indicator is shared by the whole process. A test that failed halfway may have left it
    // showing, and later tests check whether it shows.
    IndicatorManager::removeBusyIndicator();
}

void TestPictureCommand::cleanup()
{
    // The pop-up is shared by the whole process too. Left open, it would satisfy the next test
    // that expects a message.
    if (PopUpUtil::getInstance()->isOpen())
        PopUpUtil::getInstance()->handlePopUpEvent();
    m_context.reset();
    m_platform.reset();
    m_root.reset();
}

// Keeps the order of arrival, so first() is the earliest, and keeps duplicates, so size() shows
// whether something was sent twice.
QList<Notification> TestPictureCommand::sent(const QString &name) const
{
    QList<Notification> found;
    for (const Notification &n : NotificationRecorder::received())
        if (n.getName() == name)
            found.append(n);
    return found;
}

// Call this before the picture is asked for. The source has to be set and started before it can
// push a position. A QVERIFY that fails in a helper marks the test as failed but returns only from
// the helper, so the test goes on.
void TestPictureCommand::knowLocation(double latitude, double longitude)
{
    GeoLocationFinder::configure([] { return true; });
    auto *source = new ScriptedPositionSource();
    GeoLocationFinder::getInstance()->setSource(source);
    GeoLocationFinder::getInstance()->start();
    QVERIFY(source->push(QGeoPositionInfo(QGeoCoordinate(latitude, longitude), QDateTime::currentDateTimeUtc())));
}

// Gives bare file names, not paths, and sees only names ending in .jpg directly in the directory.
// A copy stored under another ending would not be counted.
QStringList TestPictureCommand::privatePictures() const
{
    return QDir(DataStorage::filePrivate()).entryList({QStringLiteral("*.jpg")}, QDir::Files);
}

void TestPictureCommand::settle()
{
    // Waiting for the pool alone is not enough: the worker's answer is queued for this thread and
    // arrives only when events are processed. That answer may start more work, hence several
    // rounds. Each wait gives up after 5 seconds, and the comparison that follows then fails.
    for (int i = 0; i < 3; ++i) {
        QThreadPool::globalInstance()->waitForDone(5000);
        QCoreApplication::processEvents();
    }
}

void TestPictureCommand::captureWithoutFileIsStoredPrivatelyAndOpensTheWholeList()
{
    // An empty record goes in first, so the new one gets index 1. An index of 1 below therefore
    // shows that the viewer opens at the new picture and not simply at the start.
    images()->addImage(new ImageInfoVo());
    hub()->sendNotification(N::TAKE_PICTURE);
    QCOMPARE(m_camera.launches, 1);
    const QByteArray bytes = cameraJpeg();
    m_camera.deliver(bytes);
    settle();

    const QStringList files = privatePictures();
    QCOMPARE(files.size(), 1);
    // The name is the time in milliseconds since 1970, which has 13 digits for today's dates.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{13}\\.jpg$")).match(files.first()).hasMatch());
    QFile stored(QDir(DataStorage::filePrivate()).filePath(files.first()));
    QVERIFY(stored.open(QIODevice::ReadOnly));
    // A JPEG is stored byte for byte. Encoding it again would lose quality and could lose its EXIF
    // data.
    QCOMPARE(stored.readAll(), bytes);

    QCOMPARE(images()->imagesList().size(), 2);
    ImageInfoVo *record = images()->imagesList().last();
    QCOMPARE(shown(record->url()), QUrl::fromLocalFile(stored.fileName()).toString());
    QCOMPARE(record->mediaPromise().value_or(QByteArray()), bytes);

    const auto views = sent(N::CHANGE_VIEW);
    QCOMPARE(views.size(), 1);
    QCOMPARE(views.first().getType(), C::VIEW_FULLSCREEN);
    const PictureViewerBody body = views.first().getBody().value<PictureViewerBody>();
    // Compares pointers: the viewer must be given the live model itself, not a list made from it.
    QCOMPARE(body.liveList.data(), images()->imagesModel());
    QCOMPARE(body.index, 1);
    // Nothing is saved by a capture: the record goes out with the next save.
    QCOMPARE(sent(N::SAVE_PERSISTED_DATA).size(), 0);
}

void TestPictureCommand::captureWithItsOwnFileOpensThatPictureAlone()
{
    // The test creates no file at this address. The bytes come from the fake camera, and the
    // address is only what the record should keep.
    const QUrl file = QUrl::fromLocalFile(m_root->filePath(QStringLiteral("DCIM/IMG_0001.jpg")));
    hub()->sendNotification(N::TAKE_PICTURE);
    m_camera.deliver(cameraJpeg(), file);
    settle();

    QVERIFY(privatePictures().isEmpty());
    QCOMPARE(images()->imagesList().size(), 1);
    ImageInfoVo *record = images()->imagesList().first();
    QCOMPARE(shown(record->url()), file.toString());
    const PictureViewerBody body = sent(N::CHANGE_VIEW).first().getBody().value<PictureViewerBody>();
    // With a file of its own the picture is passed as a list of one record and without the live
    // model, so the index is 0.
    QVERIFY(!body.liveList);
    QCOMPARE(body.records, QList<ImageInfoVo *>{record});
    QCOMPARE(body.index, 0);
}

void TestPictureCommand::capturedRecordFields_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("locationKnown");
    QTest::addColumn<QString>("name"); // empty: a date text of the capture time
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<quint32>("orientation");

    // The current location is known here, yet the position in the file is expected: EXIF goes
    // before the device's position.
    QTest::newRow("EXIF first: date, south-west position, IFD1's orientation wins")
        << cameraJpeg(false) << true << "2001:05:01 12:30:00" << "-45.5" << "-10.25" << 1u;
    QTest::newRow("EXIF after a JFIF segment") << cameraJpeg(true) << false << "2001:05:01 12:30:00" << "-45.5" << "-10.25" << 1u;
    Exif north;
    // The longitude has only degrees and minutes. Missing seconds count as zero: 10 + 15/60 =
    // 10.25.
    north.gps = {asciiField(0x0001, "N"), rationalsField(0x0002, {{45, 1}, {30, 1}, {0, 1}}), asciiField(0x0003, "E"),
                 rationalsField(0x0004, {{10, 1}, {15, 1}, {0, 1}})};
    north.ifd0 = {shortField(0x0112, 6)};
    QTest::newRow("north-east, orientation 6, no date") << withExif(plainJpeg(), north.block(), true) << true << ""
                                                        << "45.5" << "10.25" << 6u;
    // Without EXIF a capture takes the device's position, here 59.5 and 18.25. Orientation 0 means
    // that the file gave none.
    QTest::newRow("no EXIF, location known") << plainJpeg() << true << "" << "59.5" << "18.25" << 0u;
    QTest::newRow("no EXIF, before any location") << plainJpeg() << false << "" << "" << "" << 0u;
    // The tag is present but its text is empty. The record must fall back to the capture time
    // instead of getting an empty name.
    Exif emptyDate;
    emptyDate.exif = {asciiField(0x9003, "")};
    QTest::newRow("an empty DateTimeOriginal is no date") << withExif(plainJpeg(), emptyDate.block(), false) << false << ""
                                                          << "" << "" << 0u;
    QTest::newRow("a picture, not a JPEG: kept as a JPEG copy") << picture("bmp") << false << "" << "" << "" << 0u;
}

void TestPictureCommand::capturedRecordFields()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, locationKnown);
    QFETCH(QString, name);
    QFETCH(QString, latitude);
    QFETCH(QString, longitude);
    QFETCH(quint32, orientation);
    if (locationKnown)
        knowLocation(59.5, 18.25);

    hub()->sendNotification(N::TAKE_PICTURE);
    m_camera.deliver(bytes);
    settle();
    QCOMPARE(images()->imagesList().size(), 1);
    const ImageInfoVo *record = images()->imagesList().first();
    // The time of capture cannot be known beforehand, so only the form of the text is checked. An
    // exact text is expected where the EXIF block holds a date.
    if (name.isEmpty())
        QVERIFY2(kDateText.match(shown(record->name())).hasMatch(), qPrintable(shown(record->name())));
    else
        QCOMPARE(shown(record->name()), name);
    QCOMPARE(shown(record->dateTake()), shown(record->name()));
    QCOMPARE(shown(record->latitude()), latitude);
    QCOMPARE(shown(record->longitude()), longitude);
    QCOMPARE(record->orientation(), orientation);
    QCOMPARE(shown(record->comments()), QString());
    // Holds for every row: the camera gave no file address, so the app must keep the picture
    // itself, the BMP as a JPEG copy.
    QCOMPARE(privatePictures().size(), 1);
}

void TestPictureCommand::captureDeliveredLaterIsReadWhenComplete()
{
    hub()->sendNotification(N::TAKE_PICTURE);
    m_camera.deliver(cameraJpeg(), {}, MediaItem::Delivery::Later);
    // No events have been processed since the delivery, so nothing may be in the list yet. A
    // record here would mean that unfinished media had been read. The next line then processes
    // events until the record appears.
    QCOMPARE(images()->imagesList().size(), 0);
    QTRY_COMPARE(images()->imagesList().size(), 1);
    QCOMPARE(shown(images()->imagesList().first()->name()), QStringLiteral("2001:05:01 12:30:00"));
    QCOMPARE(sent(N::CHANGE_VIEW).size(), 1);
}

void TestPictureCommand::twoCapturesInOneMillisecondKeepBothPictures()
{
    // Every name of the next moments is taken already: the capture must find a free one.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Takes 300 names, from this millisecond on, to cover the time that the loop and the capture
    // need. Any .jpg name the command would make from the clock in that span already exists.
    for (qint64 ms = now; ms < now + 300; ++ms) {
        QFile f(QDir(DataStorage::filePrivate()).filePath(QString::number(ms) + QStringLiteral(".jpg")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("earlier picture");
    }
    hub()->sendNotification(N::TAKE_PICTURE);
    m_camera.deliver(cameraJpeg());
    settle();
    // The 300 earlier files and the new one. A total of 300 would mean that the capture replaced a
    // file, and the loop below checks that no content was mixed.
    QCOMPARE(privatePictures().size(), 301);
    for (const QString &name : privatePictures()) {
        QFile f(QDir(DataStorage::filePrivate()).filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray content = f.readAll();
        QVERIFY(content == "earlier picture" || content == cameraJpeg());
    }
}

void TestPictureCommand::endingsWithoutAPictureTakeTheIndicatorAway_data()
{
    QTest::addColumn<QString>("ending");
    QTest::newRow("cancel") << "cancel";
    QTest::newRow("camera error") << "fail";
    QTest::newRow("unreadable media") << "unreadable";
    QTest::newRow("empty media") << "empty";
}

void TestPictureCommand::endingsWithoutAPictureTakeTheIndicatorAway()
{
    QFETCH(QString, ending);
    // The test shows the indicator itself, so the check after the notification proves that
    // starting the camera leaves it in place until the camera answers.
    IndicatorManager::showBusyIndicator(false);
    hub()->sendNotification(N::TAKE_PICTURE);
    QVERIFY(IndicatorManager::instance()->isShowing());
    if (ending == QLatin1String("cancel"))
        m_camera.cancel();
    else if (ending == QLatin1String("fail"))
        m_camera.fail();
    else if (ending == QLatin1String("unreadable"))
        m_camera.deliverUnreadable();
    else
        m_camera.deliver(QByteArray());
        // Runs after each of the four endings, not just the last one.
        settle();
    QTRY_VERIFY(!IndicatorManager::instance()->isShowing());
    QVERIFY(images()->imagesList().isEmpty());
    QVERIFY(sent(N::CHANGE_VIEW).isEmpty());
    QVERIFY(privatePictures().isEmpty());
    // The command has stopped listening: a late answer of the camera changes nothing.
    m_camera.deliver(cameraJpeg());
    settle();
    QVERIFY(images()->imagesList().isEmpty());
}

void TestPictureCommand::withoutCaptureServiceTheInAppCameraOpens()
{
    m_camera.supported = false;
    hub()->sendNotification(N::TAKE_PICTURE);
    QCOMPARE(m_camera.launches, 0);
    const auto views = sent(N::CHANGE_VIEW);
    QCOMPARE(views.size(), 1);
    QCOMPARE(views.first().getType(), C::VIEW_CAMERA);
    // The in-app camera gets no arguments: the body of the notification is an invalid QVariant,
    // not an empty viewer body.
    QVERIFY(!views.first().getBody().isValid());
}

void TestPictureCommand::importNeverTakesTheCurrentLocation()
{
    // The location is made known on purpose. A library picture may have been taken anywhere, so
    // the visitor's present position must not be written into its record, unlike that of a
    // capture.
    knowLocation(59.5, 18.25);
    hub()->sendNotification(N::INITIALIZE_CAMERA_ROLL);
    QCOMPARE(m_library.opened, 1);
    QCOMPARE(m_library.anchor.left(), 10);
    m_library.pick(plainJpeg(), QUrl::fromLocalFile(QStringLiteral("/photos/a.jpg")));
    settle();
    QCOMPARE(images()->imagesList().size(), 1);
    const ImageInfoVo *record = images()->imagesList().first();
    QCOMPARE(shown(record->latitude()), QString());
    QCOMPARE(shown(record->longitude()), QString());
    QVERIFY(kDateText.match(shown(record->name())).hasMatch());
    // A JPEG that has its own file is used where it lies, and no private copy is made.
    QVERIFY(privatePictures().isEmpty());
}

void TestPictureCommand::importOfAKnownFileFindsItsRecord()
{
    const QUrl file = QUrl::fromLocalFile(QStringLiteral("/photos/b.jpg"));
    auto *earlier = new ImageInfoVo();
    earlier->setUrl(file.toString());
    earlier->setName(QStringLiteral("Mon Apr 30 10:00:00 GMT+0200 2001"));
    earlier->setComments(QStringLiteral("by the lake"));
    earlier->setOrientation(3);
    // An unrelated record stands in front, so the right one has to be found by its address and not
    // by being first.
    images()->addImage(new ImageInfoVo());
    images()->addImage(earlier);

    hub()->sendNotification(N::INITIALIZE_CAMERA_ROLL);
    m_library.pick(cameraJpeg(), file);
    settle();
    QCOMPARE(images()->imagesList().size(), 2);
    QCOMPARE(shown(earlier->comments()), QStringLiteral("by the lake"));
    // The picked file has an EXIF date of its own, but a known record keeps the name it had. Of
    // the fields checked here only the orientation follows the file, going from 3 to 1.
    QCOMPARE(shown(earlier->name()), QStringLiteral("Mon Apr 30 10:00:00 GMT+0200 2001"));
    QCOMPARE(shown(earlier->dateTake()), shown(earlier->name()));
    QCOMPARE(earlier->orientation(), 1u); // the file's own orientation
    QVERIFY(earlier->mediaPromise().has_value());
    QCOMPARE(sent(N::CHANGE_VIEW).first().getBody().value<PictureViewerBody>().records, QList<ImageInfoVo *>{earlier});

    // Without EXIF, a found record keeps its orientation.
    NotificationRecorder::received().clear();
    hub()->sendNotification(N::INITIALIZE_CAMERA_ROLL);
    m_library.pick(plainJpeg(), file);
    settle();
    // The file has no orientation tag now. The record must stay at 1 and not fall back to the 0
    // that a new record would get.
    QCOMPARE(earlier->orientation(), 1u);
    QCOMPARE(images()->imagesList().size(), 2);
}

void TestPictureCommand::importWithoutAFileIsKeptPrivately()
{
    // A record without a URL must never be taken for this picture.
    images()->addImage(new ImageInfoVo());
    hub()->sendNotification(N::INITIALIZE_CAMERA_ROLL);
    m_library.pick(cameraJpeg());
    settle();
    QCOMPARE(images()->imagesList().size(), 2);
    const ImageInfoVo *record = images()->imagesList().last();
    QCOMPARE(privatePictures().size(), 1);
    QVERIFY(shown(record->url()).endsWith(privatePictures().first()));
    // Both addresses are empty at the time of the search, so a plain comparison would match them
    // and put the picture's bytes on the wrong record.
    QVERIFY(!images()->imagesList().first()->mediaPromise().has_value());
}

void TestPictureCommand::unbrowsableLibraryDoesNothing()
{
    m_library.browsable = false;
    hub()->sendNotification(N::INITIALIZE_CAMERA_ROLL);
    QCOMPARE(m_library.opened, 0);
    // The fake answers although no picker was opened. Nothing may be listening, so neither a
    // record nor one of the recorded notifications may appear.
    m_library.pick(plainJpeg(), QUrl::fromLocalFile(QStringLiteral("/photos/c.jpg")));
    settle();
    QVERIFY(images()->imagesList().isEmpty());
    QVERIFY(NotificationRecorder::received().isEmpty());
}

void TestPictureCommand::twoWaitingImportsMakeOneRecord()
{
    IndicatorManager::showBusyIndicator(false);
    hub()->sendNotification(N::INITIALIZE_CAMERA_ROLL);
    // Two commands now wait for the same answer. A single pick must lead to one record and one
    // view, and both must let go of the indicator.
    hub()->sendNotification(N::INITIALIZE_CAMERA_ROLL);
    m_library.pick(plainJpeg(), QUrl::fromLocalFile(QStringLiteral("/photos/d.jpg")));
    settle();
    QCOMPARE(images()->imagesList().size(), 1);
    QCOMPARE(sent(N::CHANGE_VIEW).size(), 1);
    QVERIFY(!IndicatorManager::instance()->isShowing());
}

void TestPictureCommand::deleteRemovesOnlyFilesOfTheApp()
{
    QTemporaryDir library;
    const QString own = QDir(DataStorage::filePrivate()).filePath(QStringLiteral("1.jpg"));
    const QString visitors = QDir(library.path()).filePath(QStringLiteral("mine.jpg"));
    // The link has its name inside the private directory but leads to the visitor's file. A delete
    // that follows it would destroy a picture that is not the app's.
    const QString link = QDir(DataStorage::filePrivate()).filePath(QStringLiteral("2.jpg"));
    for (const QString &path : {own, visitors}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("jpeg");
    }
    QVERIFY(QFile::link(visitors, link));
    // Four cases in order: the app's own file, the visitor's file, the link, and an address that
    // starts in the private directory but climbs out of it through "..".
    QStringList urls = {QUrl::fromLocalFile(own).toString(), QUrl::fromLocalFile(visitors).toString(),
                        QUrl::fromLocalFile(link).toString(),
                        QUrl::fromLocalFile(DataStorage::filePrivate() + QStringLiteral("/../../outside.jpg")).toString()};
    for (const QString &url : urls) {
        auto *record = new ImageInfoVo();
        record->setUrl(url);
        images()->addImage(record);
    }
    QFile outside(m_root->filePath(QStringLiteral("../outside.jpg")));

    for (const QString &url : urls)
        hub()->sendNotification(N::DELETE_PICTURE, QVariant::fromValue(DeletePictureBody{url}));
    // Every record leaves the list, whether or not its file may be removed. Each delete also asks
    // for a save, which gives four.
    QVERIFY(images()->imagesList().isEmpty());
    QCOMPARE(sent(N::SAVE_PERSISTED_DATA).size(), 4);
    QVERIFY(!QFile::exists(own));
    QVERIFY(QFile::exists(visitors)); // the visitor's library file, and through the link
    // An unknown URL removes nothing and still saves.
    hub()->sendNotification(N::DELETE_PICTURE, QVariant::fromValue(DeletePictureBody{QStringLiteral("file:///nowhere.jpg")}));
    QCOMPARE(sent(N::SAVE_PERSISTED_DATA).size(), 5);
}

// The pop-up texts depend on the language, so a test that compares one calls this before it starts
// the import.
void TestPictureCommand::speakEnglish()
{
    auto *language = new LanguagesVo();
    language->setLanguageLabel(LanguagesVo::ENGLISH);
    hub()->registerProxy(language);
}

// Returns an empty path on failure. The directory is shared by all tests and rows, and opening for
// writing truncates, so a name used again, such as walk.jpg in the refusal rows, holds only the
// latest bytes.
QString TestPictureCommand::libraryFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_libraryDir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

void TestPictureCommand::deleteLeavesALinkOutsideTheStorage()
{
    // A name outside the storage that leads to a file of the app's: neither the name nor the
    // file it leads to is the delete's to remove.
    const QString own = QDir(DataStorage::filePrivate()).filePath(QStringLiteral("3.jpg"));
    {
        QFile f(own);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("jpeg");
    }
    const QString outsideLink = m_libraryDir.filePath(QStringLiteral("shortcut.jpg"));
    QVERIFY(QFile::link(own, outsideLink));
    auto *record = new ImageInfoVo();
    record->setUrl(QUrl::fromLocalFile(outsideLink).toString());
    images()->addImage(record);
    hub()->sendNotification(N::DELETE_PICTURE, QVariant::fromValue(DeletePictureBody{shown(record->url())}));
    QVERIFY(images()->imagesList().isEmpty());
    // isSymLink() looks at the link itself, while exists() follows it. Both checks are needed: one
    // for the name outside, one for the file behind it.
    QVERIFY(QFileInfo(outsideLink).isSymLink());
    QVERIFY(QFile::exists(own));
}

void TestPictureCommand::deleteTakesTheGallerysSquaresAlong()
{
    // The gallery keeps squares of pictures in the cache; a deleted picture, the app's own or a
    // library one taken off the list, must leave none of its squares behind, and another
    // picture's squares stay.
    QTemporaryDir library;
    const QString own = QDir(DataStorage::filePrivate()).filePath(QStringLiteral("4.jpg"));
    const QString visitors = QDir(library.path()).filePath(QStringLiteral("lake.jpg"));
    const QString kept = QDir(DataStorage::filePrivate()).filePath(QStringLiteral("5.jpg"));
    QImage square(100, 100, QImage::Format_RGB32);
    square.fill(Qt::darkGreen);
    QStringList entries;
    // The order matters for the checks at the end. With two sides for each path, entries 0 and 1
    // belong to own, 2 and 3 to visitors, 4 and 5 to kept.
    for (const QString &path : {own, visitors, kept}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(JpegFixture::plainJpeg(200, 150, Qt::darkGreen));
        f.close();
        for (int side : {100, 174}) {
            ThumbnailCache::keep(path, side, square.scaled(side, side));
            QVERIFY2(QFileInfo::exists(ThumbnailCache::entryPath(path, side)), qPrintable(path));
            // The cache paths are noted while the pictures still exist, because the app's own file
            // is gone by the time they are checked.
            entries << ThumbnailCache::entryPath(path, side);
        }
        auto *record = new ImageInfoVo();
        record->setUrl(QUrl::fromLocalFile(path).toString());
        images()->addImage(record);
    }
    for (const QString &path : {own, visitors})
        hub()->sendNotification(N::DELETE_PICTURE, QVariant::fromValue(DeletePictureBody{QUrl::fromLocalFile(path).toString()}));
    QCOMPARE(images()->imagesList().size(), 1);
    for (int i = 0; i < 4; ++i)
        QVERIFY2(!QFileInfo::exists(entries.at(i)), qPrintable(entries.at(i)));
    // Taking a library picture off the list removes its squares from the cache but not the
    // visitor's file.
    QVERIFY(QFile::exists(visitors));
    QVERIFY(QFileInfo::exists(entries.at(4)));
    QVERIFY(QFileInfo::exists(entries.at(5)));
}

void TestPictureCommand::whatIsNoPictureIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray whole = withExif(plainJpeg(photoLike(640, 480)), cameraExif().block(), true);
    const QByteArray png = encoded(halves(), "png");
    QTest::newRow("a text named .jpg") << QByteArray("These are the notes of my walk, not a picture.\n");
    QTest::newRow("a JPEG cut in half") << whole.left(whole.size() / 2);
    // Only the last two bytes are missing, the end-of-image marker FF D9. The picture data is
    // there, yet the file counts as cut short and is refused.
    QTest::newRow("a JPEG without its end") << whole.left(whole.size() - 2);
    QTest::newRow("a PNG cut short") << png.left(png.size() * 2 / 3);
    QTest::newRow("an empty file") << QByteArray();
}

void TestPictureCommand::whatIsNoPictureIsRefused()
{
    QFETCH(QByteArray, bytes);
    speakEnglish();
    const QString path = libraryFile(QStringLiteral("walk.jpg"), bytes);
    QVERIFY(!path.isEmpty());
    IndicatorManager::showBusyIndicator(false);
    hub()->sendNotification(N::INITIALIZE_CAMERA_ROLL);
    m_library.pick(bytes, QUrl::fromLocalFile(path));
    settle();
    QVERIFY(images()->imagesList().isEmpty());
    QVERIFY(sent(N::CHANGE_VIEW).isEmpty());
    QVERIFY(privatePictures().isEmpty());
    QVERIFY(!IndicatorManager::instance()->isShowing());
    QVERIFY(PopUpUtil::getInstance()->isOpen());
    QCOMPARE(PopUpUtil::getInstance()->message(), QStringLiteral("This file is not a picture the app can show."));
    // A refused import must not touch the visitor's file, so it is read again and compared in
    // full.
    QFile original(path);
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(original.readAll(), bytes);
}

void TestPictureCommand::otherKindsOfPictureBecomeJpegCopies_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("exif");
    QTest::addColumn<bool>("transparent");
    // The two flags tell the test what to expect: whether the file has EXIF values to carry over,
    // and whether its corner is see-through.
    QTest::newRow("PNG with an eXIf chunk") << PngFixture::withExif(halves(), parkTiff()) << true << false;
    QTest::newRow("WebP with an EXIF chunk") << webpWithExif(halves(), parkTiff()) << true << false;
    QTest::newRow("PNG without EXIF") << encoded(halves(), "png") << false << false;
    QTest::newRow("BMP") << encoded(halves(), "bmp") << false << false;
    QImage seeThrough = halves();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            seeThrough.setPixelColor(x, y, Qt::transparent);
    QTest::newRow("PNG, transparent corner") << encoded(seeThrough, "png") << false << true;
}

void TestPictureCommand::otherKindsOfPictureBecomeJpegCopies()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, exif);
    QFETCH(bool, transparent);
    QVERIFY(!bytes.isEmpty());
    // Known on purpose: rows without EXIF must still end with an empty latitude.
    knowLocation(59.5, 18.25);
    const QString path = libraryFile(QStringLiteral("lake.picture"), bytes);
    hub()->sendNotification(N::INITIALIZE_CAMERA_ROLL);
    m_library.pick(bytes, QUrl::fromLocalFile(path));
    settle();
    QCOMPARE(images()->imagesList().size(), 1);
    ImageInfoVo *record = images()->imagesList().first();

    // The copy lies in the private directory, a JPEG close to the original; the original stays.
    QCOMPARE(privatePictures().size(), 1);
    const QString copy = QDir(DataStorage::filePrivate()).filePath(privatePictures().first());
    QCOMPARE(shown(record->url()), QUrl::fromLocalFile(copy).toString());
    QFile stored(copy);
    QVERIFY(stored.open(QIODevice::ReadOnly));
    const QByteArray jpeg = stored.readAll();
    // The record carries the bytes of the JPEG copy, not the PNG, WebP or BMP bytes that were
    // picked.
    QCOMPARE(record->mediaPromise().value_or(QByteArray()), jpeg);
    QBuffer buffer;
    buffer.setData(jpeg);
    QImageReader reader(&buffer);
    // The copy may carry orientation 6. With automatic turning the reader would give 48 by 64, and
    // the size and the points below would no longer fit.
    reader.setAutoTransform(false);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    const QImage shownPicture = reader.read();
    QCOMPARE(shownPicture.size(), QSize(64, 48));
    const QImage original = halves();
    // By column and row: 12,40 is red, 50,6 and 40,44 are blue, and 32,24 and 20,22 lie in the
    // white bar. None falls in the cleared 8 by 8 corner, so the same points serve the transparent
    // row too.
    for (const QPoint p : {QPoint(12, 40), QPoint(50, 6), QPoint(40, 44), QPoint(32, 24), QPoint(20, 22)})
        QVERIFY2(close(shownPicture.pixel(p), original.pixel(p)), qPrintable(QStringLiteral("at %1,%2").arg(p.x()).arg(p.y())));
    // JPEG has no transparency, so see-through pixels have to be laid on a colour, and white is
    // expected. Point 2,2 lies inside the cleared corner.
    if (transparent)
        QVERIFY(close(shownPicture.pixel(2, 2), qRgb(255, 255, 255)));
    QFile untouched(path);
    QVERIFY(untouched.open(QIODevice::ReadOnly));
    QCOMPARE(untouched.readAll(), bytes);

    if (exif) {
        QCOMPARE(shown(record->name()), QStringLiteral("2001:05:01 12:30:00"));
        QCOMPARE(shown(record->latitude()), QStringLiteral("45.5"));
        QCOMPARE(shown(record->longitude()), QStringLiteral("10.25"));
        QCOMPARE(record->orientation(), 6u);
        // The copy itself carries them, for the park's server.
        const QVariantMap tags = PictureCommand::parse(jpeg);
        QCOMPARE(tags.value(QStringLiteral("DateTimeOriginal")).toString(), QStringLiteral("2001:05:01 12:30:00"));
        QCOMPARE(tags.value(QStringLiteral("GPSLatitudeRef")).toString(), QStringLiteral("N"));
        QCOMPARE(tags.value(QStringLiteral("Orientation")).toUInt(), 6u);
    } else {
        QVERIFY(kDateText.match(shown(record->name())).hasMatch());
        QCOMPARE(shown(record->latitude()), QString()); // an import never takes the location
        QCOMPARE(record->orientation(), 0u);
    }

    // Picked again: the same copy and the same record.
    record->setComments(QStringLiteral("by the lake"));
    hub()->sendNotification(N::INITIALIZE_CAMERA_ROLL);
    m_library.pick(bytes, QUrl::fromLocalFile(path));
    settle();
    // The comment set above tells an updated record from a replaced one: a new record would have
    // lost it.
    QCOMPARE(images()->imagesList().size(), 1);
    QCOMPARE(privatePictures().size(), 1);
    QCOMPARE(shown(record->comments()), QStringLiteral("by the lake"));
}

void TestPictureCommand::aCopyThatCannotBeWrittenIsTold()
{
    speakEnglish();
    // The private directory replaced by a plain file: no copy can be written into it.
    const QString dir = DataStorage::filePrivate();
    QVERIFY(QDir(dir).removeRecursively());
    {
        QFile blocker(dir);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    // It has to be a picture that is not a JPEG. A JPEG with its own file is used where it lies,
    // so no write would be tried and none could fail.
    const QByteArray png = encoded(halves(), "png");
    hub()->sendNotification(N::INITIALIZE_CAMERA_ROLL);
    m_library.pick(png, QUrl::fromLocalFile(libraryFile(QStringLiteral("a.png"), png)));
    settle();
    QVERIFY(images()->imagesList().isEmpty());
    QVERIFY(sent(N::CHANGE_VIEW).isEmpty());
    QVERIFY(PopUpUtil::getInstance()->isOpen());
    QCOMPARE(PopUpUtil::getInstance()->message(), QStringLiteral("The picture could not be saved."));
}

void TestPictureCommand::dateText_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("text");
    // 7200 seconds east is +0200. The day has no leading zero, but the hour, minute and second do:
    // 09:05:03.
    QTest::newRow("east of Greenwich") << QDateTime(QDate(2001, 5, 1), QTime(9, 5, 3), Qt::OffsetFromUTC, 7200)
                                       << "Tue May 1 09:05:03 GMT+0200 2001";
    // The offset is -12600 seconds. Hours and minutes are taken from its size, 3 hours and 1800
    // seconds or 30 minutes, with the sign put once in front: -0330.
    QTest::newRow("west, half hours") << QDateTime(QDate(2026, 12, 24), QTime(23, 59, 59), Qt::OffsetFromUTC, -(3 * 3600 + 1800))
                                      << "Thu Dec 24 23:59:59 GMT-0330 2026";
    QTest::newRow("UTC") << QDateTime(QDate(1999, 1, 31), QTime(0, 0, 0), Qt::UTC) << "Sun Jan 31 00:00:00 GMT+0000 1999";
}

void TestPictureCommand::dateText()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, text);
    // The text uses the offset that the time itself carries, so the result does not depend on the
    // time zone of the machine running the test.
    QCOMPARE(PictureCommand::dateText(time), text);
}

void TestPictureCommand::tagsOfBadPictures_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    const QByteArray good = cameraJpeg();
    QTest::newRow("good") << good << QStringList{"DateTimeOriginal", "GPSLatitude", "Orientation"} << QStringList{"MakerNote"};
    QTest::newRow("not a JPEG") << QByteArray("\x89PNG\r\n\x1a\n", 8) << QStringList{} << QStringList{"Orientation"};
    QTest::newRow("empty") << QByteArray() << QStringList{} << QStringList{"Orientation"};
    QTest::newRow("start-of-image only") << QByteArray("\xFF\xD8", 2) << QStringList{} << QStringList{"Orientation"};
    // By the layout worked out for pointerAt below, the pointer to the Exif directory starts at
    // byte 42. A cut at 40 ends before it, so the date cannot be reached.
    QTest::newRow("truncated inside the EXIF block") << good.left(40) << QStringList{} << QStringList{"DateTimeOriginal"};
    QTest::newRow("bare EXIF block, no JPEG") << cameraExif().block() << QStringList{} << QStringList{"Orientation"};

    Exif outside;
    // The orientation is still expected, because a short value sits in the entry itself and needs
    // no offset. One bad entry must not cost the good ones.
    outside.ifd0 = {shortField(0x0112, 8), {0x010F, ASCII, 64, {}, 0xFFFFFF00u}};
    outside.exif = {{0x9003, ASCII, 20, {}, 0x7FFFFFF0u}};
    // 0x40000000 rationals of 8 bytes make 0x200000000 bytes, which wraps to 0 in 32 bits. A
    // length check done in 32 bits would let this entry through.
    outside.gps = {{0x0002, RATIONAL, 0x40000000u, {}, 0x10u}};
    QTest::newRow("offsets outside the file, absurd counts")
        << withExif(plainJpeg(), outside.block(), true) << QStringList{"Orientation"}
        << QStringList{"DateTimeOriginal", "GPSLatitude", "Make"};

    QByteArray badPointer = withExif(plainJpeg(), cameraExif().block(), false);
    // The Exif directory's pointer (IFD0's second entry) now points far past the block.
    const int pointerAt = 2 + 4 + 6 + 8 + 2 + 12 + 8;
    // Four bytes replace four, so the segment's length stays right and only the pointer is wrong.
    // Tags in IFD0 must still be read.
    badPointer.replace(pointerAt, 4, le32(0xFFFFFFF0u));
    QTest::newRow("directory pointer outside") << badPointer << QStringList{"Orientation"}
                                               << QStringList{"DateTimeOriginal"};

    Exif maker;
    // This note is well formed, with 8 bytes as its count says. It is left out because of its tag
    // and not because it is damaged.
    maker.exif = {{0x927C, 7, 8, QByteArray("NIKON\0\0\0", 8)}};
    QTest::newRow("maker note left out") << withExif(plainJpeg(), maker.block(), false) << QStringList{}
                                         << QStringList{"MakerNote"};
}

void TestPictureCommand::tagsOfBadPictures()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    const QVariantMap tags = PictureCommand::parse(bytes);
    for (const QString &name : present)
        QVERIFY2(tags.contains(name), qPrintable(name));
    for (const QString &name : absent)
        QVERIFY2(!tags.contains(name), qPrintable(name));
    // No value is compared afterwards. The step shows that the conversion copes with whatever GPS
    // tags the parser let through, including those of damaged files.
    if (tags.contains(QStringLiteral("GPSLatitude"))) {
        ImageInfoVo record;
        PictureCommand::convertAndPopulateGPS(tags, record);
    }
}

// Runs without a display: the pictures are drawn into QImage in memory, and a QCoreApplication is
// enough for the events that settle() processes.
QTEST_GUILESS_MAIN(TestPictureCommand)
#include "tst_picturecommand.moc"
