// The park server's upload address under the loads and mistakes of the open network: bounds on
// what a request may hold, connections that stall, more uploads than it takes at once, retries
// of one picture, and several requests on one connection. Against the real binary.
#include "JpegFixture.h"
#include "ParkServerProcess.h"
#include "RawHttpConnection.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
const QByteArray PLAIN_QUERY = "caption=&lng=&lat=&date_taken=&orientation=0";

QByteArray photo(int width = 64, int height = 48)
{
    return JpegFixture::plainJpeg(JpegFixture::photoLike(width, height), 80);
}

// The files the server holds open in its storage directory, the database's aside: the bodies on
// their way in (which have no name in the directory where the file system allows that).
int bodiesOnTheirWay(const ParkServerProcess &server, const QString &dir)
{
    int open = 0;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(server.pid()));
    for (const QFileInfo &fd : fds.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        const QString target = fd.symLinkTarget();
        if (target.startsWith(dir + QLatin1Char('/')) && !target.contains(QLatin1String("pictures.sqlite")))
            ++open;
    }
    return open;
}

QString uploadId(char digit)
{
    return QString(32, QLatin1Char(digit));
}
} // namespace

class TestParkServerUploads : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void refusalsSayWhy_data();
    void refusalsSayWhy();
    void longestCaptionIsKept();
    void stalledBodyIsDroppedWithItsFile_data();
    void stalledBodyIsDroppedWithItsFile();
    void busyPastMaxUploads();
    void sameUploadIdStoredOnce();
    void sameUploadIdAtOnceStoredOnce();
    void severalRequestsOnOneConnection();
    void bodyAfterContinue();

private:
    bool restart(const QStringList &extra, double timeScale = 0);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ParkServerProcess> m_server;
};

void TestParkServerUploads::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_server = std::make_unique<ParkServerProcess>();
    QVERIFY2(m_server->start(m_dir->path()), qPrintable(m_server->error()));
}

void TestParkServerUploads::cleanup()
{
    m_server.reset();
    m_dir.reset();
}

bool TestParkServerUploads::restart(const QStringList &extra, double timeScale)
{
    m_server->stop();
    m_server->setTimeScale(timeScale);
    return m_server->start(m_dir->path(), extra);
}

void TestParkServerUploads::refusalsSayWhy_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("httpStatus");
    QTest::addColumn<QString>("reason");

    const QByteArray body = photo();
    auto upload = [&](const QByteArray &query, const QByteArray &extra = {}) {
        return RawHttpConnection::uploadHead(query, body.size(), extra) + body;
    };
    for (const char *missing : {"caption", "lat", "lng", "date_taken"}) {
        QUrlQuery query(QString::fromLatin1(PLAIN_QUERY));
        query.removeQueryItem(QString::fromLatin1(missing));
        QTest::addRow("no %s", missing) << upload(query.toString().toLatin1()) << 400 << "bad-request";
    }
    QTest::newRow("caption of 2001 characters")
        << upload("caption=" + QByteArray(2001, 'a') + "&lng=&lat=&date_taken=") << 400 << "too-large";
    QTest::newRow("address over 8 KiB")
        << upload(PLAIN_QUERY + "&x=" + QByteArray(8200, 'x')) << 414 << "too-large";
    QTest::newRow("header over 16 KiB")
        << upload(PLAIN_QUERY, "X-Filler: " + QByteArray(17000, 'x') + "\r\n") << 431 << "too-large";
    QTest::newRow("many header lines over 16 KiB")
        << upload(PLAIN_QUERY, QByteArray("X-Line: 0123456789012345678901234567890123456789\r\n").repeated(400)) << 431 << "too-large";
    QTest::newRow("upload id of 31 digits")
        << upload(PLAIN_QUERY + "&upload_id=" + QByteArray(31, 'a')) << 400 << "bad-request";
    QTest::newRow("upload id not hexadecimal")
        << upload(PLAIN_QUERY + "&upload_id=" + QByteArray(32, 'g')) << 400 << "bad-request";
    QTest::newRow("orientation not a number")
        << upload("caption=&lng=&lat=&date_taken=&orientation=six") << 400 << "bad-request";
    QTest::newRow("length not a number")
        << "POST /vildra/api/gateway/photo/addPhotoRaw?" + PLAIN_QUERY + " HTTP/1.1\r\nHost: x\r\nContent-Length: lots\r\n\r\n"
        << 400 << "bad-request";
    // Where the guard and the HTTP server could find different ends of a body.
    QTest::newRow("two lengths")
        << "GET /vildra/map HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\nContent-Length: 60\r\n\r\n" + upload(PLAIN_QUERY).left(60)
        << 400 << "bad-request";
    QTest::newRow("length and chunks")
        << QByteArray("POST /vildra/review/0123456789abcdef0123456789abcdef/approve HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n"
                      "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n") << 400 << "bad-request";
    QTest::newRow("not a JPEG") << RawHttpConnection::uploadHead(PLAIN_QUERY, 11) + "hello, park" << 415 << "not-jpeg";
    QTest::newRow("length over the limit") << RawHttpConnection::uploadHead(PLAIN_QUERY, 30 * 1024 * 1024) << 413 << "too-large";
    // The other pages keep the same bounds.
    QTest::newRow("map page with a header over 16 KiB")
        << "GET /vildra/map HTTP/1.1\r\nHost: x\r\nX-Filler: " + QByteArray(17000, 'x') + "\r\n\r\n" << 431 << "too-large";
    // Only uploads are streamed; the HTTP server would keep any other body whole.
    QTest::newRow("form of a megabyte")
        << "POST /vildra/review/0123456789abcdef0123456789abcdef/approve HTTP/1.1\r\nHost: x\r\nContent-Length: 1048576\r\n\r\n"
           + QByteArray(1048576, 'x') << 413 << "too-large";
    QTest::newRow("map page at an address over 8 KiB")
        << "GET /vildra/map?" + QByteArray(8200, 'x') + " HTTP/1.1\r\nHost: x\r\n\r\n" << 414 << "too-large";
}

