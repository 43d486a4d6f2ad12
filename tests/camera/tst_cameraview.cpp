// The in-app camera screen over its real QML view on a 640 × 960 stage, fed by a scripted
// camera; the test plays the navigator's part by making the view active.
#include "NotificationRecorder.h"
#include "ScreenHarness.h"
#include "app/ApplicationConst.h"
#include "app/ApplicationFacade.h"
#include "app/ApplicationNotification.h"
#include "app/control/ViewCommand.h"
#include "app/component/FrameDisplay.h"
#include "app/model/proxy/ImagesInfoVo.h"
#include "app/model/proxy/LanguagesVo.h"
#include "app/model/vo/ImageInfoVo.h"
#include "app/view/CameraViewMediator.h"
#include "app/view/Mediators.h"
#include "app/view/ViewCatalog.h"
#include "lib/util/DataStorage.h"
#include "lib/util/GeoLocationFinder.h"
#include "lib/util/IndicatorManager.h"
#include "lib/util/PopUpUtil.h"
#include "lib/util/ScriptedPositionSource.h"
#include "lib/util/TimeScale.h"
#include "lib/view/MediatedView.h"
#include "lib/view/ViewNavigator.h"
#include "platform/ScriptedCameraFrameSource.h"

#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using C = ApplicationConst;
using N = ApplicationNotification;

namespace {
// A single flat colour per frame lets a test tell from any one pixel which frame a picture came
// from.
QImage plain(QColor colour, QSize size = QSize(320, 240))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Near enough after a JPEG round trip.
bool near(QRgb pixel, QColor colour)
{
    // Each channel may be off by up to 39. Blue (0, 0, 255) and the yellow (240, 220, 0) used
    // below lie 240, 220 and 255 apart, so the allowance for JPEG loss cannot mix the two up.
    return qAbs(qRed(pixel) - colour.red()) < 40 && qAbs(qGreen(pixel) - colour.green()) < 40
           && qAbs(qBlue(pixel) - colour.blue()) < 40;
}
} // namespace

// Each test gets its own storage directory, scripted camera and screen from init, opens the view
// with openScreen and drives it through press or the mediator. Outcomes are read from the saved
// files, the image records and the recorded notifications.
class TestCameraView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void asksForTheStageSizeAtTenFramesASecond();
    void captureFreezesTheLivePicture();
    void captureCancelCaptureSavesTheSecondStill();
    void savedRecordIsNamedByItsFile();
    void positionOnlyAfterAFix_data();
    void positionOnlyAfterAFix();
    void withoutCameraCaptureDoesNothing();
    void stillBeforeAnyFrameIsRed();
    void failedSaveIsToldAndKeepsTheStill();
    void secondVisitStartsTheCameraAgain();
    void keptWhileShownAndLetGoWhenTheVisitorMovesOn();

private:
    MediatedView *openScreen();
    CameraViewMediator *mediator() const
    {
        // Looked up afresh on each call instead of being kept, because the mediator goes away when
        // the view is deactivated. The result is then null, which the tests about leaving the
        // screen rely on.
        return ApplicationFacade::getInstance()->retrieveMediator<CameraViewMediator>(CameraViewMediator::NAME);
    }
    ImagesInfoVo *images() const { return ApplicationFacade::getInstance()->retrieveProxy<ImagesInfoVo>(ImagesInfoVo::NAME); }
    QStringList publicPictures() const
    {
        // Gives bare file names; callers join them to filePublic() again before opening one.
        return QDir(DataStorage::filePublic()).entryList({QStringLiteral("*.jpg")}, QDir::Files);
    }
    QImage savedPicture() const
    {
        // A null image comes back unless there is exactly one file, so a test that takes two
        // stills and saves one also learns here that no second file was written.
        const QStringList files = publicPictures();
        return files.size() == 1 ? QImage(QDir(DataStorage::filePublic()).filePath(files.first())) : QImage();
    }
    // Invokes the item's clicked by name, with no mouse event, so being hidden or disabled does
    // not stop it; tests assert those states separately. Both objects live in the test's thread,
    // so the call is direct and has run when press returns.
    void press(const char *button) { QMetaObject::invokeMethod(m_view->findChild<QQuickItem *>(QLatin1String(button)), "clicked"); }

    // Members are destroyed in reverse order: the screen goes before the camera whose raw pointer
    // its platform was given, and the directory goes last. cleanup keeps the same order by hand.
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<ScriptedCameraFrameSource> m_camera;
    ScreenHarness m_screen;
    // Turns null by itself when a test deletes the view; openScreen then points it at the next
    // one.
    QPointer<MediatedView> m_view;
};

