/*
 * Checks how picture files become square thumbnails and fitted full-screen pictures, and what
 * swiping, zooming, deleting, commenting and uploading do in the viewer. A test usually writes
 * JPEGs with addPicture(), which also enters their records in the shared picture list, then builds
 * a view with makeView(), makes it active and talks to its mediator. Loads finish later than the
 * call that starts them, so results are polled, in the viewer through waitForPictures().
 * Notifications go to a recorder and are read with sent(); the tests that need a real delete put
 * the command in the recorder's place first.
 */
#include "JpegFixture.h"
#include "NotificationRecorder.h"
#include "ScreenHarness.h"
#include "app/control/PictureCommand.h"
#include "app/ApplicationConst.h"
#include "app/ApplicationFacade.h"
#include "app/ApplicationNotification.h"
#include "app/component/BrokenPicture.h"
#include "app/component/ImageContainer.h"
#include "app/component/PictureItem.h"
#include "app/model/proxy/ImagesInfoVo.h"
#include "app/model/proxy/ImagesListModel.h"
#include "app/model/proxy/LanguagesVo.h"
#include "app/renderers/PhotoThumbItemRenderer.h"
#include "app/skins/SkinStyle.h"
#include "app/view/FullScreenViewMediator.h"
#include "app/view/Mediators.h"
#include "app/view/PictureViewMediator.h"
#include "app/view/ViewCatalog.h"
#include "lib/hub/Proxy.h"
#include "lib/scroller/GroupContainer.h"
#include "lib/util/DataStorage.h"
#include "lib/util/IndicatorManager.h"
#include "lib/util/PopUpUtil.h"
#include "lib/util/ThumbnailCache.h"
#include "lib/util/TimeScale.h"
#include "lib/view/MediatedView.h"
#include "lib/view/SwipeArea.h"
#include "app/model/PictureViewerBody.h"

#include <QPainter>
#include <QThreadPool>

#include <sys/stat.h>
#include <QTemporaryDir>
#include <QtTest>

using C = ApplicationConst;
using N = ApplicationNotification;

namespace {
// A picture with a red mark in its top-left corner, the rest green.
QImage marked(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0, 160, 0));
    // The painter is a temporary and ends with this statement, so the image is no longer being
    // painted on when it is returned. For 100 x 100 the mark covers pixels 0 to 24 both ways.
    QPainter(&image).fillRect(0, 0, width / 4, height / 4, QColor(220, 0, 0));
    return image;
}

// Walks the visual tree through childItems(), depth first, because grid cells hang there and need
// not be QObject children of the view. The item must not be null. Cells come in tree order, which
// need not be list order, so a test that cares about positions sorts them.
void collectCells(QQuickItem *item, QList<PhotoThumbItemRenderer *> &found)
{
    if (auto *cell = qobject_cast<PhotoThumbItemRenderer *>(item))
        found.append(cell);
    for (QQuickItem *child : item->childItems())
        collectCells(child, found);
}

QList<PhotoThumbItemRenderer *> cellsOf(QQuickItem *view)
{
    QList<PhotoThumbItemRenderer *> found;
    collectCells(view, found);
    return found;
}

// The limits leave room for JPEG loss and scaling: the fixtures' red of 220, 0, 0 and green of 0,
// 160, 0 pass their own test by a wide margin. Black passes neither, so the placeholder is not
// mistaken for a picture.
bool isRed(QRgb c)
{
    return qRed(c) > 150 && qGreen(c) < 90;
}
bool isGreen(QRgb c)
{
    return qGreen(c) > 110 && qRed(c) < 90;
}
} // namespace

// The gallery and the full-screen viewer over their real QML views in an offscreen window;
// the tests play the navigator's part by making views active.
class TestPictureViews : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void coverScaleCutsTheRightThird();
    void cameraThumbnailOnlyWhereItShowsTheTile_data();
    void cameraThumbnailOnlyWhereItShowsTheTile();
    void decodedSquareIsKeptUntilThePictureChanges();
    void thumbnailTurns_data();
    void thumbnailTurns();
    void reusedCellStartsUnturnedAndWaitsAFrame();
    void picturesThatCannotBeShownGetTheBrokenTile_data();
    void picturesThatCannotBeShownGetTheBrokenTile();
    void aPipeHoldsNoWorker();
    void truncatedPictureShowsWhatItHas();
    void galleryLaysOutFourToARowAndFollowsTheList();
    void galleryTitleAndTap_data();
    void galleryTitleAndTap();

    void viewerOpensWithNeighboursLoaded();
    void viewerFitsByOrientation_data();
    void viewerFitsByOrientation();
    void swipes_data();
    void swipes();
    void zoomedInIgnoresSwipes();
    void onePictureNeverSwipes();
    void deletes_data();
    void deletes();
    void deleteCancelledKeepsThePicture();
    void deleteFromAOnePictureList();
    void uploadHandsOverTheRecord();
    void commentSavedAtOnceTypingDroppedOnBack();
    void commentEditorIsTextOnItsPanel();
    void sitePicturesHaveNoActionBar();
    void deleteOnlyOnAnIphone_data();
    void deleteOnlyOnAnIphone();
    void unreadablePictureTakesTheIndicatorAway();

private:
    MediatedView *makeView(const QString &viewClass, const QVariant &data = {});
    ImageInfoVo *addPicture(const QImage &image, quint32 orientation = 0);
    // Describes the viewer's input as the live picture list, opened at the given position.
    QVariant bodyFor(int index) const;
    // Looked up on each call instead of kept, because startOn() registers a new list for each test
    // and once more when a test changes device.
    ImagesInfoVo *images() const { return ApplicationFacade::getInstance()->retrieveProxy<ImagesInfoVo>(ImagesInfoVo::NAME); }
    FullScreenViewMediator *viewer() const
    {
        return ApplicationFacade::getInstance()->retrieveMediator<FullScreenViewMediator>(FullScreenViewMediator::NAME);
    }
    void waitForPictures();
    void startOn(const QString &device);
    void setLanguage(const QString &id);
    QList<Notification> sent(const QString &name) const;

    // Held by pointer so that init() can give each test a new directory and cleanup() can delete
    // it with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    ScreenHarness m_screen;
    // Counts on through the whole run, as one test object serves all tests, so file names do not
    // repeat even within one directory.
    int m_files = 0;
};

// Runs once, before the first init(). Neither setting is repeated per test.
void TestPictureViews::initTestCase()
{
    registerMediators();
    TimeScale::setFactor(0.1);
}

void TestPictureViews::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    startOn(QStringLiteral("iphone"));
}

// Called by init() for an iPhone and again by tests that need another device, which must stop the
// running harness first. A failed QVERIFY here leaves only this function, not the test that called
// it.
void TestPictureViews::startOn(const QString &device)
{
    m_screen.start(device);
    QVERIFY(m_screen.showWindow(QSize(375, 600)));
    // Cleared after the window is up, so what start-up sent is not counted by the tests.
    NotificationRecorder::received().clear();
    // The recorder stands in for the commands: a change of view or a delete is noted but not
    // carried out. Tests can therefore assert both that something was sent and that nothing was.
    for (const QString &name : {N::CHANGE_VIEW, N::CHANGE_VIEW_WITHOUT_STATE, N::SAVE_PERSISTED_DATA, N::DELETE_PICTURE})
        NotificationRecorder::bind(ApplicationFacade::getInstance(), name);
    ApplicationFacade::getInstance()->registerProxy(new ImagesInfoVo());
    setLanguage(LanguagesVo::ENGLISH);
}