void TestParkServerUploads::refusalsSayWhy()
{
    QFETCH(QByteArray, request);
    QFETCH(int, httpStatus);
    QFETCH(QString, reason);
    RawHttpConnection connection;
    QVERIFY(connection.connectTo(m_server->port()));
    connection.send(request);
    const auto reply = connection.read();
    QVERIFY(reply);
    QCOMPARE(reply->status, httpStatus);
    QCOMPARE(reply->json().value(QStringLiteral("status")).toInt(-1), 0);
    QCOMPARE(reply->json().value(QStringLiteral("reason")).toString(), reason);
    QVERIFY(m_server->pictures().isEmpty());
    QVERIFY(ParkServerProcess::files(m_dir->path()).isEmpty());
    QCOMPARE(m_server->upload(photo()).json().value(QStringLiteral("status")).toInt(), 1);
}

void TestParkServerUploads::longestCaptionIsKept()
{
    const QString caption = QString(1999, QLatin1Char('a')) + QStringLiteral("å");
    const auto reply = m_server->upload(photo(), QStringLiteral("caption=%1&lng=&lat=&date_taken=")
                                                     .arg(QString::fromLatin1(QUrl::toPercentEncoding(caption))));
    QCOMPARE(reply.json().value(QStringLiteral("status")).toInt(), 1);
    QCOMPARE(m_server->pictures().first().toObject().value(QStringLiteral("caption")).toString(), caption);
}

void TestParkServerUploads::stalledBodyIsDroppedWithItsFile_data()
{
    QTest::addColumn<int>("trickleMs");
    // Nothing more after half the body: the 15 s without a byte end it.
    QTest::newRow("silent") << 0;
    // A byte now and then, never 15 s apart: the body's deadline ends it.
    QTest::newRow("trickling") << 40;
}

void TestParkServerUploads::stalledBodyIsDroppedWithItsFile()
{
    QFETCH(int, trickleMs);
    // A twentieth of the time: 0.75 s of silence, a deadline of about 3.1 s for this body.
    QVERIFY(restart({}, 0.05));
    const QByteArray picture = photo(800, 600);
    RawHttpConnection connection;
    QVERIFY(connection.connectTo(m_server->port()));
    QVERIFY(connection.send(RawHttpConnection::uploadHead(PLAIN_QUERY, picture.size()) + picture.left(picture.size() / 2)));
    QTRY_COMPARE_WITH_TIMEOUT(bodiesOnTheirWay(*m_server, m_dir->path()), 1, 2000);

    QElapsedTimer clock;
    clock.start();
    int sent = picture.size() / 2;
    while (connection.connected() && clock.elapsed() < 10000) {
        if (trickleMs > 0 && sent < picture.size() - 1)
            connection.send(picture.mid(sent++, 1));
        connection.closedWithin(trickleMs > 0 ? trickleMs : 50);
    }
    QVERIFY2(!connection.connected(), "the stalled connection is closed");
    if (trickleMs > 0)
        QVERIFY2(clock.elapsed() >= 2000, qPrintable(QStringLiteral("at the deadline, not after %1 ms").arg(clock.elapsed())));
    else
        QVERIFY2(clock.elapsed() < 2500, qPrintable(QStringLiteral("at the silence, not after %1 ms").arg(clock.elapsed())));
    QTRY_VERIFY_WITH_TIMEOUT(bodiesOnTheirWay(*m_server, m_dir->path()) == 0, 2000);
    QVERIFY(ParkServerProcess::files(m_dir->path()).isEmpty());
    QVERIFY(m_server->pictures().isEmpty());
    QCOMPARE(m_server->upload(photo()).json().value(QStringLiteral("status")).toInt(), 1);
}