void TestCameraView::initTestCase()
{
    // Both calls are made once for the whole run; nothing in this class repeats or undoes them
    // between tests.
    registerMediators();
    TimeScale::setFactor(0.1);
}

void TestCameraView::init()
{
    // A new directory for each test, so counts of saved files start from zero.
    m_root = std::make_unique<QTemporaryDir>();
    DataStorage::configure(QStringLiteral("Android 13"), QStringLiteral("AND 13"), m_root->path());
    DataStorage::init();
    // The camera has to exist before the screen starts, because the callback below hands its raw
    // pointer to the platform.
    m_camera = std::make_unique<ScriptedCameraFrameSource>();
    m_screen.start(QStringLiteral("android"), [this](FakePlatform &platform) { platform.setCameraFrames(m_camera.get()); });
    QVERIFY(m_screen.showWindow(QSize(640, 960)));
    // Captured sizes are compared in exact pixels, so a stage unit and an image pixel must be the
    // same thing.
    QCOMPARE(m_screen.window()->effectiveDevicePixelRatio(), 1.0);
    // The recorder's list is shared by all tests, hence the clearing. Bound to CHANGE_VIEW, it
    // notes the request where the application would change the view, so the camera screen stays up
    // after a save.
    NotificationRecorder::received().clear();
    NotificationRecorder::bind(ApplicationFacade::getInstance(), N::CHANGE_VIEW);
    // The screen's title and the failed save message are compared as English texts.
    auto *language = new LanguagesVo();
    language->setLanguageLabel(LanguagesVo::ENGLISH);
    ApplicationFacade::getInstance()->registerProxy(language);
    // A new record list as well, so a size of 1 can only come from the test's own save.
    ApplicationFacade::getInstance()->registerProxy(new ImagesInfoVo());
}

void TestCameraView::cleanup()
{
    // The screen stops first because its platform still points at the camera; the storage
    // directory is removed after both.
    m_screen.stop();
    m_camera.reset();
    m_root.reset();
}

MediatedView *TestCameraView::openScreen()
{
    // Shown before the view exists, so that the first test can tell that opening the screen hides
    // it.
    IndicatorManager::showBusyIndicator(false, false);
    // A failed view comes back as null without being activated, and the caller can check for it.
    MediatedView *view = m_screen.makeView(QStringLiteral("CameraView"), {}, QSizeF(640, 960));
    if (view)
        view->setActive(true);
    // press looks its buttons up in this view, so it has to be set before the first press.
    m_view = view;
    return view;
}

void TestCameraView::asksForTheStageSizeAtTenFramesASecond()
{
    MediatedView *view = openScreen();
    QVERIFY(view && mediator());
    QCOMPARE(view->title(), QStringLiteral("Take Picture"));
    QVERIFY(!IndicatorManager::instance()->isShowing());
    QVERIFY(m_camera->isStarted());
    // The stage's full width, and 100 less than its height of 960.
    QCOMPARE(m_camera->requestedSize(), QSize(640, 860));
    QCOMPARE(m_camera->requestedFramesPerSecond(), 10);
    QCOMPARE(mediator()->state(), CameraViewMediator::STATE_CAMERA);

    // This frame differs from the requested area in both size and shape, so the checks below show
    // that the still is sized by the area and not by the frame.
    m_camera->sendFrame(plain(Qt::blue, QSize(1280, 720)));
    auto *live = view->findChild<FrameDisplay *>(QStringLiteral("camUI"));
    QVERIFY(live && live->isVisible() && live->hasFrame());
    press("btnImageCapture");
    QCOMPARE(mediator()->still().size(), QSize(640, 860));
    // The still is saved as JPEG, which has no alpha channel.
    QVERIFY(!mediator()->still().hasAlphaChannel());
    press("btnSave");
    QCOMPARE(savedPicture().size(), QSize(640, 860));
}

