// The upload screen over its real QML view in an offscreen window, uploading to the reference
// park server or to a fake one; the test plays the navigator's part by making the view active.
#include "FakeHttpServer.h"
#include "NotificationRecorder.h"
#include "JpegFixture.h"
#include "ParkServerProcess.h"
#include "ScreenHarness.h"
#include "app/ApplicationConst.h"
#include "app/ApplicationFacade.h"
#include "app/ApplicationNotification.h"
#include "app/Settings.h"
#include "app/model/proxy/ImagesInfoVo.h"
#include "app/model/proxy/LanguagesVo.h"
#include "app/model/vo/ImageInfoVo.h"
#include "app/util/ApplicationStateManager.h"
#include "app/view/Mediators.h"
#include "app/view/UploadInfoViewMediator.h"
#include "lib/hub/Proxy.h"
#include "lib/util/IndicatorManager.h"
#include "lib/util/PopUpUtil.h"
#include "lib/util/TimeScale.h"
#include "lib/util/UploadManager.h"
#include "lib/view/MediatedView.h"
#include "app/model/PictureViewerBody.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using C = ApplicationConst;
using N = ApplicationNotification;

namespace {
QByteArray jpeg()
{
    return JpegFixture::plainJpeg(40, 30);
}

// Finds an item by its objectName at any depth below root. The answer is null when no item has
// that name, and the callers use it directly, so an objectName changed in the QML has to be
// changed here as well.
QQuickItem *child(QQuickItem *root, const QString &name)
{
    return root->findChild<QQuickItem *>(name);
}
} // namespace

// One park server process serves the whole class, while each test gets its own screen, back stack
// and recorded notifications from init(). Tests that need a particular answer, or none, put a
// FakeHttpServer's address in Settings before they open the screen.
class TestUploadInfoView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void termsFirstThenProgress();
    void barFollowsTheBytesAndNeverGoesBack();
    void result_data();
    void result();
    void closeGoesBackToTheViewer();
    void backKeyOnTheResultLeavesTheScreen_data();
    void backKeyOnTheResultLeavesTheScreen();
    void uploadIdSavedBeforeTheFirstSendAndSentEachTime();
    void backBeforeContinueSendsNothing();
    void backWhileUploadingSendsNoMoreAndNoPopup();
    void screenTornDownWhileUploadingShowsNoPopup();
    void pictureFromAnEarlierRunIsReadFromItsFile();

private:
    MediatedView *openScreen(const UploadItem &item);
    // Looked up by name at each call instead of being kept, because the mediator lives only while
    // its view is active: after setActive(false) this returns null.
    UploadInfoViewMediator *mediator() const
    {
        return ApplicationFacade::getInstance()->retrieveMediator<UploadInfoViewMediator>(UploadInfoViewMediator::NAME);
    }
    UploadItem item(const QByteArray &bytes, const QString &url = {}) const;
    int backSteps() const;

    QTemporaryDir m_parkDir;
    ParkServerProcess m_park;
    ScreenHarness m_screen;
    // Turns null by itself when the view is deleted, so tests may delete the screen through it and
    // then open another.
    QPointer<MediatedView> m_view;
};

void TestUploadInfoView::initTestCase()
{
    registerMediators();
    // Shortens the app's scaled waits to a tenth.
    TimeScale::setFactor(0.1);
    QVERIFY2(m_park.start(m_parkDir.path()), qPrintable(m_park.error()));
}

void TestUploadInfoView::init()
{
    // Some tests leave the address of their own fake server in Settings, and that server is gone
    // when they end, so the park's address is set again each time.
    QVERIFY(Settings::instance().setServerUrl(m_park.url().toString()));
    m_screen.start(QStringLiteral("iphone"));
    QVERIFY(m_screen.showWindow(QSize(375, 600)));
    // The record is shared by all tests. Without clearing it, the back steps of one test would be
    // counted in the next.
    NotificationRecorder::received().clear();
    for (const QString &name : {N::CHANGE_VIEW, N::CHANGE_VIEW_WITHOUT_STATE})
        NotificationRecorder::bind(ApplicationFacade::getInstance(), name);
    auto *language = new LanguagesVo();
    // The expected titles, labels and messages below are the English ones.
    language->setLanguageLabel(LanguagesVo::ENGLISH);
    ApplicationFacade::getInstance()->registerProxy(language);
    // The viewer beneath, as the back stack knows it.
    ApplicationStateManager::getInstance()->pushView(C::VIEW_FULLSCREEN, QVariant::fromValue(PictureViewerBody{}));
    // Pushed last, so that it is the top of the stack and a step back from it lands on
    // VIEW_FULLSCREEN.
    ApplicationStateManager::getInstance()->pushView(C::VIEW_UPLOADINFO);
}

