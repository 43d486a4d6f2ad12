// UploadManager against the reference park server, and against a fake one for the answers and
// silences the reference server never gives.
#include "FakeHttpServer.h"
#include "ParkServerProcess.h"
#include "lib/util/DataStorage.h"
#include "lib/util/TimeScale.h"
#include "lib/util/UploadManager.h"

#include <QBuffer>
#include <QDir>
#include <QScopeGuard>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {
// The colour gives a test a picture with bytes of its own.
QByteArray jpeg(QColor colour = Qt::darkGreen)
{
    QImage image(40, 30, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return bytes;
}

// Latitude comes before longitude here, while the query sends lng first. The trailing arguments
// default to what a picture without file, date or orientation has.
UploadItem item(const QString &comments, const QString &lat, const QString &lng, const QByteArray &bytes,
                const QString &url = {}, const QString &dateTake = {}, uint orientation = 0)
{
    UploadItem item;
    item.comments = comments;
    item.latitude = lat;
    item.longitude = lng;
    item.url = url;
    item.dateTake = dateTake;
    item.orientation = orientation;
    item.bytes = bytes;
    return item;
}

// Runs the manager until it reports, or `ms` pass; the name of what it reported, or "".
QString runUntilReport(UploadManager &manager, int ms = 20000)
{
    // The callers start the upload first and the spies are made only here. That works because a
    // report comes through the event loop; one emitted inside startUploading() would be missed and
    // end as "nothing reported".
    QSignalSpy done(&manager, &UploadManager::completed);
    QSignalSpy failed(&manager, &UploadManager::failToUpload);
    QElapsedTimer clock;
    clock.start();
    while (done.count() + failed.count() == 0 && clock.elapsed() < ms)
        QTest::qWait(10);
    // Goes on listening a little after the first report, so that a second one is caught and turns
    // the result into "reported 2 times".
    QTest::qWait(50);
    if (done.count() + failed.count() == 0)
        return QStringLiteral("nothing reported");
    if (done.count() + failed.count() != 1)
        return QStringLiteral("reported %1 times").arg(done.count() + failed.count());
    return done.count() ? QStringLiteral("completed") : QStringLiteral("failToUpload");
}
} // namespace

// Each test makes its own UploadManager, but the park server and its stored pictures are shared.
// Tests against it therefore compare the number of pictures before and after, never with a fixed
// number.
class TestUploadManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void queryEncoding_data();
    void queryEncoding();
    void arrivesWholeAtTheServer_data();
    void arrivesWholeAtTheServer();
    void requestAsSent();
    void readsTheFileWhenNoBytes();
    void missingFileFails();
    void hostileFileIsNotSent_data();
    void hostileFileIsNotSent();
    void sendsInOrderAndStopsAtFirstFailure();
    void serverAnswer_data();
    void serverAnswer();
    void outcomeOfAnAnswer_data();
    void outcomeOfAnAnswer();
    void progressFollowsTheBytesSent();
    void misbehavingAnswerEnds_data();
    void misbehavingAnswerEnds();
    void resetIsAFailureNotASecondPost();
    void silentServerTimesOut();
    void stopWhileUploadingSendsNoMoreAndReportsNothing();
    void refusedByReferenceServer_data();
    void refusedByReferenceServer();
    void retryWithTheSameIdIsStoredOnce();

private:
    // Declared before the server that works in it. Members are destroyed in reverse order, so the
    // server goes first and its directory after it.
    QTemporaryDir m_storage;
    ParkServerProcess m_park;
};

void TestUploadManager::initTestCase()
{
    QVERIFY2(m_park.start(m_storage.path()), qPrintable(m_park.error()));
}

void TestUploadManager::cleanup()
{
    // Both settings are static and would carry over to the next test. Putting them back here also
    // covers a test that returned early on a failed check.
    UploadManager::setIdleTimeoutForTests(0);
    TimeScale::setFactor(1);
}