void TestParkServerUploads::busyPastMaxUploads()
{
    QVERIFY(restart({QStringLiteral("--max-uploads"), QStringLiteral("2")}));
    const QByteArray picture = photo(400, 300);
    std::vector<std::unique_ptr<RawHttpConnection>> halfway;
    for (int i = 0; i < 2; ++i) {
        halfway.push_back(std::make_unique<RawHttpConnection>());
        QVERIFY(halfway.back()->connectTo(m_server->port()));
        QVERIFY(halfway.back()->send(RawHttpConnection::uploadHead(PLAIN_QUERY, picture.size()) + picture.left(100)));
    }
    QTRY_COMPARE_WITH_TIMEOUT(bodiesOnTheirWay(*m_server, m_dir->path()), 2, 2000);
    const auto refused = m_server->upload(picture);
    QCOMPARE(refused.httpStatus, 503);
    QCOMPARE(refused.json().value(QStringLiteral("status")).toInt(-1), 0);
    QCOMPARE(refused.json().value(QStringLiteral("reason")).toString(), QStringLiteral("busy"));

    // The two on their way are kept whole, and then there is room again.
    for (auto &connection : halfway) {
        connection->send(picture.mid(100));
        const auto reply = connection->read();
        QVERIFY(reply);
        QCOMPARE(reply->json().value(QStringLiteral("status")).toInt(), 1);
    }
    QCOMPARE(m_server->upload(picture).json().value(QStringLiteral("status")).toInt(), 1);
    QCOMPARE(m_server->pictures().size(), 3);
    QVERIFY(bodiesOnTheirWay(*m_server, m_dir->path()) == 0);
}

void TestParkServerUploads::sameUploadIdStoredOnce()
{
    const QByteArray picture = photo();
    const QString query = QString::fromLatin1(PLAIN_QUERY) + QStringLiteral("&upload_id=") + uploadId('a');
    const auto first = m_server->upload(picture, query);
    QCOMPARE(first.json().value(QStringLiteral("status")).toInt(), 1);
    // The answer was lost with the server; the app tries again once it is back.
    m_server->killHard();
    QVERIFY(m_server->start(m_dir->path()));
    const auto retry = m_server->upload(picture, query);
    QCOMPARE(retry.httpStatus, 200);
    QCOMPARE(retry.body, first.body);
    // Capitals are the same id.
    const auto shouted = m_server->upload(picture, QString::fromLatin1(PLAIN_QUERY) + QStringLiteral("&upload_id=") + uploadId('A'));
    QCOMPARE(shouted.body, first.body);
    QCOMPARE(m_server->pictures().size(), 1);
    QCOMPARE(ParkServerProcess::files(m_dir->path()).size(), 1);
    // Another id, or none, is another picture.
    QVERIFY(m_server->upload(picture, QString::fromLatin1(PLAIN_QUERY) + QStringLiteral("&upload_id=") + uploadId('b')).body != first.body);
    QVERIFY(m_server->upload(picture).body != first.body);
    QCOMPARE(m_server->pictures().size(), 3);
}

void TestParkServerUploads::sameUploadIdAtOnceStoredOnce()
{
    // The app gave up on the first try and sent the picture again while the first still arrives.
    const QByteArray picture = photo(400, 300);
    const QByteArray head = RawHttpConnection::uploadHead(PLAIN_QUERY + "&upload_id=" + uploadId('c').toLatin1(), picture.size());
    RawHttpConnection first, second;
    QVERIFY(first.connectTo(m_server->port()));
    QVERIFY(second.connectTo(m_server->port()));
    QVERIFY(first.send(head + picture.left(picture.size() / 2)));
    QVERIFY(second.send(head + picture.left(picture.size() / 3)));
    QTRY_COMPARE_WITH_TIMEOUT(bodiesOnTheirWay(*m_server, m_dir->path()), 2, 2000);
    QVERIFY(second.send(picture.mid(picture.size() / 3)));
    QVERIFY(first.send(picture.mid(picture.size() / 2)));
    const auto a = first.read();
    const auto b = second.read();
    QVERIFY(a && b);
    QCOMPARE(a->json().value(QStringLiteral("status")).toInt(), 1);
    QCOMPARE(a->body, b->body);
    QCOMPARE(m_server->pictures().size(), 1);
    QCOMPARE(ParkServerProcess::files(m_dir->path()).size(), 1);
}