// Runs after failed tests as well. The screen is stopped before the directory goes, so the views
// are not left working on files that have been removed.
void TestPictureViews::cleanup()
{
    m_screen.stop();
    m_dir.reset();
}

// Registers a new language object under the usual name. startOn() sets English; a test that wants
// another language calls this again before it makes its view.
void TestPictureViews::setLanguage(const QString &id)
{
    auto *language = new LanguagesVo(LanguagesVo::NAME);
    language->setLanguageLabel(id);
    ApplicationFacade::getInstance()->registerProxy(language);
}

// Returns copies in the order the recorder holds them, so the list stays valid while further
// notifications arrive.
QList<Notification> TestPictureViews::sent(const QString &name) const
{
    QList<Notification> out;
    for (const Notification &n : NotificationRecorder::received())
        if (n.getName() == name)
            out.append(n);
    return out;
}

MediatedView *TestPictureViews::makeView(const QString &viewClass, const QVariant &data)
{
    return m_screen.makeView(viewClass, data, QSizeF(375, 600));
}

// Writes the image as a JPEG and enters a record for it at the end of the shared list. The
// orientation goes into the record only, not into the file, so the pixels stay as drawn. Returns
// null when the file cannot be opened, and then no record is added.
ImageInfoVo *TestPictureViews::addPicture(const QImage &image, quint32 orientation)
{
    const QString path = m_dir->filePath(QStringLiteral("p%1.jpg").arg(m_files++));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return nullptr;
    f.write(JpegFixture::plainJpeg(image, 90));
    auto *record = new ImageInfoVo();
    record->setUrl(QUrl::fromLocalFile(path).toString());
    // The counter has already moved on here: the file p0.jpg belongs to "picture 1".
    record->setName(QStringLiteral("picture %1").arg(m_files));
    record->setOrientation(orientation);
    // Entered once it is filled in, so whoever follows the list sees a complete record. The list
    // keeps the object; the returned pointer is for comparing and editing while the record is
    // still in the list.
    images()->addImage(record);
    return record;
}

QVariant TestPictureViews::bodyFor(int index) const
{
    // Only the live list and the index are set. Other tests use the second place for a fixed list
    // of records, or the third for plain addresses together with a true last flag, as for site
    // pictures.
    return QVariant::fromValue(PictureViewerBody{images()->imagesModel(), {}, {}, index, false});
}

// Waits until none of the three containers is loading, then ends a move that may still be running.
// Not loading can also mean broken or without a picture, so tests that need the picture check
// isLoaded() as well. A timeout returns from here only; the calling test runs on, already marked
// as failed.
void TestPictureViews::waitForPictures()
{
    FullScreenViewMediator *m = viewer();
    QVERIFY(m);
    for (ImageContainer *c : {m->currentImageContainer(), m->previousImageContainer(), m->nextImageContainer()})
        QTRY_VERIFY(!c->isLoading());
    m->finishMove();
}

// --- Gallery --------------------------------------------------------------------------------