void TestUploadInfoView::cleanup()
{
    m_screen.stop();
    // The idle time-out is static: the 200 ms set in backWhileUploadingSendsNoMoreAndNoPopup would
    // otherwise still hold in the tests that run after it.
    UploadManager::setIdleTimeoutForTests(0);
}

// The caption has a letter outside ASCII, a space, an & and a #, all of which must be escaped to
// survive in a query string. Position and date keep their defaults.
UploadItem TestUploadInfoView::item(const QByteArray &bytes, const QString &url) const
{
    UploadItem item;
    item.comments = QStringLiteral("Älg & kalv #2");
    item.url = url;
    item.bytes = bytes;
    return item;
}

// Hands the same item over twice, in the proxy and as the view's body, then activates the view as
// the navigator would. The view is also left in m_view for tests that ignore the return value.
MediatedView *TestUploadInfoView::openScreen(const UploadItem &upload)
{
    Facade *hub = ApplicationFacade::getInstance();
    // Some tests open the screen twice, and then the proxy of the first opening is still
    // registered under this name.
    if (hub->hasProxy(C::PROXY_UPLOAD_IMAGE_DATA))
        hub->removeProxy(C::PROXY_UPLOAD_IMAGE_DATA);
    hub->registerProxy(new Proxy(C::PROXY_UPLOAD_IMAGE_DATA, QVariantList{QVariant::fromValue(upload)}));
    // Put up so that termsFirstThenProgress can see the screen take it down again.
    IndicatorManager::showBusyIndicator(false, false);
    MediatedView *view = m_screen.makeView(QStringLiteral("UploadInfoView"), QVariant::fromValue(upload), QSizeF(375, 600));
    if (view)
        view->setActive(true);
    m_view = view;
    return view;
}

// A step back may be announced by either of the two notifications, so both are added up. The count
// runs from init(), which empties the record.
int TestUploadInfoView::backSteps() const
{
    return NotificationRecorder::count(N::CHANGE_VIEW) + NotificationRecorder::count(N::CHANGE_VIEW_WITHOUT_STATE);
}

void TestUploadInfoView::termsFirstThenProgress()
{
    MediatedView *view = openScreen(item(jpeg()));
    QVERIFY(view && mediator());
    QCOMPARE(view->title(), QStringLiteral("Upload"));
    // openScreen() switched the indicator on, so this holds only if the opening screen switched it
    // off.
    QVERIFY(!IndicatorManager::instance()->isShowing());
    QCOMPARE(mediator()->state(), UploadInfoViewMediator::STATE_UPLOAD_INFO);
    QVERIFY(child(view, QStringLiteral("uploadInfo"))->isVisible());
    QVERIFY(child(view, QStringLiteral("btnContinue"))->isVisible());
    QCOMPARE(child(view, QStringLiteral("btnContinue"))->property("text").toString(), QStringLiteral("Continue"));
    QVERIFY(child(view, QStringLiteral("backButton"))->property("text").toString() == QStringLiteral("Cancel"));
    for (const char *hidden : {"uploadInfoContainer", "progressBar", "statusMessage"})
        QVERIFY2(!child(view, QLatin1String(hidden))->isVisible(), hidden);
    // Three blank lines between paragraphs, which makes four paragraphs of terms.
    QVERIFY(mediator()->terms().count(QStringLiteral("\n\n")) == 3);

    // Emits the button's signal without a pointer event. The call is direct within one thread, so
    // the new state can be checked on the very next line.
    QMetaObject::invokeMethod(child(view, QStringLiteral("btnContinue")), "clicked");
    QCOMPARE(mediator()->state(), UploadInfoViewMediator::STATE_UPLOADING);
    QVERIFY(!child(view, QStringLiteral("uploadInfo"))->isVisible());
    QVERIFY(!child(view, QStringLiteral("btnContinue"))->isVisible());
    for (const char *shown : {"uploadInfoContainer", "progressBar", "statusMessage"})
        QVERIFY2(child(view, QLatin1String(shown))->isVisible(), shown);
    QCOMPARE(child(view, QStringLiteral("statusMessage"))->property("text").toString(), QStringLiteral("Uploading Picture"));
    // Lets the upload to the park server run to its end before the screen is torn down. Which
    // message comes up is result()'s concern.
    QTRY_VERIFY(PopUpUtil::getInstance()->isOpen());
}

