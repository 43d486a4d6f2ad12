// Pictures waiting to be sent, against a fake server, with the waits between tries run by the
// test's own timer.
#include "FakeHttpServer.h"
#include "FakePlatform.h"
#include "ManualRetryTimer.h"
#include "NotificationRecorder.h"
#include "app/AppContext.h"
#include "app/ApplicationFacade.h"
#include "app/ApplicationNotification.h"
#include "app/model/proxy/ImagesInfoVo.h"
#include "app/model/proxy/ImagesListModel.h"
#include "app/model/proxy/LanguagesVo.h"
#include "app/model/vo/ImageInfoVo.h"
#include "app/util/WaitingPictureSender.h"
#include "lib/util/RetryBackoff.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using N = ApplicationNotification;
using Kind = UploadOutcome::Kind;

namespace {
// The pictures' files: a few bytes each, which the fake server takes as they come.
QTemporaryDir &pictures()
{
    // Made on first use and shared by the tests until the process ends, so files outlive the test
    // that wrote them. Reusing a name such as "a" overwrites the earlier file.
    static QTemporaryDir dir;
    return dir;
}

// Builds the same string that entry() stores under "url". The tests name a picture to the sender
// by this string, so the two must agree exactly.
QString urlOf(const QString &name)
{
    return QUrl::fromLocalFile(pictures().filePath(name + QStringLiteral(".jpg"))).toString();
}

// Writes the picture's file, then returns its gallery entry in the saved form. The mark and the id
// are left out unless asked for, so a plain entry has the shape of an older one saved without
// them.
QJsonObject entry(const QString &name, bool waiting = false, const QString &uploadId = {})
{
    QFile file(pictures().filePath(name + QStringLiteral(".jpg")));
    if (file.open(QIODevice::WriteOnly))
        file.write("\xff\xd8\xff\xe0 picture " + name.toUtf8());
    // The comment text reaches the server as the caption: "kommentar b" arrives as
    // caption=kommentar%20b, which is how a test tells whose request it was.
    QJsonObject e{{QStringLiteral("name"), name},          {QStringLiteral("comments"), QStringLiteral("kommentar ") + name},
                  {QStringLiteral("url"), urlOf(name)}, {QStringLiteral("latitude"), QString()},
                  {QStringLiteral("longitude"), QString()}, {QStringLiteral("orientation"), 0}};
    if (waiting)
        e.insert(QStringLiteral("waitingToSend"), true);
    if (!uploadId.isEmpty())
        e.insert(QStringLiteral("uploadId"), uploadId);
    return e;
}

// Takes the id from the query in the request's head, or gives an empty string when there is none.
QString uploadIdIn(const QByteArray &head)
{
    // The closing [ &] demands that the id end after 32 digits, at the next parameter or at the
    // space after the request target. A longer run of digits therefore does not match.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("[?&]upload_id=([0-9a-f]{32})[ &]")).match(QString::fromLatin1(head));
    return m.hasMatch() ? m.captured(1) : QString();
}
} // namespace

// Qt Test calls init() and cleanup() around each test function, and around each row of one with a
// _data() table, so no test inherits another's sender, server or timer.
class TestWaitingPictureSender : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void uploadIdsAreRandomAndKeptAcrossARestart();
    void failureMarksWaitingOnlyWhenARetryCanHelp_data();
    void failureMarksWaitingOnlyWhenARetryCanHelp();
    void waitsDoubleUpToTenMinutesThenTheParkGetsOneCopy();
    void networkBackTriesAtOnceAndStartsTheWaitsOver();
    void oneAtATimeInGalleryOrder();
    void deletedPictureIsNotSent();
    void deletedDuringATryIsDropped();
    void nothingGoesFromTheBackgroundOrUnderTheUploadScreen();
    void refusedWhileWaitingLosesItsMark();

private:
    // Looked up on each call because registerImages() puts a new proxy under the same name. A
    // pointer kept from before that call would not see the new entries.
    ImagesInfoVo *images() const
    {
        return ApplicationFacade::getInstance()->retrieveProxy<ImagesInfoVo>(ImagesInfoVo::NAME);
    }
    // Stands in for a start of the app that reads its saved entries; calling it again within a
    // test plays a restart.
    void registerImages(const QJsonArray &entries)
    {
        ApplicationFacade::getInstance()->registerProxy(new ImagesInfoVo(entries));
    }
    ImageInfoVo *record(int i) const { return images()->imagesList().at(i); }

    std::unique_ptr<FakePlatform> m_platform;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<FakeHttpServer> m_server;
    std::unique_ptr<WaitingPictureSender> m_sender;
    // Handed to the sender in init() and never deleted here. It is kept only so that tests can
    // fire it and read the waits asked for, and is usable only while that sender lives.
    ManualRetryTimer *m_timer = nullptr;
};