// The expected texts are exact, order of the keys included: caption, lng, lat, date_taken,
// orientation and then the id if there is one.
void TestUploadManager::queryEncoding_data()
{
    QTest::addColumn<UploadItem>("item");
    QTest::addColumn<QByteArray>("query");
    // Letters outside ASCII go as their UTF-8 bytes, each escaped: å becomes %C3%A5. The & and #
    // of the caption become %26 and %23, as they would otherwise end the value or the whole query.
    QTest::newRow("spaces, & # and Swedish letters")
        << item(QStringLiteral("Fika vid å & #1 ö"), QStringLiteral("59.5"), QStringLiteral("-15.25"), {}, {},
                QStringLiteral("2001:05:01 09:05:03"), 6)
        << QByteArray("caption=Fika%20vid%20%C3%A5%20%26%20%231%20%C3%B6&lng=-15.25&lat=59.5"
                      "&date_taken=2001%3A05%3A01%2009%3A05%3A03&orientation=6");
    // An empty value keeps its key, and an unset orientation is sent as 0.
    QTest::newRow("empty values stay") << item({}, {}, {}, {})
                                       << QByteArray("caption=&lng=&lat=&date_taken=&orientation=0");
    UploadItem withId = item(QStringLiteral("x"), {}, {}, {});
    withId.uploadId = QStringLiteral("0123456789abcdef0123456789abcdef");
    QTest::newRow("upload id last") << withId
                                    << QByteArray("caption=x&lng=&lat=&date_taken=&orientation=0&upload_id=0123456789abcdef0123456789abcdef");
    // Anything else in the record is not an id the park would take: it is left out, not mangled.
    for (const char *bad : {"0123456789abcdef0123456789abcde", "0123456789abcdef0123456789abcdef0", "0123456789abcdef0123456789abcdeg",
                            "0123456789abcdef&123456789abcdef", "0123456789abcdef0123456789abcde\n"}) {
        // The five are 31 digits, 33 digits, and three of the right length in which one character
        // is a g, an & or a newline. So neither the length nor the characters alone are enough.
        withId.uploadId = QString::fromLatin1(bad);
        // The newline is spelled out in the row's name to keep the test log on one line.
        QTest::newRow(qPrintable(QStringLiteral("not an id: ") + QString::fromLatin1(bad).replace(QLatin1Char('\n'), QStringLiteral("\\n"))))
            << withId << QByteArray("caption=x&lng=&lat=&date_taken=&orientation=0");
    }
    // Hyphen, dot, underscore and tilde pass unescaped. A plus must become %2B, because many
    // servers read a bare one as a space; the time zone in the date, GMT+0200, depends on this.
    QTest::newRow("marks that stay, marks that go")
        << item(QStringLiteral("a-b.c_d~e+f=g/h?i%j'k"), {}, {}, {}, {}, QStringLiteral("Tue May 1 09:05:03 GMT+0200 2001"))
        << QByteArray("caption=a-b.c_d~e%2Bf%3Dg%2Fh%3Fi%25j%27k&lng=&lat="
                      "&date_taken=Tue%20May%201%2009%3A05%3A03%20GMT%2B0200%202001&orientation=0");
}

void TestUploadManager::queryEncoding()
{
    QFETCH(UploadItem, item);
    QFETCH(QByteArray, query);
    QCOMPARE(UploadManager::query(item), query);
}

void TestUploadManager::arrivesWholeAtTheServer_data()
{
    QTest::addColumn<QString>("comments");
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("lng");
    // The position is text all the way, so 59.123456 must come back digit for digit and not
    // rounded through a number.
    QTest::newRow("comment of spaces, & # and Swedish letters")
        << QStringLiteral("Älgen & jag #1 vid Tranmyren, åäö ÅÄÖ") << QStringLiteral("59.123456") << QStringLiteral("15.5");
    QTest::newRow("no position") << QStringLiteral("utan plats") << QString() << QString();
}