void TestCameraView::captureFreezesTheLivePicture()
{
    MediatedView *view = openScreen();
    m_camera->sendFrame(plain(Qt::blue));
    press("btnImageCapture");
    QCOMPARE(mediator()->state(), CameraViewMediator::STATE_IMAGE_CAPTURED);
    auto *live = view->findChild<FrameDisplay *>(QStringLiteral("camUI"));
    auto *still = view->findChild<FrameDisplay *>(QStringLiteral("imageUI"));
    // The live area is hidden within the press itself, so a plain check is enough; the still needs
    // the waiting QTRY form.
    QVERIFY(!live->isVisible());
    // The still shows one frame later; new camera frames no longer reach the live area.
    QTRY_VERIFY(still->isVisible() && still->hasFrame());
    // Yellow is 255 away from blue in every channel, so a frame that slipped through to either
    // display could not pass as blue.
    m_camera->sendFrame(plain(Qt::yellow));
    QVERIFY(near(live->frame().pixel(10, 10), Qt::blue));
    QVERIFY(near(still->frame().pixel(10, 10), Qt::blue));
    // Save and cancel take the capture button's place in this state. The name passed to QVERIFY2
    // tells which button failed.
    for (const char *shown : {"btnSave", "btnCancel"})
        QVERIFY2(view->findChild<QQuickItem *>(QLatin1String(shown))->isVisible(), shown);
    QVERIFY(!view->findChild<QQuickItem *>(QStringLiteral("btnImageCapture"))->isVisible());
    // A second capture press on the still changes nothing.
    mediator()->captureImage();
    // Yellow was the last frame sent, so a still taken anew from it would no longer be blue.
    QVERIFY(near(mediator()->still().pixel(10, 10), Qt::blue));
}

void TestCameraView::captureCancelCaptureSavesTheSecondStill()
{
    openScreen();
    m_camera->sendFrame(plain(Qt::blue));
    press("btnImageCapture");
    press("btnCancel");
    QCOMPARE(mediator()->state(), CameraViewMediator::STATE_CAMERA);
    m_camera->sendFrame(plain(QColor(240, 220, 0)));
    press("btnImageCapture");
    press("btnSave");
    // Being not null already proves there is exactly one file: the cancelled still left nothing
    // behind.
    const QImage saved = savedPicture();
    QVERIFY(!saved.isNull());
    // The middle of the 640 × 860 still.
    QVERIFY(near(saved.pixel(320, 430), QColor(240, 220, 0)));
    QCOMPARE(images()->imagesList().size(), 1);
}