void TestWaitingPictureSender::init()
{
    m_platform = std::make_unique<FakePlatform>(*DeviceProfile::named(QStringLiteral("android")));
    m_context = std::make_unique<AppContext>(*m_platform);
    Facade *hub = ApplicationFacade::getInstance();
    // The toasts are compared with English text, so the language has to be set before the sender
    // shows any.
    auto *language = new LanguagesVo();
    language->setLanguageLabel(LanguagesVo::ENGLISH);
    hub->registerProxy(language);
    // The recorder's list is static and would carry notifications over from the previous test,
    // upsetting the exact save counts.
    NotificationRecorder::received().clear();
    NotificationRecorder::bind(hub, N::SAVE_PERSISTED_DATA);
    m_server = std::make_unique<FakeHttpServer>();
    m_timer = new ManualRetryTimer;
    m_sender = std::make_unique<WaitingPictureSender>(m_server->url(), m_timer, m_platform.get());
}

void TestWaitingPictureSender::cleanup()
{
    // The sender goes first, since it was given the server's address and a plain pointer to the
    // platform. The platform, on which the context was also built, goes last.
    m_sender.reset();
    m_server.reset();
    m_context.reset();
    m_platform.reset();
}

void TestWaitingPictureSender::uploadIdsAreRandomAndKeptAcrossARestart()
{
    registerImages({entry(QStringLiteral("a")), entry(QStringLiteral("b"))});
    const QString first = WaitingPictureSender::uploadIdFor(record(0));
    QVERIFY(QRegularExpression(QStringLiteral("\\A[0-9a-f]{32}\\z")).match(first).hasMatch());
    // Saved the moment it is made, before anything is sent with it.
    QCOMPARE(NotificationRecorder::count(N::SAVE_PERSISTED_DATA), 1);
    // A second call finds the id on the record: it returns the same one and saves nothing, so the
    // count below stays at 1.
    QCOMPARE(WaitingPictureSender::uploadIdFor(record(0)), first);
    QCOMPARE(NotificationRecorder::count(N::SAVE_PERSISTED_DATA), 1);
    QVERIFY(WaitingPictureSender::uploadIdFor(record(1)) != first);
    QSet<QString> many;
    for (int i = 0; i < 200; ++i)
        many.insert(WaitingPictureSender::newUploadId());
    QCOMPARE(many.size(), 200);

    // A later start reads the saved entries back: same id, and the older entry without one
    // loads as a picture with none.
    record(0)->setWaitingToSend(true);
    const QJsonArray saved = images()->imageEntries();
    QCOMPARE(saved.at(0).toObject().value(QStringLiteral("uploadId")).toString(), first);
    QCOMPARE(saved.at(0).toObject().value(QStringLiteral("waitingToSend")).toBool(), true);
    // An unset mark is left out of the saved entry altogether, not written as false.
    QVERIFY(!saved.at(1).toObject().contains(QStringLiteral("waitingToSend")));
    registerImages(QJsonArray{saved.at(0), entry(QStringLiteral("older"))});
    QCOMPARE(record(0)->uploadId(), first);
    QVERIFY(record(0)->waitingToSend());
    QVERIFY(record(1)->uploadId().isEmpty());
    QVERIFY(!record(1)->waitingToSend());
    QVERIFY(!images()->imageEntries().at(1).toObject().contains(QStringLiteral("uploadId")));
    // An id someone edited into something else is no id: a new one is made.
    registerImages({entry(QStringLiteral("c"), false, QStringLiteral("../../etc/passwd"))});
    QVERIFY(record(0)->uploadId().isEmpty());

    // And the try after the restart carries it.
    registerImages(QJsonArray{saved.at(0)});
    // The entry was saved with its mark set, so it counts as waiting as soon as it is loaded and
    // needs no failed upload first.
    m_sender->checkNow();
    QTRY_COMPARE(m_server->requests().size(), 1);
    QCOMPARE(uploadIdIn(m_server->requests().first().head), first);
}

// "waiting" is both the mark expected after the outcome and whether the timer should be running.
// The kind travels as an int and is cast back in the test.
void TestWaitingPictureSender::failureMarksWaitingOnlyWhenARetryCanHelp_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("waiting");
    QTest::newRow("no connection") << int(Kind::NoConnection) << true;
    QTest::newRow("server error") << int(Kind::ServerError) << true;
    QTest::newRow("refused") << int(Kind::Refused) << false;
    QTest::newRow("unreadable") << int(Kind::Unreadable) << false;
    QTest::newRow("accepted") << int(Kind::Accepted) << false;
}