// The round trip: what the app sends is read back through the server's own list of pictures, so
// escaping here and unescaping there are tested together.
void TestUploadManager::arrivesWholeAtTheServer()
{
    QFETCH(QString, comments);
    QFETCH(QString, lat);
    QFETCH(QString, lng);
    const int before = m_park.pictures().size();
    const QByteArray picture = jpeg();
    UploadManager manager(m_park.uploadUrl({}));
    manager.startUploading({item(comments, lat, lng, picture, {}, QStringLiteral("2001:05:01 09:05:03"), 3)});
    QCOMPARE(runUntilReport(manager), QStringLiteral("completed"));

    const QJsonArray stored = m_park.pictures();
    QCOMPARE(stored.size(), before + 1);
    QJsonObject row;
    // The list also holds pictures of other tests, so the row is picked by its caption. If none
    // matches, row stays empty and the next check fails on the caption.
    for (const QJsonValue &v : stored)
        if (v.toObject().value(QStringLiteral("caption")).toString() == comments)
            row = v.toObject();
    QCOMPARE(row.value(QStringLiteral("caption")).toString(), comments);
    QCOMPARE(row.value(QStringLiteral("lat")).toString(), lat);
    QCOMPARE(row.value(QStringLiteral("lng")).toString(), lng);
    QCOMPARE(row.value(QStringLiteral("date_taken")).toString(), QStringLiteral("2001:05:01 09:05:03"));
    QCOMPARE(row.value(QStringLiteral("orientation")).toInt(), 3);
    // Fetches the stored picture as a reviewer would and compares it byte for byte: it must be
    // neither recompressed nor cut.
    const auto file = m_park.sendAsReviewer("GET", QStringLiteral("/vildra/pictures/") + row.value(QStringLiteral("id")).toString());
    QCOMPARE(file.body, picture);
}

void TestUploadManager::requestAsSent()
{
    FakeHttpServer server;
    const QByteArray picture = jpeg();
    UploadManager manager(server.url());
    UploadItem picked = item(QStringLiteral("a b&c"), {}, QStringLiteral("15"), picture);
    picked.uploadId = QStringLiteral("9f86d081884c7d659a2feaa0c55ad015");
    manager.startUploading({picked});
    QCOMPARE(runUntilReport(manager), QStringLiteral("completed"));
    QCOMPARE(server.requests().size(), 1);
    const FakeHttpServer::Request &sent = server.requests().first();
    // The check runs to the end of the request line, so anything added after the upload id would
    // fail it. The caption "a b&c" shows up as a%20b%26c, and the missing latitude as an empty
    // value.
    QVERIFY2(sent.head.startsWith("POST /vildra/api/gateway/photo/addPhotoRaw?caption=a%20b%26c&lng=15&lat=&date_taken=&orientation=0"
                                  "&upload_id=9f86d081884c7d659a2feaa0c55ad015 HTTP/1.1\r\n"),
             sent.head.constData());
    // Header names are case-insensitive in HTTP, hence the lower case. The line break in front
    // makes sure that a header starts there.
    QVERIFY(sent.head.toLower().contains("\r\ncontent-type: application/octet-stream"));
    QCOMPARE(sent.body, picture);
}

void TestUploadManager::readsTheFileWhenNoBytes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("1700000000000.jpg"));
    const QByteArray picture = jpeg(Qt::magenta);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(picture);
    // The file must be closed, and so written out, before the manager reads it.
    file.close();

    FakeHttpServer server;
    UploadManager manager(server.url());
    // A picture of an earlier run: a file URL and no bytes.
    manager.startUploading({item(QStringLiteral("från förr"), {}, {}, {}, QUrl::fromLocalFile(path).toString())});
    QCOMPARE(runUntilReport(manager), QStringLiteral("completed"));
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(server.requests().first().body, picture);
}