void TestPictureViews::coverScaleCutsTheRightThird()
{
    // The height decides the scale: 3000 becomes 100, so 4000 becomes 133.3. The rectangle starts
    // at the left edge, which leaves the 33 pixels on the right outside the square.
    const QRectF cover = PhotoThumbItemRenderer::coverRect(QSize(4000, 3000), 100);
    QCOMPARE(cover.topLeft(), QPointF(0, 0));
    QCOMPARE(qRound(cover.width()), 133);
    QCOMPARE(cover.height(), 100.0);

    // Green where the square shows the picture, red in the part that must be cut off.
    QImage picture(4000, 3000, QImage::Format_RGB32);
    picture.fill(QColor(0, 160, 0));
    // At a scale of 1/30 the red starts at 102, just beyond the square's last column, 99. The two
    // spare pixels keep scaling and JPEG blur from tinting the edge that is sampled at 97.
    QPainter(&picture).fillRect(3060, 0, 940, 3000, QColor(220, 0, 0));
    const QString path = m_dir->filePath(QStringLiteral("wide.jpg"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(JpegFixture::plainJpeg(picture, 90));
    // Closed by hand because f lives until the end of the test, and buffered bytes would otherwise
    // be missing when the thumbnail is read from the path.
    f.close();
    const QImage square = PhotoThumbItemRenderer::makeThumbnail(path, {}, 100);
    QCOMPARE(square.size(), QSize(100, 100));
    for (int y : {0, 50, 99}) {
        QVERIFY(isGreen(square.pixel(0, y)));
        QVERIFY(isGreen(square.pixel(97, y)));
    }
}

void TestPictureViews::cameraThumbnailOnlyWhereItShowsTheTile_data()
{
    QTest::addColumn<QSize>("thumbnail");
    QTest::addColumn<bool>("notAJpeg");
    QTest::addColumn<bool>("inMemory");
    QTest::addColumn<bool>("used");
    // The picture is 800 x 600 and the tile 100, so a 4:3 thumbnail has to be at least 134 x 100
    // to cover it. 200 x 150 does, 120 x 90 does not. 960 x 720 has the right shape and is big
    // enough, yet is refused for exceeding the picture itself.
    QTest::newRow("covers the tile, same shape") << QSize(200, 150) << false << false << true;
    QTest::newRow("covers it, the bytes held in memory") << QSize(200, 150) << false << true << true;
    QTest::newRow("smaller than the tile needs") << QSize(120, 90) << false << false << false;
    QTest::newRow("another shape (letterboxed)") << QSize(200, 200) << false << false << false;
    QTest::newRow("larger than the picture") << QSize(960, 720) << false << false << false;
    QTest::newRow("not a JPEG") << QSize(200, 150) << true << false << false;
}

// The camera's own thumbnail saves decoding the picture, but only where the tile would look the
// same: the picture is red, its thumbnail green (red where the tile cuts it off).
void TestPictureViews::cameraThumbnailOnlyWhereItShowsTheTile()
{
    QFETCH(QSize, thumbnail);
    QFETCH(bool, notAJpeg);
    QFETCH(bool, inMemory);
    QFETCH(bool, used);
    QImage small(thumbnail, QImage::Format_RGB32);
    small.fill(QColor(0, 160, 0));
    // For the 200 x 150 thumbnail the red starts at 154, which lands at 102.7 once the height is
    // scaled to 100, outside the square. A used thumbnail therefore shows green right up to column
    // 97.
    QPainter(&small).fillRect(QRectF(thumbnail.width() * 0.77, 0, thumbnail.width(), thumbnail.height()), QColor(220, 0, 0));
    JpegFixture::Exif exif = JpegFixture::cameraExif();
    exif.thumbnail = notAJpeg ? QByteArray(4000, 'x') : JpegFixture::plainJpeg(small, 90);
    const QByteArray bytes = JpegFixture::withExif(JpegFixture::plainJpeg(800, 600, QColor(220, 0, 0)), exif.block(), true);
    // Left empty in the in-memory row, so the bytes passed along are the only source for that
    // square.
    QString path;
    if (!inMemory) {
        path = m_dir->filePath(QStringLiteral("camera.jpg"));
        // Declared inside the block so that it is closed, and its bytes written out, before
        // makeThumbnail() opens the path.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const QImage square = PhotoThumbItemRenderer::makeThumbnail(path, inMemory ? bytes : QByteArray(), 100);
    QCOMPARE(square.size(), QSize(100, 100));
    // Six points at the left and right edges must all agree: green if the thumbnail was used, not
    // green if the red picture was decoded.
    for (int y : {0, 50, 99})
        for (int x : {0, 97})
            QCOMPARE(isGreen(square.pixel(x, y)), used);
}

// A picture without a usable camera thumbnail is decoded once: the square is kept in the cache
// directory and read back, never when the picture under that name has changed.
void TestPictureViews::decodedSquareIsKeptUntilThePictureChanges()
{
    // Puts the app's private and cache directories under this test's temporary directory, so kept
    // squares do not outlive the test.
    DataStorage::configure(QStringLiteral("Android 13"), QStringLiteral("AND 13"), m_dir->path());
    DataStorage::init();
    const QString path = QDir(DataStorage::filePrivate()).filePath(QStringLiteral("camera.jpg"));
    // Opening for writing truncates, so a second call replaces the picture under the same name.
    // The file closes at the end of the lambda, before the next thumbnail is asked for.
    auto writePicture = [&path](QSize size, QColor colour) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(JpegFixture::plainJpeg(size.width(), size.height(), colour));
    };
    writePicture(QSize(800, 600), QColor(220, 0, 0));
    // The plain JPEG carries no camera thumbnail, so this call has to decode the picture, and it
    // leaves the kept square that is looked for next.
    QVERIFY(isRed(PhotoThumbItemRenderer::makeThumbnail(path, {}, 100).pixel(50, 50)));
    // The entry belongs to the path and the side together, which is why the request for side 60
    // further down does not find the green square placed here.
    const QString entry = ThumbnailCache::entryPath(path, 100);
    QVERIFY(entry.startsWith(DataStorage::fileCache()));
    QVERIFY(QFileInfo(entry).isFile());

    // What is kept is what is shown: a green square put in its place shows, no decode is made.
    QImage green(100, 100, QImage::Format_RGB32);
    green.fill(QColor(0, 160, 0));
    QVERIFY(green.save(entry, "png"));
    QVERIFY(isGreen(PhotoThumbItemRenderer::makeThumbnail(path, {}, 100).pixel(50, 50)));
    // Another side is another entry.
    QVERIFY(isRed(PhotoThumbItemRenderer::makeThumbnail(path, {}, 60).pixel(30, 30)));

    // A kept square that is no picture, or of another size, is passed over.
    for (const QByteArray &bad : {QByteArray("not a picture"), QByteArray()}) {
        QFile f(entry);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (bad.isEmpty())
            QImage(40, 40, QImage::Format_RGB32).save(&f, "png");
        else
            f.write(bad);
        // Closed before the read, so the damaged entry is complete on disk and not still sitting
        // in the buffer.
        f.close();
        QVERIFY(isRed(PhotoThumbItemRenderer::makeThumbnail(path, {}, 100).pixel(50, 50)));
    }

    // Another picture under the same name: made anew.
    QTest::qWait(20);
    writePicture(QSize(640, 480), QColor(0, 160, 0));
    QVERIFY(isGreen(PhotoThumbItemRenderer::makeThumbnail(path, {}, 100).pixel(50, 50)));
    DataStorage::reset();
}

void TestPictureViews::thumbnailTurns_data()
{
    QTest::addColumn<quint32>("orientation");
    QTest::addColumn<QPoint>("markAt");
    // The mark starts in the top-left corner of a 100 x 100 image. A clockwise quarter turn takes
    // the point x, y to 99 - y, x, so 5, 5 arrives at 94, 5; the opposite turn takes it to 5, 94
    // and a half turn to 94, 94.
    QTest::newRow("1: as stored") << 1u << QPoint(5, 5);
    QTest::newRow("6: a quarter turn clockwise") << 6u << QPoint(94, 5);
    QTest::newRow("8: a quarter turn the other way") << 8u << QPoint(5, 94);
    QTest::newRow("3: upside down") << 3u << QPoint(94, 94);
    QTest::newRow("5: not acted on") << 5u << QPoint(5, 5);
}

void TestPictureViews::thumbnailTurns()
{
    QFETCH(quint32, orientation);
    QFETCH(QPoint, markAt);
    const QImage turned = PhotoThumbItemRenderer::turned(marked(100, 100), orientation);
    QVERIFY(isRed(turned.pixel(markAt)));
    // Counting red over the four corners rules out a result that has the mark in the right place
    // but a copy of it elsewhere.
    int red = 0;
    for (QPoint p : {QPoint(5, 5), QPoint(94, 5), QPoint(5, 94), QPoint(94, 94)})
        red += isRed(turned.pixel(p));
    QCOMPARE(red, 1);
}

// Takes one cell through a sideways and then an upright record, as happens when a grid hands a
// scrolled-out cell to another picture. The turn of the first must not carry over to the second.
void TestPictureViews::reusedCellStartsUnturnedAndWaitsAFrame()
{
    ImageInfoVo *sideways = addPicture(marked(120, 120), 6);
    ImageInfoVo *upright = addPicture(marked(120, 120), 1);
    PhotoThumbItemRenderer cell;
    // Gives the cell a window, and with it the frames that a later load waits for. This sets the
    // visual parent only; the cell still belongs to the test's stack.
    cell.setParentItem(m_screen.window()->contentItem());
    cell.setSide(60);
    QVERIFY(isRed(cell.bitmap().pixel(2, 2)) == false); // the black placeholder first
    QCOMPARE(cell.bitmap().pixel(30, 30), qRgb(0, 0, 0));
    cell.setImageModel(QVariant::fromValue(sideways));
    QTRY_VERIFY(cell.isLoaded());
    // At side 60 the mark is 15 pixels wide. Turned by orientation 6 it sits at the top right,
    // columns 45 to 59, so 55, 4 lies inside it.
    QVERIFY(isRed(cell.bitmap().pixel(55, 4)));
    // No events run between this call and the two checks after it, so they see the state the cell
    // takes on at once.
    cell.setImageModel(QVariant::fromValue(upright));
    // A later load waits for the next frame: until then the placeholder shows.
    QVERIFY(!cell.isLoaded());
    QCOMPARE(cell.bitmap().pixel(30, 30), qRgb(0, 0, 0));
    QTRY_VERIFY(cell.isLoaded());
    QVERIFY(isRed(cell.bitmap().pixel(4, 4)));
    // The spot that was red for the sideways picture must now be clear, which shows that the
    // earlier turn was dropped.
    QVERIFY(!isRed(cell.bitmap().pixel(55, 4)));

    // Given its record before its size, a cell loads once it is measured.
    PhotoThumbItemRenderer unmeasured;
    unmeasured.setParentItem(m_screen.window()->contentItem());
    unmeasured.setImageModel(QVariant::fromValue(sideways));
    // Time enough for a load to finish if one had wrongly been started without a size.
    QTest::qWait(50);
    QVERIFY(!unmeasured.isLoaded());
    unmeasured.setSide(30);
    QTRY_VERIFY(unmeasured.isLoaded());
    QCOMPARE(unmeasured.bitmap().size(), QSize(30, 30));
}

void TestPictureViews::picturesThatCannotBeShownGetTheBrokenTile_data()
{
    QTest::addColumn<QString>("kind");
    // Whether the picture itself must appear. One row expects it: a link is acceptable as long as
    // its target lies inside the app's own storage.
    QTest::addColumn<bool>("shows");
    QTest::newRow("no file") << "missing" << false;
    QTest::newRow("not a picture") << "text" << false;
    QTest::newRow("EXIF pointing nowhere, no picture data") << "absurd" << false;
    QTest::newRow("a pipe") << "fifo" << false;
    QTest::newRow("a directory") << "directory" << false;
    QTest::newRow("a link to a device") << "device" << false;
    QTest::newRow("a link out of the storage") << "linkOut" << false;
    QTest::newRow("a directory linked out of the storage") << "directoryOut" << false;
    QTest::newRow("a link to a picture of the app's") << "linkInside" << true;
}

// Puts one kind of entry at the record's path and loads it twice, in a gallery cell and in a
// viewer container. Each must end as either loaded or broken, and soon: a load that hangs fails
// the test just as a wrong result does.
void TestPictureViews::picturesThatCannotBeShownGetTheBrokenTile()
{
    QFETCH(QString, kind);
    QFETCH(bool, shows);
    DataStorage::configure(QStringLiteral("Android 13"), QStringLiteral("AND 13"), m_dir->path());
    DataStorage::init();
    const QDir own(DataStorage::filePrivate());
    // A second temporary directory, not below the storage directory configured above, so links to
    // it really do leave the app's storage.
    QTemporaryDir outside;
    const QString goodOutside = outside.filePath(QStringLiteral("good.jpg"));
    const QString goodInside = own.filePath(QStringLiteral("good.jpg"));
    // Both places get a perfectly readable picture. When a link to the outside one is refused, the
    // reason can only be where it leads, not what it holds.
    for (const QString &path : {goodOutside, goodInside}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(JpegFixture::plainJpeg(marked(80, 60), 90));
    }
    QString path = own.filePath(QStringLiteral("record.jpg"));
    // Captures the path by reference and reports success only if all bytes were taken.
    const auto write = [&path](const QByteArray &bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    if (kind == QLatin1String("text")) {
        QVERIFY(write("certainly not a picture"));
    } else if (kind == QLatin1String("absurd")) {
        // The explicit length of 14 is needed because the literal contains zero bytes, at which a
        // plain C string would end.
        const QByteArray absurd = JpegFixture::withExif(JpegFixture::plainJpeg(), QByteArray("Exif\0\0II*\0\xff\xff\xff\x7f", 14), false);
        // Everything from the first quantisation table marker on is dropped, so only header
        // segments remain and there is no image to fall back on.
        QVERIFY(write(absurd.left(absurd.indexOf("\xFF\xDB"))));
    } else if (kind == QLatin1String("fifo")) {
        // Nobody ever writes to this pipe. An ordinary blocking open for reading would wait for a
        // writer and not come back.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("directory")) {
        QVERIFY(own.mkdir(QStringLiteral("record.jpg")));
    } else if (kind == QLatin1String("device")) {
        // This device delivers bytes without end, so reading it to the end of the file would never
        // finish.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == QLatin1String("linkOut")) {
        QVERIFY(QFile::link(goodOutside, path));
    } else if (kind == QLatin1String("directoryOut")) {
        // Here the link is a directory in the middle of the path while the last part is an
        // ordinary file. Looking only at whether the file itself is a link would not notice that
        // the path leaves the storage.
        QVERIFY(QFile::link(outside.path(), own.filePath(QStringLiteral("elsewhere"))));
        path = own.filePath(QStringLiteral("elsewhere/good.jpg"));
    } else if (kind == QLatin1String("linkInside")) {
        QVERIFY(QFile::link(goodInside, path));
    }
    auto *record = new ImageInfoVo();
    record->setUrl(QUrl::fromLocalFile(path).toString());
    images()->addImage(record);

    // Started before the first load and read after the second, so the limit at the end covers both
    // together.
    QElapsedTimer clock;
    clock.start();
    PhotoThumbItemRenderer cell;
    cell.setSide(40);
    cell.setImageModel(QVariant::fromValue(record));
    // Waits for either outcome, so a wrong one is reported by the comparisons below and a timeout
    // means that the load did not end at all.
    QTRY_VERIFY_WITH_TIMEOUT(cell.isLoaded() || cell.isBroken(), 3000);
    QCOMPARE(cell.isLoaded(), shows);
    QCOMPARE(cell.isBroken(), !shows);
    if (!shows)
        QCOMPARE(cell.bitmap(), BrokenPicture::tile(40));
    else
        QVERIFY(isRed(cell.bitmap().pixel(2, 2)));

    // The viewer shows the broken sign centred in its frame, and takes the indicator away.
    ImageContainer container;
    container.setSize(QSizeF(100, 200));
    container.setContainerWidth(100);
    container.setContainerHeight(200);
    // Attached before the record is set, so the signal cannot be missed. It is expected exactly
    // once whether the picture loads or turns out broken.
    QSignalSpy ready(&container, &ImageContainer::ready);
    container.setImageInfo(record);
    QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, 3000);
    QCOMPARE(container.isLoaded(), shows);
    QCOMPARE(container.isBroken(), !shows);
    QCOMPARE(container.image()->isBroken(), !shows);
    QVERIFY2(clock.elapsed() < 5000, "a load waited");
    DataStorage::reset();
}

void TestPictureViews::aPipeHoldsNoWorker()
{
    // With one worker, a load that waited on the pipe would leave the picture after it unloaded.
    DataStorage::configure(QStringLiteral("Android 13"), QStringLiteral("AND 13"), m_dir->path());
    DataStorage::init();
    // The pool is shared by the whole process, so the old limit is kept and put back at the end
    // for the tests that follow.
    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    const QString pipe = QDir(DataStorage::filePrivate()).filePath(QStringLiteral("pipe.jpg"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    auto *hostile = new ImageInfoVo();
    hostile->setUrl(QUrl::fromLocalFile(pipe).toString());
    images()->addImage(hostile);
    ImageInfoVo *good = addPicture(marked(80, 60));

    QElapsedTimer clock;
    clock.start();
    ImageContainer first, second;
    // The containers are measured before they get their records, as the cells below are given
    // their side first.
    for (ImageContainer *c : {&first, &second}) {
        c->setContainerWidth(100);
        c->setContainerHeight(100);
    }
    PhotoThumbItemRenderer hostileCell, goodCell;
    hostileCell.setSide(40);
    goodCell.setSide(40);
    // In both pairs the pipe is set before the good picture, so with a single worker the good one
    // would queue behind it.
    first.setImageInfo(hostile);
    hostileCell.setImageModel(QVariant::fromValue(hostile));
    second.setImageInfo(good);
    goodCell.setImageModel(QVariant::fromValue(good));
    QTRY_VERIFY_WITH_TIMEOUT(second.isLoaded() && goodCell.isLoaded(), 3000);
    // The pipe must have been given up as broken, not merely left loading while the good pictures
    // overtook it.
    QVERIFY(first.isBroken() && hostileCell.isBroken());
    QVERIFY(clock.elapsed() < 3000);
    QThreadPool::globalInstance()->setMaxThreadCount(threads);
    DataStorage::reset();
}

// A JPEG stores its picture from the top down, so the first half of the bytes still holds the red
// mark in the top-left corner. A decoder's complaint about the missing end must not turn such a
// picture into a broken one.
void TestPictureViews::truncatedPictureShowsWhatItHas()
{
    const QString path = m_dir->filePath(QStringLiteral("cut.jpg"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    const QByteArray whole = JpegFixture::withExif(JpegFixture::plainJpeg(marked(400, 300)), JpegFixture::cameraExif().block(), true);
    f.write(whole.left(whole.size() / 2));
    f.close();
    auto *record = new ImageInfoVo();
    record->setUrl(QUrl::fromLocalFile(path).toString());
    images()->addImage(record);
    PhotoThumbItemRenderer cell;
    cell.setSide(40);
    cell.setImageModel(QVariant::fromValue(record));
    QTRY_VERIFY(cell.isLoaded());
    QVERIFY(isRed(cell.bitmap().pixel(2, 2)));
}

// Five pictures give one full row and one cell in the next, enough to check both the column count
// and where a new row begins.
void TestPictureViews::galleryLaysOutFourToARowAndFollowsTheList()
{
    for (int i = 0; i < 5; ++i)
        addPicture(JpegFixture::photoLike(80, 60));
    MediatedView *view = makeView(QStringLiteral("PictureView"));
    QVERIFY(view);
    view->setActive(true);
    auto *grid = view->findChild<QQuickItem *>(QStringLiteral("imageList"));
    QVERIFY(grid);
    QTRY_COMPARE(grid->property("count").toInt(), 5);
    QList<PhotoThumbItemRenderer *> cells;
    // The cells are gathered anew on each try, because the grid may create them some time after
    // its count is right.
    QTRY_COMPARE((cells = cellsOf(view)).size(), 5);
    // Tree order is not relied on; sorting by object name puts the cells in list order. This
    // compares text, which is enough for five cells.
    std::sort(cells.begin(), cells.end(), [](auto *a, auto *b) { return a->objectName() < b->objectName(); });
    const qreal p = 5 * m_screen.app()->unit();
    // Each column is a whole number of pixels wide and includes one gap. With a gap of 5,
    // floor(370 / 4) is 92 and the side 87; four columns and the extra gap then take 373 of the
    // 375.
    const int side = int(std::floor((375 - p) / 4) - p);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(cells.at(i)->side(), side);
        QCOMPARE(cells.at(i)->y(), cells.at(0)->y());
    }
    QVERIFY(cells.at(4)->y() > cells.at(0)->y());
    QCOMPARE(cells.at(4)->x(), cells.at(0)->x());
    // One pixel of slack is left for rounding in the grid's positions.
    QVERIFY(cells.at(1)->x() - cells.at(0)->x() >= side + p - 1);
    QTRY_VERIFY(cells.at(0)->isLoaded());

    // A delete elsewhere shows at once.
    images()->removeImage(images()->imagesList().at(1));
    // Nothing tells the view about the removal; the grid has to learn of it from the list's model.
    QTRY_COMPARE(grid->property("count").toInt(), 4);
}

void TestPictureViews::galleryTitleAndTap_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("back");
    // Only the back label depends on the language here. The title is expected as "Pictures" in
    // both rows.
    QTest::newRow("english") << "english" << "Back";
    QTest::newRow("swedish") << "swedish" << "Tillbaka";
}

void TestPictureViews::galleryTitleAndTap()
{
    QFETCH(QString, language);
    QFETCH(QString, back);
    setLanguage(language);
    addPicture(JpegFixture::photoLike(80, 60));
    addPicture(JpegFixture::photoLike(80, 60));
    // Shown before the view exists, so the check after activation proves that the gallery takes it
    // away and not that it was never there.
    IndicatorManager::showBusyIndicator(false);
    MediatedView *view = makeView(QStringLiteral("PictureView"));
    view->setActive(true);
    QVERIFY(!IndicatorManager::instance()->isShowing());
    QCOMPARE(view->title(), QStringLiteral("Pictures"));
    auto *mediator = ApplicationFacade::getInstance()->retrieveMediator<PictureViewMediator>(PictureViewMediator::NAME);
    QCOMPARE(mediator->backLabel(), back);
    // Only two pictures exist, so position 7 is out of range and must not send anything.
    mediator->select(7);
    QVERIFY(sent(N::CHANGE_VIEW).isEmpty());
    mediator->select(1);
    const auto views = sent(N::CHANGE_VIEW);
    QCOMPARE(views.size(), 1);
    QCOMPARE(views.first().getType(), C::VIEW_FULLSCREEN);
    const PictureViewerBody body = views.first().getBody().value<PictureViewerBody>();
    // The viewer gets the gallery's own model and not a copy of it, so both follow the same
    // additions and deletes.
    QCOMPARE(body.liveList.data(), images()->imagesModel());
    QCOMPARE(body.index, 1);
    QCOMPARE(mediator->selectedIndex(), 1);
    // Back from the viewer (kept alive under it): no thumbnail stays chosen.
    view->setActive(false);
    // Going inactive and active again is what the gallery goes through when the viewer opens over
    // it and closes.
    view->setActive(true);
    QCOMPARE(mediator->selectedIndex(), -1);
}

// --- Viewer ---------------------------------------------------------------------------------

void TestPictureViews::viewerOpensWithNeighboursLoaded()
{
    for (int i = 0; i < 7; ++i)
        addPicture(JpegFixture::photoLike(60, 80));
    IndicatorManager::showBusyIndicator(false);
    MediatedView *view = makeView(QStringLiteral("FullScreenView"), bodyFor(3));
    view->setActive(true);
    QCOMPARE(view->title(), QStringLiteral("4 of 7"));
    FullScreenViewMediator *m = viewer();
    QCOMPARE(m->currentImageContainer()->imageInfo(), images()->imagesList().at(3));
    QCOMPARE(m->previousImageContainer()->imageInfo(), images()->imagesList().at(2));
    QCOMPARE(m->nextImageContainer()->imageInfo(), images()->imagesList().at(4));
    QVERIFY(m->currentImageContainer()->isVisible());
    QVERIFY(!m->previousImageContainer()->isVisible());
    QVERIFY(!m->nextImageContainer()->isVisible());
    // The indicator goes once the shown picture is there.
    waitForPictures();
    // Polled, since the indicator may go slightly later than the load ends.
    QTRY_VERIFY(!IndicatorManager::instance()->isShowing());
    QVERIFY(m->previousImageContainer()->isLoaded());
    QVERIFY(m->nextImageContainer()->isLoaded());
    QVERIFY(m->actionBarShown());
}

void TestPictureViews::viewerFitsByOrientation_data()
{
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<quint32>("orientation");
    // The size after turning. Orientations 6 and 8 swap width and height, 3 keeps them, and 0, for
    // a record without orientation, leaves the picture as stored.
    QTest::addColumn<QSizeF>("turned");
    QTest::newRow("portrait, upright") << QSize(600, 900) << 1u << QSizeF(600, 900);
    QTest::newRow("portrait stored sideways, 6") << QSize(900, 600) << 6u << QSizeF(600, 900);
    QTest::newRow("portrait stored sideways, 8") << QSize(900, 600) << 8u << QSizeF(600, 900);
    QTest::newRow("upside down, 3") << QSize(600, 900) << 3u << QSizeF(600, 900);
    QTest::newRow("landscape") << QSize(900, 600) << 0u << QSizeF(900, 600);
    QTest::newRow("a wide panorama") << QSize(2000, 500) << 1u << QSizeF(2000, 500);
    QTest::newRow("landscape stored upright, turned by 8") << QSize(600, 900) << 8u << QSizeF(900, 600);
}

void TestPictureViews::viewerFitsByOrientation()
{
    QFETCH(QSize, stored);
    QFETCH(quint32, orientation);
    QFETCH(QSizeF, turned);
    addPicture(marked(stored.width(), stored.height()), orientation);
    MediatedView *view = makeView(QStringLiteral("FullScreenView"), bodyFor(0));
    view->setActive(true);
    waitForPictures();
    ImageContainer *c = viewer()->currentImageContainer();
    QCOMPARE(c->mapContainer()->size(), turned);
    // The smaller of the two ratios makes the whole picture fit. In a frame of 375 x 600, a 600 x
    // 900 picture gives 0.625 by width and 0.667 by height, so 0.625 is used and some height stays
    // free.
    const double fit = std::min(std::floor(c->containerWidth()) / turned.width(), std::floor(c->containerHeight()) / turned.height());
    QCOMPARE(c->minimumScale(), fit);
    // The picture opens at its smallest allowed scale, so it can be zoomed in from there but not
    // shrunk further.
    QCOMPARE(c->contentScale(), fit);
    QCOMPARE(c->horizontalScrollPosition(), 0.0);
    QCOMPARE(c->verticalScrollPosition(), 0.0);
    // The turned picture lies inside its container, starting at the top left.
    const QRectF placed = c->image()->mapRectToItem(c->mapContainer(), QRectF(QPointF(0, 0), c->image()->size()));
    QCOMPARE(placed.topLeft(), QPointF(0, 0));
    QCOMPARE(placed.size(), turned);

    // Fitted, it sits in the middle of the viewer, whichever way it is narrower than the frame.
    const QRectF shownRect = c->mapContainer()->mapRectToItem(c, QRectF(QPointF(0, 0), turned));
    QVERIFY2(qAbs(shownRect.center().x() - c->width() / 2) < 0.5 && qAbs(shownRect.center().y() - c->height() / 2) < 0.5,
             qPrintable(QStringLiteral("shown at %1,%2 %3x%4 in %5x%6").arg(shownRect.x()).arg(shownRect.y())
                            .arg(shownRect.width()).arg(shownRect.height()).arg(c->width()).arg(c->height())));
    // Zoomed in about the middle, the point there stays there, and the picture fills the frame.
    const QPointF middle = c->mapToScene(QPointF(c->width() / 2, c->height() / 2));
    // Remembers which point of the picture lies under the middle. Mapping that same point back to
    // the scene after the zoom shows how far it drifted.
    const QPointF under = c->mapContainer()->mapFromScene(middle);
    c->zoomAbout(middle, 3);
    c->commitNow();
    // The target is three times the fitted scale; slightly less is accepted, and the wait allows
    // for the new scale taking effect later.
    QTRY_VERIFY(c->contentScale() > fit * 2.9);
    const QPointF now = c->mapContainer()->mapToScene(under);
    QVERIFY2(QLineF(now, middle).length() < 1.0, qPrintable(QStringLiteral("moved to %1,%2").arg(now.x()).arg(now.y())));
}

void TestPictureViews::swipes_data()
{
    QTest::addColumn<int>("start");
    // The direction as the swipe area reports it: -1 for left, 1 for right and 0 for a vertical
    // swipe, which also goes back one picture.
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<QString>("title");
    QTest::newRow("left: the next") << 1 << -1 << "3 of 3";
    QTest::newRow("right: the previous") << 1 << 1 << "1 of 3";
    QTest::newRow("vertical: the previous") << 1 << 0 << "1 of 3";
    QTest::newRow("left on the last: nothing") << 2 << -1 << "3 of 3";
    QTest::newRow("right on the first: nothing") << 0 << 1 << "1 of 3";
}

// Besides the title, this checks that the three containers have changed roles properly: the shown
// one is visible at the frame's origin, and the hidden ones hold the pictures now on either side.
void TestPictureViews::swipes()
{
    QFETCH(int, start);
    QFETCH(int, horizontal);
    QFETCH(QString, title);
    for (int i = 0; i < 3; ++i)
        addPicture(JpegFixture::photoLike(60 + i, 80));
    MediatedView *view = makeView(QStringLiteral("FullScreenView"), bodyFor(start));
    view->setActive(true);
    waitForPictures();
    auto *area = view->findChild<SwipeArea *>(QStringLiteral("swipeArea"));
    // Emits the area's own signal in place of a drag, so the connection from the area to the
    // mediator is tested but recognising the gesture is not.
    emit area->swiped(horizontal);
    // Takes the slide to its end at once, so the positions and visibility below are final.
    viewer()->finishMove();
    QCOMPARE(view->title(), title);
    // Reads the expected position from the title's first digit: "3 of 3" gives index 2. This works
    // because the list has fewer than ten pictures.
    const int index = title.left(1).toInt() - 1;
    FullScreenViewMediator *m = viewer();
    QCOMPARE(m->currentImageContainer()->imageInfo(), images()->imagesList().at(index));
    QCOMPARE(m->imageInfoVo(), images()->imagesList().at(index));
    QVERIFY(m->currentImageContainer()->isVisible());
    QCOMPARE(m->currentImageContainer()->x(), 0.0);
    QVERIFY(!m->previousImageContainer()->isVisible());
    QVERIFY(!m->nextImageContainer()->isVisible());
    // At either end of the list one neighbour does not exist, so only those that do are compared.
    if (index > 0)
        QCOMPARE(m->previousImageContainer()->imageInfo(), images()->imagesList().at(index - 1));
    if (index < 2)
        QCOMPARE(m->nextImageContainer()->imageInfo(), images()->imagesList().at(index + 1));
    // The busy indicator of a swipe does not stay.
    QTRY_VERIFY(!IndicatorManager::instance()->isShowing());
}

void TestPictureViews::zoomedInIgnoresSwipes()
{
    for (int i = 0; i < 3; ++i)
        addPicture(JpegFixture::photoLike(60, 80));
    MediatedView *view = makeView(QStringLiteral("FullScreenView"), bodyFor(1));
    view->setActive(true);
    waitForPictures();
    FullScreenViewMediator *m = viewer();
    ImageContainer *c = m->currentImageContainer();
    const double fit = c->contentScale();
    // At one and a half times the fitted scale, a horizontal movement belongs to panning, so the
    // swipe must leave the title alone.
    c->setContentScale(fit * 1.5);
    m->handleImageSwipe(-1);
    QCOMPARE(view->title(), QStringLiteral("2 of 3"));
    c->setContentScale(fit + 0.0004); // the same at three decimals
    m->handleImageSwipe(-1);
    m->finishMove();
    QCOMPARE(view->title(), QStringLiteral("3 of 3"));
}

// The viewer is given one record in a list of its own. Adding a second picture to the shared list
// must not give it anything to swipe to, in any of the three directions.
void TestPictureViews::onePictureNeverSwipes()
{
    ImageInfoVo *only = addPicture(JpegFixture::photoLike(60, 80));
    const QVariant body = QVariant::fromValue(PictureViewerBody{nullptr, {only}, {}, 0, false});
    MediatedView *view = makeView(QStringLiteral("FullScreenView"), body);
    view->setActive(true);
    waitForPictures();
    QCOMPARE(view->title(), QStringLiteral("1 of 1"));
    addPicture(JpegFixture::photoLike(60, 80));
    for (int h : {-1, 1, 0})
        viewer()->handleImageSwipe(h);
    QCOMPARE(view->title(), QStringLiteral("1 of 1"));
    QCOMPARE(viewer()->currentImageContainer()->imageInfo(), only);
}

void TestPictureViews::deletes_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("shows"); // position in the original list; -1 none
    // After a delete the viewer steps back one picture where it can. From index 1 it goes to 0;
    // from index 2 to 1, now the last of two. From index 0 it stays, and the picture that was at 1
    // has moved up into that place.
    QTest::newRow("second of three shows the first") << 3 << 1 << "1 of 2" << 0;
    QTest::newRow("first of three shows the new first") << 3 << 0 << "1 of 2" << 1;
    QTest::newRow("last of three shows the one before") << 3 << 2 << "2 of 2" << 1;
    QTest::newRow("the only picture leaves 0 of 0") << 1 << 0 << "0 of 0" << -1;
}

void TestPictureViews::deletes()
{
    QFETCH(int, count);
    QFETCH(int, start);
    QFETCH(QString, title);
    QFETCH(int, shows);
    // The real delete: the command takes the record out of the list.
    ApplicationFacade::getInstance()->removeCommand(N::DELETE_PICTURE);
    ApplicationFacade::getInstance()->registerCommand<PictureCommand>(N::DELETE_PICTURE);
    // Keeps the original order for comparison, because positions in the shared list shift once a
    // record is gone. The pointer to the deleted record must not be followed; the test compares
    // only the surviving one.
    QList<ImageInfoVo *> records;
    for (int i = 0; i < count; ++i)
        records.append(addPicture(JpegFixture::photoLike(60 + i, 80)));
    MediatedView *view = makeView(QStringLiteral("FullScreenView"), bodyFor(start));
    view->setActive(true);
    waitForPictures();
    FullScreenViewMediator *m = viewer();
    m->seekDeleteConfirmation();
    PopUpUtil *popup = PopUpUtil::getInstance();
    QVERIFY(popup->isOpen());
    QCOMPARE(popup->message(), QStringLiteral("Are you sure you want to delete this picture?"));
    QCOMPARE(popup->buttons().size(), 2);
    // Button "1" confirms and "2" cancels. The checks that follow do not wait, so list, save
    // request and title must all be up to date when the press returns.
    popup->pressButton(QStringLiteral("1"));
    QCOMPARE(images()->imagesList().size(), count - 1);
    QCOMPARE(sent(N::SAVE_PERSISTED_DATA).size(), 1);
    QCOMPARE(view->title(), title);
    // With no picture left the index becomes -1 and the container lets go of its record, so
    // nothing still refers to the deleted one.
    if (shows < 0) {
        QCOMPARE(m->currentImageIndex(), -1);
        QVERIFY(!m->actionBarEnabled());
        QVERIFY(!m->currentImageContainer()->imageInfo());
        // A dead bar: nothing more happens.
        m->seekDeleteConfirmation();
        QVERIFY(!popup->isOpen());
    } else {
        QCOMPARE(m->currentImageContainer()->imageInfo(), records.at(shows));
        // The step to another picture can start new loads, which have to end before the shown one
        // can be checked.
        waitForPictures();
        QVERIFY(m->currentImageContainer()->isLoaded());
    }
    QTRY_VERIFY(!IndicatorManager::instance()->isShowing());
}

// The recorder still stands in for the delete command here, so an empty list of delete
// notifications proves that the request was never sent.
void TestPictureViews::deleteCancelledKeepsThePicture()
{
    addPicture(JpegFixture::photoLike(60, 80));
    MediatedView *view = makeView(QStringLiteral("FullScreenView"), bodyFor(0));
    view->setActive(true);
    waitForPictures();
    viewer()->seekDeleteConfirmation();
    PopUpUtil::getInstance()->pressButton(QStringLiteral("2"));
    QVERIFY(sent(N::DELETE_PICTURE).isEmpty());
    QCOMPARE(view->title(), QStringLiteral("1 of 1"));
}

void TestPictureViews::deleteFromAOnePictureList()
{
    // An imported picture opens alone, in a list of its own; a delete must empty that list too.
    ApplicationFacade::getInstance()->removeCommand(N::DELETE_PICTURE);
    ApplicationFacade::getInstance()->registerCommand<PictureCommand>(N::DELETE_PICTURE);
    addPicture(JpegFixture::photoLike(60, 80));
    // Second in the shared list but the only one the viewer knows. After the delete the shared
    // list must still hold the first picture while the viewer reads "0 of 0".
    ImageInfoVo *picked = addPicture(JpegFixture::photoLike(70, 80));
    MediatedView *view = makeView(QStringLiteral("FullScreenView"),
                                  QVariant::fromValue(PictureViewerBody{nullptr, {picked}, {}, 0, false}));
    view->setActive(true);
    waitForPictures();
    viewer()->seekDeleteConfirmation();
    PopUpUtil::getInstance()->pressButton(QStringLiteral("1"));
    QCOMPARE(images()->imagesList().size(), 1);
    QCOMPARE(view->title(), QStringLiteral("0 of 0"));
    QCOMPARE(viewer()->length(), 0);
    QTest::qWait(50); // the removed record is freed now; nothing may read it
    // With no current picture, commenting, uploading and swiping must each return without touching
    // a record.
    viewer()->viewComment();
    viewer()->uploadImage();
    viewer()->handleImageSwipe(1);
    QVERIFY(!viewer()->editorOpen());
}

void TestPictureViews::uploadHandsOverTheRecord()
{
    ImageInfoVo *record = addPicture(JpegFixture::photoLike(60, 80), 6);
    record->setComments(QStringLiteral("moss"));
    record->setLatitude(QStringLiteral("59.5"));
    MediatedView *view = makeView(QStringLiteral("FullScreenView"), bodyFor(0));
    view->setActive(true);
    waitForPictures();
    // Without an upload screen the button is not there and does nothing.
    ViewCatalog::setUrl(ViewCatalog::UPLOADINFO_VIEW, Vildra::viewUrl(QStringLiteral("NoSuchUploadView")));
    // The button depends on whether the upload view can be found. Pointing its entry at a view
    // that does not exist hides the button, and resetting the entries below brings it back.
    QVERIFY(!viewer()->uploadShown());
    viewer()->uploadImage();
    QVERIFY(sent(N::CHANGE_VIEW).isEmpty());

    ViewCatalog::resetUrls();
    QVERIFY(viewer()->uploadShown());
    // Starts with two unrelated values so that the later size of 1 shows the list being replaced
    // and not added to.
    ApplicationFacade::getInstance()->registerProxy(new Proxy(C::PROXY_UPLOAD_IMAGE_DATA, QVariantList{1, 2}));
    viewer()->uploadImage();
    ViewCatalog::resetUrls();
    const auto views = sent(N::CHANGE_VIEW);
    QCOMPARE(views.size(), 1);
    QCOMPARE(views.first().getType(), C::VIEW_UPLOADINFO);
    // Checked first because value() would quietly return a default item if the body were of
    // another type.
    QVERIFY(views.first().getBody().canConvert<UploadItem>());
    const UploadItem item = views.first().getBody().value<UploadItem>();
    QCOMPARE(item.comments, QStringLiteral("moss"));
    QCOMPARE(item.latitude, QStringLiteral("59.5"));
    // The longitude was never set on the record, so it must arrive empty and not as some number.
    QCOMPARE(item.longitude, QString());
    QCOMPARE(item.url, shown(record->url()));
    QCOMPARE(item.orientation, 6u);
    // The picture travels as an address; its bytes are not loaded into the item.
    QVERIFY(item.bytes.isEmpty());
    const Proxy *upload = ApplicationFacade::getInstance()->retrieveProxy(C::PROXY_UPLOAD_IMAGE_DATA);
    QCOMPARE(upload->getData().toList().size(), 1);
    // The screen that opens and the stored upload list must describe the same picture.
    QCOMPARE(upload->getData().toList().first().value<UploadItem>(), item);
}

void TestPictureViews::commentSavedAtOnceTypingDroppedOnBack()
{
    ImageInfoVo *record = addPicture(JpegFixture::photoLike(60, 80));
    record->setComments(QStringLiteral("first"));
    MediatedView *view = makeView(QStringLiteral("FullScreenView"), bodyFor(0));
    view->setActive(true);
    waitForPictures();
    FullScreenViewMediator *m = viewer();
    m->viewComment();
    QVERIFY(m->editorOpen());
    QVERIFY(m->saveShown());
    QVERIFY(!m->gesturesEnabled());
    QCOMPARE(m->caption(), QStringLiteral("first"));
    // Closed keyboard: the editor rests on the bottom edge of the view. A keyboard 200 high then
    // lifts it by exactly 200.
    QCOMPARE(m->editorY(), view->height() - m->captionHeight());
    m->handleSoftkeyboardEvent(200);
    QCOMPARE(m->editorY(), view->height() - 200 - m->captionHeight());
    m->setCaption(QStringLiteral("unsaved"));
    m->viewComment(); // opening again drops the typing
    QCOMPARE(m->caption(), QStringLiteral("first"));
    m->setCaption(QStringLiteral("a heron by the tarn"));
    m->saveComments();
    QCOMPARE(shown(record->comments()), QStringLiteral("a heron by the tarn"));
    // Counted right after saving and once more at the end, to show that leaving the view adds no
    // second save.
    QCOMPARE(sent(N::SAVE_PERSISTED_DATA).size(), 1);
    QVERIFY(!m->editorOpen());
    QVERIFY(m->gesturesEnabled());
    // Polled, unlike the editor's own state, because the save button may disappear a little later.
    QTRY_VERIFY(!m->saveShown());

    // Typing and then going back saves nothing.
    m->viewComment();
    m->setCaption(QStringLiteral("lost"));
    // Making the view inactive is what the navigator does on the way back, so the open editor must
    // be dropped without saving.
    view->setActive(false);
    QCOMPARE(shown(record->comments()), QStringLiteral("a heron by the tarn"));
    QCOMPARE(sent(N::SAVE_PERSISTED_DATA).size(), 1);
}

void TestPictureViews::commentEditorIsTextOnItsPanel()
{
    addPicture(JpegFixture::photoLike(60, 80));
    MediatedView *view = makeView(QStringLiteral("FullScreenView"), bodyFor(0));
    view->setActive(true);
    waitForPictures();
    FullScreenViewMediator *m = viewer();
    m->viewComment();
    auto *editor = view->findChild<QQuickItem *>(QStringLiteral("caption"));
    auto *panel = view->findChild<QQuickItem *>(QStringLiteral("captionBorder"));
    QVERIFY(editor && panel);
    QTRY_VERIFY(editor->isVisible() && editor->width() > 0);
    // The control's default background would cover the panel, so the property has to be null and
    // not just transparent.
    QVERIFY(editor->property("background").value<QQuickItem *>() == nullptr);
    QCOMPARE(editor->property("placeholderText").toString(), QStringLiteral("Comment your picture"));

    // What the visitor types is the caption the mediator holds.
    editor->forceActiveFocus();
    // The keys go to the window, which passes them to the item with focus. They reach the caption
    // only because the editor was given focus first.
    for (char key : {'E', 'l', 'k'})
        QTest::keyClick(m_screen.window(), key);
    QCOMPARE(m->caption(), QStringLiteral("Elk"));

    // Below the text the panel's own colour shows: the editor draws no frame or background.
    const QImage frame = m_screen.window()->grabWindow();
    // Four pixels above the editor's lower edge and halfway across, well clear of the three
    // letters typed at its start.
    const QPointF below = editor->mapToScene(QPointF(editor->width() / 2, editor->height() - 4));
    const QColor panelColour = SkinStyle::color(QStringLiteral(".captionBorder"), QStringLiteral("contentBackground"));
    // The grabbed image is in device pixels while the scene uses logical ones. On a screen with
    // ratio 2, the scene point 100, 50 is pixel 200, 100.
    const QColor seen = frame.pixelColor((below * frame.devicePixelRatio()).toPoint());
    // Each channel may be off by up to 3, which allows for rounding in rendering but not for
    // another colour.
    QVERIFY2(qAbs(seen.red() - panelColour.red()) <= 3 && qAbs(seen.green() - panelColour.green()) <= 3
                 && qAbs(seen.blue() - panelColour.blue()) <= 3,
             qPrintable(seen.name() + QLatin1String(" against ") + panelColour.name()));
}

void TestPictureViews::sitePicturesHaveNoActionBar()
{
    // Neither resource exists, so the same run also covers pictures that fail to load when they
    // come as plain addresses without records.
    const QStringList sitePictures{QStringLiteral("qrc:/assets/missing_a.jpg"), QStringLiteral("qrc:/assets/missing_b.jpg")};
    IndicatorManager::showBusyIndicator(false);
    MediatedView *view = makeView(QStringLiteral("FullScreenView"),
                                  QVariant::fromValue(PictureViewerBody{nullptr, {}, sitePictures, 1, true}));
    view->setActive(true);
    QVERIFY(!viewer()->actionBarShown());
    QCOMPARE(view->title(), QStringLiteral("2 of 2"));
    // The mediator's answer was checked above; this makes sure the toolbar in the view really
    // follows it.
    auto *bar = view->findChild<QQuickItem *>(QStringLiteral("fullscreenToolbar"));
    QVERIFY(!bar->isVisible());
    // Pictures that cannot be read leave no indicator behind.
    QTRY_VERIFY(!IndicatorManager::instance()->isShowing());
}

void TestPictureViews::deleteOnlyOnAnIphone_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("shown");
    QTest::newRow("iphone") << "iphone" << true;
    QTest::newRow("android") << "android" << false;
    QTest::newRow("desktop") << "desktop" << false;
}

void TestPictureViews::deleteOnlyOnAnIphone()
{
    QFETCH(QString, device);
    QFETCH(bool, shown);
    // init() has already started an iPhone, so that screen is stopped first. startOn() then
    // registers a new, empty list, which is why the picture is added only afterwards.
    m_screen.stop();
    startOn(device);
    addPicture(JpegFixture::photoLike(60, 80));
    MediatedView *view = makeView(QStringLiteral("FullScreenView"), bodyFor(0));
    view->setActive(true);
    QCOMPARE(viewer()->deleteShown(), shown);
}

void TestPictureViews::unreadablePictureTakesTheIndicatorAway()
{
    auto *record = new ImageInfoVo();
    // A well-formed address in the test's directory where no file was ever written.
    record->setUrl(QUrl::fromLocalFile(m_dir->filePath(QStringLiteral("gone.jpg"))).toString());
    images()->addImage(record);
    IndicatorManager::showBusyIndicator(false);
    MediatedView *view = makeView(QStringLiteral("FullScreenView"), bodyFor(0));
    view->setActive(true);
    QTRY_VERIFY(!IndicatorManager::instance()->isShowing());
    // A picture that cannot be read still counts and keeps its place in the list.
    QCOMPARE(view->title(), QStringLiteral("1 of 1"));
}

QTEST_MAIN(TestPictureViews)
#include "tst_pictureviews.moc"