void TestCameraView::savedRecordIsNamedByItsFile()
{
    openScreen();
    m_camera->sendFrame(plain(Qt::blue));
    // The clock is read on both sides of the two presses, so the stamp in the file name is
    // bracketed whichever of them takes it.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    press("btnImageCapture");
    press("btnSave");
    const qint64 after = QDateTime::currentMSecsSinceEpoch();

    const QStringList files = publicPictures();
    QCOMPARE(files.size(), 1);
    const QList<ImageInfoVo *> list = images()->imagesList();
    QCOMPARE(list.size(), 1);
    const ImageInfoVo *record = list.last();
    QCOMPARE(record->name().value_or(QString()), files.first());
    QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.jpg$")).match(files.first()).hasMatch());
    // Drops the four characters of ".jpg": "1700000000000.jpg" gives 1700000000000, in
    // milliseconds since the epoch. The check below accepts one millisecond beyond the second
    // reading.
    const qint64 stamp = files.first().chopped(4).toLongLong();
    QVERIFY(stamp >= before && stamp <= after + 1);
    QCOMPARE(record->url().value_or(QString()), QUrl::fromLocalFile(QDir(DataStorage::filePublic()).filePath(files.first())).toString());
    // With "?" as the fallback an unset value fails: the field has to be set, and set to an empty
    // text. The same goes for the date.
    QCOMPARE(record->comments().value_or(QStringLiteral("?")), QString());
    QCOMPARE(record->dateTake().value_or(QStringLiteral("?")), QString());
    QCOMPARE(record->orientation(), 0u);
    QVERIFY(!record->mediaPromise());
    // The reader confirms the format from the file's bytes, so a right suffix on other data would
    // not pass.
    QCOMPARE(QImageReader(QDir(DataStorage::filePublic()).filePath(files.first())).format(), QByteArray("jpeg"));

    QCOMPARE(NotificationRecorder::count(N::CHANGE_VIEW), 1);
    const Notification &sent = NotificationRecorder::received().last();
    QCOMPARE(sent.getType(), C::VIEW_PICTURE);
    QVERIFY(!sent.getBody().isValid());
    // Nothing took the screen (the photo library is offered over it): the camera is live again
    // and every button works, so a second picture can be taken and saved.
    QCOMPARE(mediator()->state(), CameraViewMediator::STATE_CAMERA);
    QVERIFY(m_camera->isStarted());
    m_camera->sendFrame(plain(Qt::green));
    QVERIFY(near(m_view->findChild<FrameDisplay *>(QStringLiteral("camUI"))->frame().pixel(5, 5), Qt::green));
    press("btnImageCapture");
    QCOMPARE(mediator()->state(), CameraViewMediator::STATE_IMAGE_CAPTURED);
    press("btnCancel");
    QCOMPARE(mediator()->state(), CameraViewMediator::STATE_CAMERA);
    // No frame was sent since the green one, so this also shows that a capture straight after a
    // cancel works.
    press("btnImageCapture");
    press("btnSave");
    // Two files mean two different names, although both are numbers of milliseconds and the saves
    // may follow each other closely.
    QCOMPARE(publicPictures().size(), 2);
    QCOMPARE(images()->imagesList().size(), 2);
    QCOMPARE(NotificationRecorder::count(N::CHANGE_VIEW), 2);
}

void TestCameraView::positionOnlyAfterAFix_data()
{
    QTest::addColumn<bool>("fix");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QString>("latitudeText");
    QTest::addColumn<QString>("longitudeText");
    QTest::newRow("no fix yet") << false << 0.0 << 0.0 << QString() << QString();
    // Both values are exact in binary (59.8125 is 59 + 13/16), so their texts carry no rounding
    // digits.
    QTest::newRow("a fix") << true << 59.8125 << 15.25 << QStringLiteral("59.8125") << QStringLiteral("15.25");
    // Each axis is judged by itself: the latitude of 0 is left empty while the longitude is still
    // written.
    QTest::newRow("exactly 0 counts as none") << true << 0.0 << 15.25 << QString() << QStringLiteral("15.25");
}