void TestUploadManager::missingFileFails()
{
    QTemporaryDir dir;
    FakeHttpServer server;
    UploadManager manager(server.url());
    // The directory exists and only the file is missing, as when a picture has been deleted since
    // it was taken.
    manager.startUploading({item({}, {}, {}, {}, QUrl::fromLocalFile(dir.filePath(QStringLiteral("gone.jpg"))).toString())});
    QCOMPARE(runUntilReport(manager), QStringLiteral("failToUpload"));
    // A kind of its own, so that a picture that cannot be read is told apart from a bad connection
    // or a refusal. No request may go out for it, not even one with an empty body.
    QCOMPARE(int(manager.outcome().kind()), int(UploadOutcome::Kind::Unreadable));
    QCOMPARE(server.requests().size(), 0);
}

void TestUploadManager::hostileFileIsNotSent_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a pipe") << "fifo";
    QTest::newRow("a link out of the storage") << "linkOut";
}

// The path comes from a saved record, so what lies there may not be the plain picture file it once
// was. Both kinds must end as a failure with nothing sent.
void TestUploadManager::hostileFileIsNotSent()
{
    QFETCH(QString, kind);
    QTemporaryDir root, outside;
    // Sets up a storage area inside the temporary root, so that "in the storage" and "out of it"
    // mean something in this test.
    DataStorage::configure(QStringLiteral("Android 13"), QStringLiteral("AND 13"), root.path());
    DataStorage::init();
    // DataStorage keeps its setup for the whole process. The guard undoes it even when a failed
    // check returns from the middle of the test.
    const auto reset = qScopeGuard([] { DataStorage::reset(); });
    const QString path = QDir(DataStorage::filePrivate()).filePath(QStringLiteral("record.jpg"));
    if (kind == QLatin1String("fifo")) {
        // Nobody ever opens the writing end, so an ordinary blocking open for reading would wait
        // forever.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        // A second temporary directory, outside the configured root. The link's own path lies
        // inside the storage; only its target does not, so looking at the path alone would not
        // reveal it.
        const QString secret = outside.filePath(QStringLiteral("secret.txt"));
        QFile f(secret);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not the visitor's picture");
        f.close();
        QVERIFY(QFile::link(secret, path));
    }
    FakeHttpServer server;
    UploadManager manager(server.url());
    manager.startUploading({item({}, {}, {}, {}, QUrl::fromLocalFile(path).toString())});
    // A pipe must not hold the read: the failure comes at once, not never.
    QCOMPARE(runUntilReport(manager), QStringLiteral("failToUpload"));
    QCOMPARE(server.requests().size(), 0);
}

void TestUploadManager::sendsInOrderAndStopsAtFirstFailure()
{
    // Shared by both blocks, so its request count goes on from the first to the second.
    FakeHttpServer server;
    {
        UploadManager manager(server.url());
        // Two pictures but one report: runUntilReport() would answer differently if each picture
        // were reported by itself.
        manager.startUploading({item(QStringLiteral("one"), {}, {}, jpeg()), item(QStringLiteral("two"), {}, {}, jpeg())});
        QCOMPARE(runUntilReport(manager), QStringLiteral("completed"));
        QCOMPARE(server.requests().size(), 2);
        // The & after the value makes sure that the whole caption is matched.
        QVERIFY(server.requests().at(0).head.contains("caption=one&"));
        QVERIFY(server.requests().at(1).head.contains("caption=two&"));
    }
    {
        UploadManager manager(server.url());
        manager.startUploading({item(QStringLiteral("three"), {}, {}, {}, QStringLiteral("/nonexistent/x.jpg")),
                                item(QStringLiteral("four"), {}, {}, jpeg())});
        QCOMPARE(runUntilReport(manager), QStringLiteral("failToUpload"));
        // Still the two requests of the first block: "three" cannot be read, and "four" is never
        // tried although its bytes are at hand.
        QCOMPARE(server.requests().size(), 2);
    }
}