void TestUploadInfoView::barFollowsTheBytesAndNeverGoesBack()
{
    FakeHttpServer server;
    // The server takes the request and never answers, which holds the screen in the stretch
    // between the last byte sent and the result.
    server.silent();
    QVERIFY(Settings::instance().setServerUrl(server.url(QString()).toString()));
    // Eight mebibytes, so that the sending has some length to follow. The content need not be a
    // JPEG, as the fake server does not judge it.
    openScreen(item(QByteArray(8 * 1024 * 1024, 'j')));
    UploadInfoViewMediator *m = mediator();
    // The 375 wide view less 60 leaves a bar of 315.
    QCOMPARE(m->loaderWidth(), 375.0 - 60);
    QCOMPARE(m->loaderHeight(), 25 * m_screen.app()->unit());
    // Nothing has gone yet: no bar.
    QCOMPARE(m->barWidth(), 0.0);
    QList<qreal> widths;
    // Connected before the upload starts, so that the first step of the bar is recorded too.
    connect(m, &UploadInfoViewMediator::barChanged, this, [&] { widths.append(m->barWidth()); });
    m->startUploading();
    QTRY_COMPARE(server.requests().size(), 1);
    // The server may have the whole request before the app has handled its last progress signal.
    // The wait lets that signal in before the widths are judged.
    QTest::qWait(100);
    // The body is all out, the answer not yet in: the bar stops short of the end.
    QVERIFY(!widths.isEmpty());
    // Equal neighbours pass; a single step backwards fails.
    QVERIFY(std::is_sorted(widths.begin(), widths.end()));
    // The remainder of the 315 is kept for the answer: only an accepted picture fills it, as
    // result() checks.
    QCOMPARE(widths.last(), m->loaderWidth() * UploadInfoViewMediator::BODY_SHARE);
}

// The message column holds only the beginning of the text, since result() compares with
// startsWith. The last column says whether the bar ends full or empty.
void TestUploadInfoView::result_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("fullBar");
    const QString poor = QStringLiteral("Oh dear! The internet connection is too poor");
    const QString serverTrouble = QStringLiteral("Oh dear! The park's server has a problem");
    QTest::newRow("accepted") << QByteArray("{\"status\":1}") << 200 << QStringLiteral("Yes! Your picture has been uploaded.") << true;
    QTest::newRow("too large") << QByteArray("{\"status\":0,\"reason\":\"too-large\"}") << 200
                               << QStringLiteral("Oh dear! The park can't take this picture because it is too large.") << false;
    QTest::newRow("not a JPEG") << QByteArray("{\"status\":0,\"reason\":\"not-jpeg\"}") << 200
                                << QStringLiteral("Oh dear! The park only takes pictures in the JPEG format") << false;
    QTest::newRow("refused, no reason") << QByteArray("{\"status\":0}") << 200
                                        << QStringLiteral("Oh dear! The park couldn't take this picture.") << false;
    // An HTTP error, yet shown as the park's refusal and not as server trouble: the 400 comes with
    // a reason that concerns the request itself.
    QTest::newRow("bad request") << QByteArray("{\"status\":0,\"reason\":\"bad-request\"}") << 400
                                 << QStringLiteral("Oh dear! The park couldn't take this picture.") << false;
    QTest::newRow("busy") << QByteArray("{\"status\":0,\"reason\":\"busy\"}") << 503 << serverTrouble << false;
    QTest::newRow("server error") << QByteArray("{\"status\":0,\"reason\":\"server-error\"}") << 500 << serverTrouble << false;
    // A 200 alone proves nothing. A login page from the network in between gets the message about
    // a poor connection, because the park's server never spoke.
    QTest::newRow("not JSON") << QByteArray("<html>login</html>") << 200 << poor << false;
}

void TestUploadInfoView::result()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(bool, fullBar);
    FakeHttpServer server;
    server.answer(answer, code);
    QVERIFY(Settings::instance().setServerUrl(server.url(QString()).toString()));
    openScreen(item(jpeg()));
    mediator()->startUploading();
    QTRY_VERIFY(PopUpUtil::getInstance()->isOpen());
    QVERIFY(PopUpUtil::getInstance()->title().isEmpty());
    QVERIFY2(PopUpUtil::getInstance()->message().startsWith(message), qPrintable(PopUpUtil::getInstance()->message()));
    QCOMPARE(PopUpUtil::getInstance()->buttons().size(), 1);
    QCOMPARE(PopUpUtil::getInstance()->buttons().first().toMap().value(QStringLiteral("label")).toString(), QStringLiteral("Close"));
    // The bar had already grown while the body went out, so a failure has to bring it back to
    // nothing. For the accepted row it ends at 315, for the too large row at 0.
    QCOMPARE(mediator()->barWidth(), fullBar ? mediator()->loaderWidth() : 0.0);
    // Only the filled part disappears on failure; the track it runs in stays.
    QCOMPARE(child(m_view, QStringLiteral("bar"))->isVisible(), fullBar);
    QVERIFY(child(m_view, QStringLiteral("track"))->isVisible());
    // A failed upload is not sent again by itself.
    QCOMPARE(server.requests().size(), 1);
}