void TestWaitingPictureSender::failureMarksWaitingOnlyWhenARetryCanHelp()
{
    QFETCH(int, kind);
    QFETCH(bool, waiting);
    // The picture starts with the opposite mark, so each row needs a real change. For "accepted"
    // it starts as waiting and must end as not waiting; otherwise one change signal and one save
    // would prove nothing.
    registerImages({entry(QStringLiteral("a"), !waiting)});
    QSignalSpy changed(images()->imagesModel(), &QAbstractItemModel::dataChanged);
    m_sender->uploadEnded(urlOf(QStringLiteral("a")), UploadOutcome(Kind(kind)));
    QCOMPARE(record(0)->waitingToSend(), waiting);
    // The gallery hears of it, and data.json keeps it.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(NotificationRecorder::count(N::SAVE_PERSISTED_DATA), 1);
    QCOMPARE(m_timer->isActive(), waiting);
    if (waiting)
        QCOMPARE(m_timer->waits, QList<int>{RetryBackoff::FIRST_MS});
}

void TestWaitingPictureSender::waitsDoubleUpToTenMinutesThenTheParkGetsOneCopy()
{
    registerImages({entry(QStringLiteral("a"))});
    m_server->answer("{\"status\":0,\"reason\":\"busy\"}", 503);
    // Marks the picture and starts the first wait without any request, which is why there is one
    // more wait than there are requests below.
    m_sender->uploadEnded(urlOf(QStringLiteral("a")), UploadOutcome(Kind::NoConnection));
    for (int i = 0; i < 7; ++i) {
        QVERIFY(m_timer->fire());
        // The next wait is set only once the try has ended, so firing again before then would find
        // no running timer.
        QTRY_VERIFY(!m_sender->isSending());
    }
    // One wait from the failed upload plus seven from the 503 answers makes eight. Doubling 480000
    // would give 960000, which is held to 600000.
    const QList<int> expected{30000, 60000, 120000, 240000, 480000, 600000, 600000, 600000};
    QCOMPARE(m_timer->waits, expected);
    QCOMPARE(m_server->requests().size(), 7);
    QVERIFY(record(0)->waitingToSend());
    // Failed tries stay silent; the user hears only of the final result.
    QVERIFY(m_platform->toasts.isEmpty());

    m_server->answer("{\"status\":1}");
    QSignalSpy sent(m_sender.get(), &WaitingPictureSender::pictureSent);
    QVERIFY(m_timer->fire());
    QTRY_COMPARE(sent.count(), 1);
    QVERIFY(!record(0)->waitingToSend());
    QCOMPARE(m_platform->toasts, QStringList{QStringLiteral("Your picture has been sent to the park.")});
    QVERIFY(!m_timer->isActive());
    // Every try carried the one id, so the park can keep one copy.
    QSet<QString> ids;
    // A request without an id would add an empty string to the set and make its size 2, so this
    // also proves that none went out bare.
    for (const FakeHttpServer::Request &r : m_server->requests())
        ids.insert(uploadIdIn(r.head));
    QCOMPARE(ids.size(), 1);
    QCOMPARE(*ids.begin(), record(0)->uploadId());
    // Leaves time for a stray ninth request to show itself; seven failures and one success make
    // eight.
    QTest::qWait(100);
    QCOMPARE(m_server->requests().size(), 8);
}

void TestWaitingPictureSender::networkBackTriesAtOnceAndStartsTheWaitsOver()
{
    registerImages({entry(QStringLiteral("a"), true)});
    m_server->silent();
    m_sender->uploadEnded(urlOf(QStringLiteral("a")), UploadOutcome(Kind::NoConnection));
    // A second failure during a running wait neither starts another nor doubles it, so only one
    // wait is recorded.
    m_sender->uploadEnded(urlOf(QStringLiteral("a")), UploadOutcome(Kind::NoConnection));
    QCOMPARE(m_timer->waits.size(), 1);
    m_server->answer("{\"status\":0,\"reason\":\"busy\"}", 503);
    QVERIFY(m_timer->fire());
    QTRY_VERIFY(!m_sender->isSending());
    QCOMPARE(m_timer->waits.last(), 60000);
    // The try starts without the timer being fired. Its failure then asks for 30000 rather than
    // 120000, the next step after 60000, which shows that the count began again.
    m_sender->networkCameBack();
    QTRY_COMPARE(m_server->requests().size(), 2);
    QTRY_VERIFY(!m_sender->isSending());
    QCOMPARE(m_timer->waits.last(), 30000);
}