void TestUploadManager::serverAnswer_data()
{
    // Each answer as it comes over the wire; the classification itself is outcomeOfAnAnswer's.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("report");
    const QString ok = QStringLiteral("completed");
    const QString failed = QStringLiteral("failToUpload");
    QTest::newRow("status 0") << QByteArray("{\"status\":0}") << 200 << failed;
    QTest::newRow("status \"0\"") << QByteArray("{\"status\":\"0\"}") << 200 << failed;
    // The empty text counts as a refusal, just as 0, "0", false and 0.0 do. Other values of
    // status, such as "ok", are taken as accepted.
    QTest::newRow("status \"\"") << QByteArray("{\"status\":\"\"}") << 200 << failed;
    QTest::newRow("status false") << QByteArray("{\"status\":false}") << 200 << failed;
    QTest::newRow("status 0.0") << QByteArray("{\"status\":0.0}") << 200 << failed;
    QTest::newRow("status 1") << QByteArray("{\"status\":1}") << 200 << ok;
    QTest::newRow("status \"ok\"") << QByteArray("{\"status\":\"ok\"}") << 200 << ok;
    QTest::newRow("status true") << QByteArray("{\"status\":true}") << 200 << ok;
    // A JSON object that says nothing of a status counts as accepted, so a refusal has to be
    // spelled out by the server.
    QTest::newRow("no status") << QByteArray("{\"id\":\"x\"}") << 200 << ok;
    QTest::newRow("not JSON") << QByteArray("<html><body>Welcome to the hotel wifi</body></html>") << 200 << failed;
    QTest::newRow("empty page") << QByteArray() << 200 << failed;
    QTest::newRow("JSON array") << QByteArray("[1]") << 200 << failed;
    // The HTTP code outweighs the body: a 500 fails although its status is 1.
    QTest::newRow("server error") << QByteArray("{\"status\":1}") << 500 << failed;
    QTest::newRow("not found") << QByteArray("{}") << 404 << failed;
    QTest::newRow("too large") << QByteArray("{\"status\":0,\"reason\":\"too-large\"}") << 200 << failed;
    QTest::newRow("busy") << QByteArray("{\"status\":0,\"reason\":\"busy\"}") << 503 << failed;
}

void TestUploadManager::serverAnswer()
{
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    QFETCH(QString, report);
    FakeHttpServer server;
    server.answer(body, code);
    UploadManager manager(server.url());
    // The picture itself is always fine here; only the answer decides between the two reports.
    manager.startUploading({item(QStringLiteral("svar"), {}, {}, jpeg())});
    QCOMPARE(runUntilReport(manager), report);
}