void TestUploadInfoView::closeGoesBackToTheViewer()
{
    openScreen(item(jpeg()));
    mediator()->startUploading();
    QTRY_VERIFY(PopUpUtil::getInstance()->isOpen());
    // The result window alone must not leave the screen; the step back comes with the button.
    QCOMPARE(backSteps(), 0);
    PopUpUtil::getInstance()->pressButton(QStringLiteral("1"));
    QCOMPARE(backSteps(), 1);
    // Only the two view changes are recorded in this test, so the last entry is the step back just
    // counted.
    const Notification &back = NotificationRecorder::received().last();
    QCOMPARE(back.getType(), C::VIEW_FULLSCREEN);
}

void TestUploadInfoView::backKeyOnTheResultLeavesTheScreen_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("success") << QByteArray("{\"status\":1}");
    QTest::newRow("refusal") << QByteArray("{\"status\":0,\"reason\":\"not-jpeg\"}");
}

// Run for a success and a refusal, since both leave the screen finished with nothing more to do on
// it.
void TestUploadInfoView::backKeyOnTheResultLeavesTheScreen()
{
    QFETCH(QByteArray, answer);
    FakeHttpServer server;
    server.answer(answer);
    QVERIFY(Settings::instance().setServerUrl(server.url(QString()).toString()));
    openScreen(item(jpeg()));
    mediator()->startUploading();
    QTRY_VERIFY(PopUpUtil::getInstance()->isOpen());
    // The back key closes the window without an answer; the finished screen goes with it.
    PopUpUtil::getInstance()->handlePopUpEvent();
    // The step may come after the call has returned, hence the waiting compare. The pause after it
    // gives a second, unwanted step time to show up.
    QTRY_COMPARE(backSteps(), 1);
    QCOMPARE(NotificationRecorder::received().last().getType(), C::VIEW_FULLSCREEN);
    QTest::qWait(100);
    QCOMPARE(backSteps(), 1);
}

// Two attempts at one picture must carry the same id, so that a server which stored the first can
// recognise the second. The id therefore has to be in the saved data before any byte leaves, in
// case the app ends in the middle of the upload.
void TestUploadInfoView::uploadIdSavedBeforeTheFirstSendAndSentEachTime()
{
    FakeHttpServer server;
    // With no answer neither attempt is ever settled, which is the very case the id is for.
    server.silent();
    QVERIFY(Settings::instance().setServerUrl(server.url(QString()).toString()));
    Facade *hub = ApplicationFacade::getInstance();
    const QString url = QStringLiteral("file:///pictures/1700000000000.jpg");
    // The record and the upload item have only the URL in common, so the two must be given the
    // same one.
    hub->registerProxy(new ImagesInfoVo(QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("1")}, {QStringLiteral("url"), url}}}));
    // Bound here and not in init(), as the other tests do not count saves.
    NotificationRecorder::bind(hub, N::SAVE_PERSISTED_DATA);
    QString firstId;
    for (int attempt = 0; attempt < 2; ++attempt) {
        openScreen(item(jpeg(), url));
        mediator()->startUploading();
        QTRY_COMPARE(server.requests().size(), attempt + 1);
        // Saved once, when the id was made: before the request went out.
        QCOMPARE(NotificationRecorder::count(N::SAVE_PERSISTED_DATA), 1);
        const ImageInfoVo *record = hub->retrieveProxy<ImagesInfoVo>(ImagesInfoVo::NAME)->imagesList().first();
        // The length matters: UploadManager::query() leaves out an id that is not 32 hex digits.
        QCOMPARE(record->uploadId().size(), 32);
        // The text on both sides pins the id down as whole and as the last value of the query.
        QVERIFY2(server.requests().last().head.contains("&upload_id=" + record->uploadId().toLatin1() + " HTTP/1.1"),
                 server.requests().last().head.constData());
        if (attempt == 0)
            firstId = record->uploadId();
        // Says nothing on the first pass, where firstId has just been set. On the second it proves
        // that the id was reused, and the save count still at 1 proves the same.
        QCOMPARE(record->uploadId(), firstId);
        // Ends the unanswered upload, and the view is then deleted so that the next pass starts
        // with a new screen.
        QMetaObject::invokeMethod(child(m_view, QStringLiteral("backButton")), "clicked");
        delete m_view.data();
    }
}