void TestCameraView::positionOnlyAfterAFix()
{
    QFETCH(bool, fix);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QString, latitudeText);
    QFETCH(QString, longitudeText);
    // The finder gets its source and is started before the fix is pushed, and all of it happens
    // before the screen opens, so the position is known when the picture is saved. Without a fix
    // this test leaves the finder alone.
    if (fix) {
        GeoLocationFinder::configure([] { return true; });
        auto *source = new ScriptedPositionSource();
        GeoLocationFinder::getInstance()->setSource(source);
        GeoLocationFinder::getInstance()->start();
        // Checked here, so that a fix that was not taken fails at once and not as a missing text
        // later.
        QVERIFY(source->push(QGeoPositionInfo(QGeoCoordinate(latitude, longitude), QDateTime::currentDateTimeUtc())));
    }
    openScreen();
    m_camera->sendFrame(plain(Qt::blue));
    press("btnImageCapture");
    press("btnSave");
    QCOMPARE(images()->imagesList().size(), 1);
    const ImageInfoVo *record = images()->imagesList().first();
    QCOMPARE(record->latitude().value_or(QStringLiteral("?")), latitudeText);
    QCOMPARE(record->longitude().value_or(QStringLiteral("?")), longitudeText);
}

void TestCameraView::withoutCameraCaptureDoesNothing()
{
    // Has to come before openScreen, since activating the view is what starts the camera.
    m_camera->setAvailable(false);
    MediatedView *view = openScreen();
    QVERIFY(!m_camera->isStarted());
    QVERIFY(!view->findChild<FrameDisplay *>(QStringLiteral("camUI"))->hasFrame());
    QVERIFY(!view->findChild<QQuickItem *>(QStringLiteral("btnImageCapture"))->isEnabled());
    // Called on the mediator directly, so the refusal is its own and does not rest on the disabled
    // button.
    mediator()->captureImage();
    QCOMPARE(mediator()->state(), CameraViewMediator::STATE_CAMERA);
    // With no still captured there is nothing to save: no file appears and no change of view is
    // asked for.
    mediator()->saveImage();
    QVERIFY(publicPictures().isEmpty());
    QCOMPARE(NotificationRecorder::count(N::CHANGE_VIEW), 0);

    // No camera service at all behaves the same.
    delete m_view.data();
    // The old view is deleted before the camera is taken from the platform, and the next one opens
    // without any.
    m_screen.platform()->setCameraFrames(nullptr);
    openScreen();
    mediator()->captureImage();
    QCOMPARE(mediator()->state(), CameraViewMediator::STATE_CAMERA);
}