void TestUploadManager::outcomeOfAnAnswer_data()
{
    using K = UploadOutcome::Kind;
    using E = QNetworkReply::NetworkError;
    // The two enums travel as ints, which test columns can hold without registering a type.
    // outcomeOfAnAnswer() turns the error back and compares the kind as an int.
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reason");
    const auto row = [](const char *name, E error, int code, const QByteArray &body, K kind, const QString &reason = {}) {
        QTest::newRow(name) << int(error) << code << body << int(kind) << reason;
    };
    const E ok = QNetworkReply::NoError;
    row("accepted", ok, 200, "{\"status\":1,\"id\":\"a\"}", K::Accepted);
    row("accepted without status", ok, 201, "{\"id\":\"a\"}", K::Accepted);
    row("too large", ok, 200, "{\"status\":0,\"reason\":\"too-large\"}", K::Refused, "too-large");
    row("not a JPEG", ok, 200, "{\"status\":0,\"reason\":\"not-jpeg\"}", K::Refused, "not-jpeg");
    row("refused, no reason", ok, 200, "{\"status\":0}", K::Refused);
    row("refused as a text", ok, 200, "{\"status\":\"0\",\"reason\":\"not-jpeg\"}", K::Refused, "not-jpeg");
    // Qt reports a 400 as an error, but the kind follows the answer: the server has looked at the
    // request and turned it down.
    row("bad request", E::ProtocolInvalidOperationError, 400, "{\"status\":0,\"reason\":\"bad-request\"}", K::Refused, "bad-request");
    // Has the same form as a refusal, but the reason and the 503 speak of the server's state and
    // not of the picture, so it is a ServerError.
    row("busy", E::ServiceUnavailableError, 503, "{\"status\":0,\"reason\":\"busy\"}", K::ServerError, "busy");
    row("busy, bare 503", E::ServiceUnavailableError, 503, "", K::ServerError);
    row("server error in the body", E::InternalServerError, 500, "{\"status\":0,\"reason\":\"server-error\"}", K::ServerError, "server-error");
    // Here the reason alone decides: with a 200 and status 0 it would be a refusal, were it not
    // for "server-error".
    row("server error on a 200", ok, 200, "{\"status\":0,\"reason\":\"server-error\"}", K::ServerError, "server-error");
    row("bare 500", E::InternalServerError, 500, "<html>oops</html>", K::ServerError);
    // There is no JSON to take a reason from, so the code 413 itself supplies "too-large", and the
    // visitor can get the same message as from the park's own server.
    row("413 from a proxy", E::UnknownContentError, 413, "<html>too big</html>", K::Refused, "too-large");
    // The same {} on a 200 would count as accepted, as it has no status to refuse with.
    row("not found", E::ContentNotFoundError, 404, "{}", K::ServerError);
    row("a 500 that says status 1 is still an error", E::InternalServerError, 500, "{\"status\":1}", K::ServerError);
    row("portal page", ok, 200, "<html><body>Welcome to the hotel wifi</body></html>", K::NoConnection);
    row("empty page", ok, 200, "", K::NoConnection);
    row("JSON but no object", ok, 200, "[1]", K::NoConnection);
    // A redirect is not followed to some other page and called a success; it counts as not having
    // reached the park at all.
    row("redirect to a portal", ok, 302, "", K::NoConnection);
    // Code 0 in this and the following rows stands for no HTTP answer. With nothing from the
    // server to judge, each of these errors ends as NoConnection.
    row("refused", E::ConnectionRefusedError, 0, "", K::NoConnection);
    row("reset while waiting", E::RemoteHostClosedError, 0, "", K::NoConnection);
    row("resend refused", E::ContentReSendError, 0, "", K::NoConnection);
    // An aborted reply carries this error, so a time limit that cuts the request off ends here
    // too.
    row("time limit", E::OperationCanceledError, 0, "", K::NoConnection);
    row("host not found", E::HostNotFoundError, 0, "", K::NoConnection);
}

void TestUploadManager::outcomeOfAnAnswer()
{
    QFETCH(int, error);
    QFETCH(int, code);
    QFETCH(QByteArray, body);
    QFETCH(int, kind);
    QFETCH(QString, reason);
    // Called directly, with neither server nor network, which is why combinations that are hard to
    // bring about over a wire can be listed as rows.
    const UploadOutcome outcome = UploadOutcome::classify(QNetworkReply::NetworkError(error), code, body);
    QCOMPARE(int(outcome.kind()), kind);
    QCOMPARE(outcome.reason(), reason);
}

void TestUploadManager::progressFollowsTheBytesSent()
{
    FakeHttpServer server;
    UploadManager manager(server.url());
    QList<qint64> sent;
    qint64 total = 0;
    // Connected before the start, so that no early step is lost.
    connect(&manager, &UploadManager::progress, this, [&](qint64 bytes, qint64 all) {
        sent.append(bytes);
        total = all;
    });
    // Large enough for the sending to be worth following; the fake server does not care that it is
    // no JPEG.
    const QByteArray big(3 * 1024 * 1024, 'j');
    manager.startUploading({item(QStringLiteral("stor"), {}, {}, big)});
    QCOMPARE(runUntilReport(manager), QStringLiteral("completed"));
    // The total is the 3145728 bytes of the picture alone, without the request's headers.
    QCOMPARE(total, qint64(big.size()));
    QVERIFY(!sent.isEmpty());
    QCOMPARE(sent.last(), total);
    // Repeated values are allowed, a step back is not.
    QVERIFY(std::is_sorted(sent.begin(), sent.end()));
    QCOMPARE(server.requests().first().body.size(), big.size());
}