void TestWaitingPictureSender::oneAtATimeInGalleryOrder()
{
    registerImages({entry(QStringLiteral("a")), entry(QStringLiteral("b"), true), entry(QStringLiteral("c"), true)});
    m_server->silent();
    m_sender->checkNow();
    QTRY_COMPARE(m_server->requests().size(), 1);
    // b's request is left unanswered, so this gives c time to start wrongly beside it.
    QTest::qWait(200);
    QCOMPARE(m_server->requests().size(), 1);
    QVERIFY(m_server->requests().first().head.contains("caption=kommentar%20b&"));
    QCOMPARE(m_sender->sendingUrl(), urlOf(QStringLiteral("b")));
    // After b arrives, c goes at once; a was never waiting.
    m_server->answer("{\"status\":1}");
    // Going to the background drops b's hanging try, and coming back starts it afresh with the new
    // answer. That makes three requests: b cut off, b again, then c.
    m_sender->setActive(false);
    m_sender->setActive(true);
    QTRY_VERIFY(!record(2)->waitingToSend());
    QVERIFY(!record(1)->waitingToSend());
    QCOMPARE(m_server->requests().size(), 3);
    QVERIFY(m_server->requests().at(2).head.contains("caption=kommentar%20c&"));
    QCOMPARE(m_platform->toasts.size(), 2);
}

void TestWaitingPictureSender::deletedPictureIsNotSent()
{
    registerImages({entry(QStringLiteral("a"), true)});
    m_sender->uploadEnded(urlOf(QStringLiteral("a")), UploadOutcome(Kind::NoConnection));
    QVERIFY(images()->removeImage(record(0)));
    // Removing the picture leaves the wait running, so the timer still fires; the try then finds
    // nothing to send.
    QVERIFY(m_timer->fire());
    QTest::qWait(200);
    QCOMPARE(m_server->bytesReceived(), 0);
    QVERIFY(m_platform->toasts.isEmpty());
}

void TestWaitingPictureSender::deletedDuringATryIsDropped()
{
    registerImages({entry(QStringLiteral("a"), true)});
    m_server->silent();
    m_sender->checkNow();
    QTRY_COMPARE(m_server->requests().size(), 1);
    QVERIFY(images()->removeImage(record(0)));
    // Checked without waiting: the try must be dropped within removeImage() itself. The server
    // notices the closed connection only later, hence the QTRY below.
    QVERIFY(!m_sender->isSending());
    QTRY_COMPARE(m_server->openConnections(), 0);
    QVERIFY(m_platform->toasts.isEmpty());
}

void TestWaitingPictureSender::nothingGoesFromTheBackgroundOrUnderTheUploadScreen()
{
    registerImages({entry(QStringLiteral("a"), true)});
    m_server->silent();
    m_sender->checkNow();
    QTRY_COMPARE(m_server->requests().size(), 1);
    // Leaving the foreground drops the try in progress; it is no failure.
    m_sender->setActive(false);
    QVERIFY(!m_sender->isSending());
    QTRY_COMPARE(m_server->openConnections(), 0);
    QVERIFY(record(0)->waitingToSend());
    m_sender->checkNow();
    m_sender->networkCameBack();
    // fire() returns false because no wait is running: a try dropped by leaving the foreground
    // starts none, and neither call above does so in the background.
    QVERIFY(!m_timer->fire());
    QTest::qWait(200);
    QCOMPARE(m_server->requests().size(), 1);
    // Back in front it tries again at once.
    m_sender->setActive(true);
    QTRY_COMPARE(m_server->requests().size(), 2);

    // The upload screen holds it: its own upload is the one that runs.
    m_sender->hold();
    QVERIFY(!m_sender->isSending());
    m_sender->checkNow();
    QTest::qWait(200);
    QCOMPARE(m_server->requests().size(), 2);
    // Its upload fails too: the wait begins once the screen has gone, not beneath it.
    m_sender->uploadEnded(urlOf(QStringLiteral("a")), UploadOutcome(Kind::NoConnection));
    QVERIFY(!m_timer->isActive());
    const int waitsBefore = m_timer->waits.size();
    // Letting go starts one wait rather than an immediate try, unlike setActive(true) above.
    m_sender->release();
    QVERIFY(m_timer->isActive());
    QCOMPARE(m_timer->waits.size(), waitsBefore + 1);
}

void TestWaitingPictureSender::refusedWhileWaitingLosesItsMark()
{
    registerImages({entry(QStringLiteral("a"), true)});
    // Also status 0, but without the 503 that the "busy" answers carry. This one counts as a
    // refusal, so the mark goes and no wait follows.
    m_server->answer("{\"status\":0,\"reason\":\"too-large\"}");
    m_sender->checkNow();
    QTRY_VERIFY(!record(0)->waitingToSend());
    QVERIFY(!m_timer->isActive());
    QCOMPARE(m_platform->toasts, QStringList{QStringLiteral("The park couldn't take one of your waiting pictures.")});
    QCOMPARE(NotificationRecorder::count(N::SAVE_PERSISTED_DATA), 2); // the id, then the mark
}

// Runs the tests with an event loop for the sockets and QTRY waits, but without a GUI application,
// so no display is needed.
QTEST_GUILESS_MAIN(TestWaitingPictureSender)
#include "tst_waitingpicturesender.moc"