void TestCameraView::stillBeforeAnyFrameIsRed()
{
    openScreen();
    // The camera is running here but has sent nothing. Capture still goes through, unlike in the
    // test without a camera.
    press("btnImageCapture");
    const QImage still = mediator()->still();
    QCOMPARE(still.size(), QSize(640, 860));
    // The first and the last pixel are compared exactly, since this still has not been through
    // JPEG.
    QCOMPARE(still.pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(still.pixel(639, 859), qRgb(255, 0, 0));
}

void TestCameraView::failedSaveIsToldAndKeepsTheStill()
{
    // The public directory replaced by a plain file: nothing can be written into it.
    const QString dir = DataStorage::filePublic();
    QVERIFY(QDir(dir).removeRecursively());
    QFile blocker(dir);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    openScreen();
    m_camera->sendFrame(plain(Qt::blue));
    press("btnImageCapture");
    press("btnSave");
    // The failure leaves the captured state in place, with no record and no change of view, so the
    // visitor can try again.
    QCOMPARE(mediator()->state(), CameraViewMediator::STATE_IMAGE_CAPTURED);
    QVERIFY(!mediator()->still().isNull());
    QVERIFY(images()->imagesList().isEmpty());
    QCOMPARE(NotificationRecorder::count(N::CHANGE_VIEW), 0);
    QVERIFY(PopUpUtil::getInstance()->isOpen());
    QCOMPARE(PopUpUtil::getInstance()->message(), QStringLiteral("The picture could not be saved."));
    PopUpUtil::getInstance()->pressButton(QStringLiteral("1"));
    QVERIFY(!PopUpUtil::getInstance()->isOpen());

    // Room again: the same still saves.
    QVERIFY(QFile::remove(dir));
    // The blocking file has to be gone first: no directory can be made at a path a file occupies.
    QVERIFY(QDir().mkpath(dir));
    // Pressed without a new capture, so the blue picture must come from the still that was kept.
    press("btnSave");
    QCOMPARE(publicPictures().size(), 1);
    QCOMPARE(images()->imagesList().size(), 1);
    QVERIFY(near(savedPicture().pixel(10, 10), Qt::blue));
}

void TestCameraView::secondVisitStartsTheCameraAgain()
{
    MediatedView *view = openScreen();
    // The count runs on over both visits because the same scripted camera serves them; one
    // activation adds one start.
    QCOMPARE(m_camera->startCount(), 1);
    // As the view command leaves it when the visitor moves on.
    view->setDestructionPolicy(NavigatorView::Auto);
    // Deactivation alone removes the mediator and stops the camera; the view object still exists
    // until the delete below.
    view->setActive(false);
    QVERIFY(!mediator());
    QVERIFY(!m_camera->isStarted());
    delete view;

    openScreen();
    QCOMPARE(m_camera->startCount(), 2);
    m_camera->sendFrame(plain(Qt::blue));
    press("btnImageCapture");
    press("btnSave");
    QCOMPARE(publicPictures().size(), 1);
}

void TestCameraView::keptWhileShownAndLetGoWhenTheVisitorMovesOn()
{
    // The real screens in a navigator, moved between by the view command, as the app does.
    QQmlComponent component(m_screen.engine());
    component.setData("import Vildra\nViewNavigator { width: 640; height: 960; slideDuration: 20 }\n", QUrl());
    // The object made by create() belongs to the caller, and setParentItem sets a visual parent
    // only, so the test deletes the navigator itself at the end.
    QPointer<ViewNavigator> nav = qobject_cast<ViewNavigator *>(component.create());
    QVERIFY(nav);
    nav->setParentItem(m_screen.window()->contentItem());
    m_screen.app()->setNavigator(nav);
    Facade *hub = ApplicationFacade::getInstance();
    // Takes the place of the binding made in init, so the notifications below really move between
    // screens.
    hub->registerCommand<ViewCommand>(N::CHANGE_VIEW); // not the recorder the other tests read

    hub->sendNotification(N::CHANGE_VIEW, {}, C::VIEW_CAMERA);
    QTRY_COMPARE(ViewCatalog::classAt(nav), ViewCatalog::CAMERA_VIEW);
    // The top view is examined only once the slide has ended.
    QTRY_VERIFY(!nav->isMoving());
    // Turns null when the navigator destroys the screen, which is how its end is seen below.
    QPointer<NavigatorView> camera = nav->topView();
    QVERIFY(camera);
    QCOMPARE(camera->destructionPolicy(), NavigatorView::Never);
    QList<NavigatorView::DestructionPolicy> policies;
    // The view is gone by the time the test can look, so its policy is noted at each change;
    // exactly one change, to Auto, is expected.
    connect(camera, &NavigatorView::destructionPolicyChanged, this,
            [&policies, camera] { policies.append(camera->destructionPolicy()); });

    hub->sendNotification(N::CHANGE_VIEW, {}, C::VIEW_HOME);
    QTRY_COMPARE(ViewCatalog::classAt(nav), ViewCatalog::HOME_VIEW);
    QTRY_VERIFY(!nav->isMoving());
    QCOMPARE(policies, QList<NavigatorView::DestructionPolicy>{NavigatorView::Auto});
    // Let go: the screen, its mediator and the camera are gone.
    QTRY_VERIFY(!camera);
    QVERIFY(!mediator());
    QVERIFY(!m_camera->isStarted());
    // Home stands alone, with no camera screen kept beneath it.
    QCOMPARE(nav->depth(), 1);
    // Deleted here, while the window it is shown in still exists; cleanup stops the screen
    // afterwards.
    delete nav.data();
}

// Opens a real window, so it needs a GUI application object.
QTEST_MAIN(TestCameraView)
#include "tst_cameraview.moc"