void TestParkServerUploads::severalRequestsOnOneConnection()
{
    // Uploads and pages in turn on one kept-alive connection, an upload and a page in one piece.
    const QByteArray picture = photo();
    const QByteArray upload = RawHttpConnection::uploadHead(PLAIN_QUERY, picture.size()) + picture;
    const QByteArray page = "GET /vildra/map HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    RawHttpConnection connection;
    QVERIFY(connection.connectTo(m_server->port()));
    const QList<QByteArray> sends = {upload, upload, page, upload, upload + page, page, upload};
    QList<int> statuses;
    for (const QByteArray &bytes : sends) {
        QVERIFY(connection.send(bytes));
        const int answers = bytes.count("HTTP/1.1\r\n");
        for (int i = 0; i < answers; ++i) {
            const auto reply = connection.read();
            QVERIFY2(reply, qPrintable(QStringLiteral("answer %1").arg(statuses.size() + 1)));
            QVERIFY2(reply->status == 200, qPrintable(QString::number(statuses.size()) + QString::fromUtf8(reply->body)));
            statuses.append(reply->json().value(QStringLiteral("status")).toInt(-1));
        }
    }
    // Pages are HTML (no JSON status); every upload was stored.
    QCOMPARE(statuses, (QList<int>{1, 1, -1, 1, 1, -1, -1, 1}));
    QCOMPARE(m_server->pictures().size(), 5);
    QVERIFY(connection.connected());

    // A form posted to another page, its body counted past, and an upload after it.
    const QByteArray form = "POST /vildra/review/0123456789abcdef0123456789abcdef/approve HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                            "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 24\r\n\r\nnote=POST+%2Fvildra+HTTP";
    QVERIFY(connection.send(form));
    const auto notFound = connection.read();
    QVERIFY(notFound);
    // Refused for its Host, which names no port: a reviewer's route answers its own address only.
    QCOMPARE(notFound->status, 421);
    QVERIFY(connection.send(upload));
    const auto after = connection.read();
    QVERIFY(after);
    QCOMPARE(after->json().value(QStringLiteral("status")).toInt(), 1);
    // The bounds hold for later requests too.
    QVERIFY(connection.send("GET /vildra/map HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Filler: " + QByteArray(17000, 'x') + "\r\n\r\n"));
    const auto tooLarge = connection.read();
    QVERIFY(tooLarge);
    QCOMPARE(tooLarge->status, 431);
    QVERIFY(connection.closedWithin(2000));
}

void TestParkServerUploads::bodyAfterContinue()
{
    // Clients such as curl send a large body only once the server asks for it.
    const QByteArray picture = photo();
    RawHttpConnection connection;
    QVERIFY(connection.connectTo(m_server->port()));
    QVERIFY(connection.send(RawHttpConnection::uploadHead(PLAIN_QUERY, picture.size(), "Expect: 100-continue\r\n")));
    const auto go = connection.read();
    QVERIFY(go);
    QCOMPARE(go->status, 100);
    QVERIFY(connection.send(picture));
    const auto stored = connection.read();
    QVERIFY(stored);
    QCOMPARE(stored->json().value(QStringLiteral("status")).toInt(), 1);

    // Refused at once, and never asked for: the body is not waited for.
    RawHttpConnection refused;
    QVERIFY(refused.connectTo(m_server->port()));
    QVERIFY(refused.send(RawHttpConnection::uploadHead(PLAIN_QUERY, 30 * 1024 * 1024, "Expect: 100-continue\r\n")));
    const auto tooLarge = refused.read();
    QVERIFY(tooLarge);
    QCOMPARE(tooLarge->status, 413);
    QCOMPARE(tooLarge->json().value(QStringLiteral("reason")).toString(), QStringLiteral("too-large"));
    QVERIFY(refused.closedWithin(2000));
}

QTEST_GUILESS_MAIN(TestParkServerUploads)
#include "tst_parkserver_uploads.moc"