void TestUploadInfoView::backBeforeContinueSendsNothing()
{
    FakeHttpServer server;
    QVERIFY(Settings::instance().setServerUrl(server.url(QString()).toString()));
    MediatedView *view = openScreen(item(jpeg()));
    QMetaObject::invokeMethod(child(view, QStringLiteral("backButton")), "clicked");
    QCOMPARE(backSteps(), 1);
    // A second press on the screen on its way out does not go back twice.
    QMetaObject::invokeMethod(child(view, QStringLiteral("backButton")), "clicked");
    // The view is still active and so the mediator is still there. Once the screen has gone back,
    // even a direct start must do nothing.
    mediator()->startUploading();
    QTest::qWait(300);
    QCOMPARE(backSteps(), 1);
    // Counts bytes and not requests, so a request begun but not finished would be noticed too.
    QCOMPARE(server.bytesReceived(), 0);
    QVERIFY(!PopUpUtil::getInstance()->isOpen());
}

void TestUploadInfoView::backWhileUploadingSendsNoMoreAndNoPopup()
{
    FakeHttpServer server;
    server.silent();
    QVERIFY(Settings::instance().setServerUrl(server.url(QString()).toString()));
    MediatedView *view = openScreen(item(jpeg()));
    mediator()->startUploading();
    QTRY_COMPARE(server.requests().size(), 1);
    QMetaObject::invokeMethod(child(view, QStringLiteral("backButton")), "clicked");
    QCOMPARE(backSteps(), 1);
    QTRY_COMPARE(server.openConnections(), 0);
    // Taken only after the connection has closed. Earlier, bytes still on their way could arrive
    // later and look like new sending.
    const qint64 received = server.bytesReceived();
    // The wait that follows is three times this limit, so an upload started anew would have time
    // to fail and open its window.
    UploadManager::setIdleTimeoutForTests(200);
    QTest::qWait(600);
    QCOMPARE(server.bytesReceived(), received);
    QVERIFY(!PopUpUtil::getInstance()->isOpen());
}

void TestUploadInfoView::screenTornDownWhileUploadingShowsNoPopup()
{
    // The device's back key: the navigator takes the screen away without its back button.
    FakeHttpServer server;
    server.silent();
    QVERIFY(Settings::instance().setServerUrl(server.url(QString()).toString()));
    MediatedView *view = openScreen(item(jpeg()));
    mediator()->startUploading();
    QTRY_COMPARE(server.requests().size(), 1);
    view->setActive(false);
    // Deactivating the view has removed the mediator at once, so from here on nobody is left to
    // show a result.
    QVERIFY(!mediator());
    QTRY_COMPARE(server.openConnections(), 0);
    delete view;
    QTest::qWait(300);
    QVERIFY(!PopUpUtil::getInstance()->isOpen());
}

void TestUploadInfoView::pictureFromAnEarlierRunIsReadFromItsFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("1700000000000.jpg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(jpeg());
    // Closing writes out what QFile still buffers; the upload must find the whole picture on disk.
    file.close();
    // The park server keeps its pictures across the tests of this class, so only the difference
    // can be checked.
    const int before = m_park.pictures().size();
    // An item without bytes, only a file URL, makes the upload read the picture from disk.
    openScreen(item({}, QUrl::fromLocalFile(path).toString()));
    mediator()->startUploading();
    QTRY_VERIFY(PopUpUtil::getInstance()->isOpen());
    QVERIFY(PopUpUtil::getInstance()->message().startsWith(QStringLiteral("Yes!")));
    QCOMPARE(m_park.pictures().size(), before + 1);
    // The window must be closed before the second run, or the next wait for an open window would
    // be met by this one.
    PopUpUtil::getInstance()->handlePopUpEvent();
    delete m_view.data();

    // Gone since: the failure message, nothing stored.
    QVERIFY(QFile::remove(path));
    openScreen(item({}, QUrl::fromLocalFile(path).toString()));
    mediator()->startUploading();
    QTRY_VERIFY(PopUpUtil::getInstance()->isOpen());
    QVERIFY(PopUpUtil::getInstance()->message().startsWith(QStringLiteral("Oh dear!")));
    QCOMPARE(m_park.pictures().size(), before + 1);
}

// QTEST_MAIN and not the guiless variant, since the tests need a GUI application for their window
// and QML items.
QTEST_MAIN(TestUploadInfoView)
#include "tst_uploadinfoview.moc"