void TestUploadManager::misbehavingAnswerEnds_data()
{
    using M = FakeHttpServer::Misbehaviour;
    QTest::addColumn<int>("how");
    QTest::addColumn<double>("timeScale");
    QTest::addColumn<int>("atLeastMs");
    // The answer limit scaled to 600 ms; a byte every 50 ms keeps the idle time-out from firing.
    QTest::newRow("trickle past the answer limit") << int(M::Trickle) << 0.01 << 550;
    // The answer limit is a minute here: the cap has to end these.
    QTest::newRow("endless body") << int(M::EndlessBody) << 1.0 << 0;
    // At this scale the one minute answer limit is 3 s, well within the 10 s that the test allows.
    QTest::newRow("endless headers") << int(M::EndlessHeaders) << 0.05 << 0;
}

// Three answers that never finish. Since data keeps coming, a time-out on silence alone would
// never end them.
void TestUploadManager::misbehavingAnswerEnds()
{
    QFETCH(int, how);
    QFETCH(double, timeScale);
    QFETCH(int, atLeastMs);
    // Set before the manager exists, so the scaled limit holds from the start of the upload.
    TimeScale::setFactor(timeScale);
    FakeHttpServer server;
    server.misbehave(FakeHttpServer::Misbehaviour(how), 50);
    UploadManager manager(server.url());
    QElapsedTimer clock;
    clock.start();
    manager.startUploading({item(QStringLiteral("svar"), {}, {}, jpeg())});
    // Waits longer than the 10 s checked below, so a slow ending fails with its measured time and
    // not just with "nothing reported".
    QCOMPARE(runUntilReport(manager, 15000), QStringLiteral("failToUpload"));
    // Ending the trickle sooner than this would mean that something other than the answer limit
    // had stopped it. The other two rows have 0 and may end as early as they like.
    QVERIFY2(clock.elapsed() >= atLeastMs, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(int(manager.outcome().kind()), int(UploadOutcome::Kind::NoConnection));
    // Not a download: what was taken in stays near the cap (the rest is the sockets' buffers).
    QVERIFY2(server.bytesSent() < 16 * 1024 * 1024, qPrintable(QString::number(server.bytesSent())));
    // Giving up on an answer must not lead to a second try, as the picture has already reached the
    // server.
    QCOMPARE(server.requests().size(), 1);
}

void TestUploadManager::resetIsAFailureNotASecondPost()
{
    FakeHttpServer server;
    server.misbehave(FakeHttpServer::Misbehaviour::Reset);
    UploadManager manager(server.url());
    manager.startUploading({item(QStringLiteral("en gång"), {}, {}, jpeg())});
    QCOMPARE(runUntilReport(manager), QStringLiteral("failToUpload"));
    // A resend by the network layer might come after the failure is reported, so the server is
    // given half a second more before its requests are counted.
    QTest::qWait(500);
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(int(manager.outcome().kind()), int(UploadOutcome::Kind::NoConnection));
}

void TestUploadManager::silentServerTimesOut()
{
    FakeHttpServer server;
    server.silent();
    // Set before the upload starts, to make the silence end in 400 ms.
    UploadManager::setIdleTimeoutForTests(400);
    UploadManager manager(server.url());
    QElapsedTimer clock;
    clock.start();
    manager.startUploading({item(QStringLiteral("tyst"), {}, {}, jpeg())});
    QCOMPARE(runUntilReport(manager, 10000), QStringLiteral("failToUpload"));
    // The request did arrive in full, so it was the missing answer that failed the upload and not
    // the sending.
    QCOMPARE(server.requests().size(), 1);
    // Slightly under the 400 ms, to leave room for timers that are not exact.
    QVERIFY(clock.elapsed() >= 350);
}

void TestUploadManager::stopWhileUploadingSendsNoMoreAndReportsNothing()
{
    FakeHttpServer server;
    server.silent();
    UploadManager manager(server.url());
    // Made before the start and kept through both halves, so a report at any moment of the test is
    // counted. runUntilReport() would not do here, as it is silence that has to be proved.
    QSignalSpy done(&manager, &UploadManager::completed);
    QSignalSpy failed(&manager, &UploadManager::failToUpload);
    // The second picture is there to be sent wrongly: a stop that only cut the first request would
    // let it follow.
    manager.startUploading({item(QStringLiteral("ett"), {}, {}, jpeg()), item(QStringLiteral("två"), {}, {}, jpeg())});
    QTRY_COMPARE(server.requests().size(), 1);
    manager.stopUploading();
    // The connection is dropped, and nothing more comes or is reported.
    QTRY_COMPARE(server.openConnections(), 0);
    const qint64 received = server.bytesReceived();
    // From now on the server would answer, so a request that still came would be completed and
    // show up in the spies.
    server.answer("{\"status\":1}");
    QTest::qWait(500);
    QCOMPARE(server.bytesReceived(), received);
    QCOMPARE(done.count() + failed.count(), 0);

    // A file read in progress is dropped the same way.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.jpg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(jpeg());
    file.close();
    manager.startUploading({item({}, {}, {}, {}, path)});
    // Stopped with no turn of the event loop in between, so a result of the read can only be
    // delivered after the stop and has to be discarded.
    manager.stopUploading();
    QTest::qWait(300);
    // Still the single request from the first half.
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(done.count() + failed.count(), 0);
}

void TestUploadManager::refusedByReferenceServer_data()
{
    QTest::addColumn<UploadItem>("picked");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a JPEG") << item(QStringLiteral("inte en bild"), {}, {}, QByteArray("GIF89a not a jpeg"))
                                << QStringLiteral("not-jpeg");
    // The park gives an overlong caption the same reason as an overlarge picture; 2001 characters
    // are enough to get it.
    QTest::newRow("caption too long") << item(QString(2001, QLatin1Char('x')), {}, {}, jpeg()) << QStringLiteral("too-large");
}

// The reasons are written out here, not taken from the shared names: the visitor's messages and
// servers already out in parks depend on these very texts.
void TestUploadManager::refusedByReferenceServer()
{
    QFETCH(UploadItem, picked);
    QFETCH(QString, reason);
    const int before = m_park.pictures().size();
    UploadManager manager(m_park.uploadUrl({}));
    manager.startUploading({picked});
    QCOMPARE(runUntilReport(manager), QStringLiteral("failToUpload"));
    QCOMPARE(int(manager.outcome().kind()), int(UploadOutcome::Kind::Refused));
    // The reason must pass through unchanged, because the upload screen chooses its message by it.
    QCOMPARE(manager.outcome().reason(), reason);
    QCOMPARE(m_park.pictures().size(), before);
}

// The case of an answer lost on the way back: the app believes that the upload failed and sends
// the same picture with the same id again.
void TestUploadManager::retryWithTheSameIdIsStoredOnce()
{
    const int before = m_park.pictures().size();
    UploadItem picked = item(QStringLiteral("två gånger"), {}, {}, jpeg(Qt::cyan));
    picked.uploadId = QStringLiteral("00112233445566778899aabbccddeeff");
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A new manager each time, so nothing is remembered between the tries and the id is the
        // only link.
        UploadManager manager(m_park.uploadUrl({}));
        manager.startUploading({picked});
        // The repeat is also answered as a success, so the visitor does not see a failure for a
        // picture that is already stored.
        QCOMPARE(runUntilReport(manager), QStringLiteral("completed"));
    }
    // The server read the app's id: the second try found the first one's picture.
    QCOMPARE(m_park.pictures().size(), before + 1);
}

// No window is needed here, and QImage reads and writes pictures without a GUI application.
QTEST_GUILESS_MAIN(TestUploadManager)
#include "tst_uploadmanager.moc"
