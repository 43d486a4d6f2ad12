// UploadManager against the reference park server, and against a fake one for the answers and
// silences the reference server never gives.
#include "FakeHttpServer.h"
#include "ParkServerProcess.h"
#include "lib/util/DataStorage.h"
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
QByteArray jpeg(QColor colour = Qt::darkGreen)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return bytes;
}

QVariantMap item(const QString &comments, const QString &lat, const QString &lng, const QVariant &bytes,
                 const QString &url = {}, const QString &dateTake = {}, uint orientation = 0)
{
    return {{QStringLiteral("comments"), comments}, {QStringLiteral("latitude"), lat},
            {QStringLiteral("longitude"), lng},     {QStringLiteral("name"), QStringLiteral("1.jpg")},
            {QStringLiteral("url"), url},           {QStringLiteral("dateTake"), dateTake},
            {QStringLiteral("orientation"), orientation}, {QStringLiteral("mediaPromise"), bytes}};
}

// Runs the manager until it reports, or `ms` pass; the name of what it reported, or "".
QString runUntilReport(UploadManager &manager, int ms = 20000)
{
    QSignalSpy done(&manager, &UploadManager::completed);
    QSignalSpy failed(&manager, &UploadManager::failToUpload);
    QElapsedTimer clock;
    clock.start();
    while (done.count() + failed.count() == 0 && clock.elapsed() < ms)
        QTest::qWait(10);
    QTest::qWait(50);
    if (done.count() + failed.count() == 0)
        return QStringLiteral("nothing reported");
    if (done.count() + failed.count() != 1)
        return QStringLiteral("reported %1 times").arg(done.count() + failed.count());
    return done.count() ? QStringLiteral("completed") : QStringLiteral("failToUpload");
}
} // namespace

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
    void silentServerTimesOut();
    void stopWhileUploadingSendsNoMoreAndReportsNothing();
    void refusedByReferenceServer();

private:
    QTemporaryDir m_storage;
    ParkServerProcess m_park;
};

void TestUploadManager::initTestCase()
{
    QVERIFY2(m_park.start(m_storage.path()), qPrintable(m_park.error()));
}

void TestUploadManager::cleanup()
{
    UploadManager::setIdleTimeoutForTests(0);
}

void TestUploadManager::queryEncoding_data()
{
    QTest::addColumn<QVariantMap>("item");
    QTest::addColumn<QByteArray>("query");
    QTest::newRow("spaces, & # and Swedish letters")
        << item(QStringLiteral("Fika vid å & #1 ö"), QStringLiteral("59.5"), QStringLiteral("-15.25"), {}, {},
                QStringLiteral("2001:05:01 09:05:03"), 6)
        << QByteArray("caption=Fika%20vid%20%C3%A5%20%26%20%231%20%C3%B6&lng=-15.25&lat=59.5"
                      "&date_taken=2001%3A05%3A01%2009%3A05%3A03&orientation=6");
    QTest::newRow("empty values stay") << item({}, {}, {}, {})
                                       << QByteArray("caption=&lng=&lat=&date_taken=&orientation=0");
    QTest::newRow("marks that stay, marks that go")
        << item(QStringLiteral("a-b.c_d~e+f=g/h?i%j'k"), {}, {}, {}, {}, QStringLiteral("Tue May 1 09:05:03 GMT+0200 2001"))
        << QByteArray("caption=a-b.c_d~e%2Bf%3Dg%2Fh%3Fi%25j%27k&lng=&lat="
                      "&date_taken=Tue%20May%201%2009%3A05%3A03%20GMT%2B0200%202001&orientation=0");
}

void TestUploadManager::queryEncoding()
{
    QFETCH(QVariantMap, item);
    QFETCH(QByteArray, query);
    QCOMPARE(UploadManager::query(item), query);
}

void TestUploadManager::arrivesWholeAtTheServer_data()
{
    QTest::addColumn<QString>("comments");
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("lng");
    QTest::newRow("comment of spaces, & # and Swedish letters")
        << QStringLiteral("Älgen & jag #1 vid Tranmyren, åäö ÅÄÖ") << QStringLiteral("59.123456") << QStringLiteral("15.5");
    QTest::newRow("no position") << QStringLiteral("utan plats") << QString() << QString();
}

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
    for (const QJsonValue &v : stored)
        if (v.toObject().value(QStringLiteral("caption")).toString() == comments)
            row = v.toObject();
    QCOMPARE(row.value(QStringLiteral("caption")).toString(), comments);
    QCOMPARE(row.value(QStringLiteral("lat")).toString(), lat);
    QCOMPARE(row.value(QStringLiteral("lng")).toString(), lng);
    QCOMPARE(row.value(QStringLiteral("date_taken")).toString(), QStringLiteral("2001:05:01 09:05:03"));
    QCOMPARE(row.value(QStringLiteral("orientation")).toInt(), 3);
    const auto file = m_park.sendAsReviewer("GET", QStringLiteral("/vildra/pictures/") + row.value(QStringLiteral("id")).toString());
    QCOMPARE(file.body, picture);
}

void TestUploadManager::requestAsSent()
{
    FakeHttpServer server;
    const QByteArray picture = jpeg();
    UploadManager manager(server.url());
    manager.startUploading({item(QStringLiteral("a b&c"), {}, QStringLiteral("15"), picture)});
    QCOMPARE(runUntilReport(manager), QStringLiteral("completed"));
    QCOMPARE(server.requests().size(), 1);
    const FakeHttpServer::Request &sent = server.requests().first();
    QVERIFY2(sent.head.startsWith("POST /vildra/api/gateway/photo/addPhotoRaw?caption=a%20b%26c&lng=15&lat=&date_taken=&orientation=0 HTTP/1.1\r\n"),
             sent.head.constData());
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
    file.close();

    FakeHttpServer server;
    UploadManager manager(server.url());
    // A picture of an earlier run: a file URL and no bytes.
    manager.startUploading({item(QStringLiteral("från förr"), {}, {}, QVariant(), QUrl::fromLocalFile(path).toString())});
    QCOMPARE(runUntilReport(manager), QStringLiteral("completed"));
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(server.requests().first().body, picture);
}

void TestUploadManager::missingFileFails()
{
    QTemporaryDir dir;
    FakeHttpServer server;
    UploadManager manager(server.url());
    manager.startUploading({item({}, {}, {}, QVariant(), QUrl::fromLocalFile(dir.filePath(QStringLiteral("gone.jpg"))).toString())});
    QCOMPARE(runUntilReport(manager), QStringLiteral("failToUpload"));
    QCOMPARE(server.requests().size(), 0);
}

void TestUploadManager::hostileFileIsNotSent_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a pipe") << "fifo";
    QTest::newRow("a link out of the storage") << "linkOut";
}

void TestUploadManager::hostileFileIsNotSent()
{
    QFETCH(QString, kind);
    QTemporaryDir root, outside;
    DataStorage::configure(QStringLiteral("Android 13"), QStringLiteral("AND 13"), root.path());
    DataStorage::init();
    const auto reset = qScopeGuard([] { DataStorage::reset(); });
    const QString path = QDir(DataStorage::filePrivate()).filePath(QStringLiteral("record.jpg"));
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        const QString secret = outside.filePath(QStringLiteral("secret.txt"));
        QFile f(secret);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not the visitor's picture");
        f.close();
        QVERIFY(QFile::link(secret, path));
    }
    FakeHttpServer server;
    UploadManager manager(server.url());
    manager.startUploading({item({}, {}, {}, QVariant(), QUrl::fromLocalFile(path).toString())});
    // A pipe must not hold the read: the failure comes at once, not never.
    QCOMPARE(runUntilReport(manager), QStringLiteral("failToUpload"));
    QCOMPARE(server.requests().size(), 0);
}

void TestUploadManager::sendsInOrderAndStopsAtFirstFailure()
{
    FakeHttpServer server;
    {
        UploadManager manager(server.url());
        manager.startUploading({item(QStringLiteral("one"), {}, {}, jpeg()), item(QStringLiteral("two"), {}, {}, jpeg())});
        QCOMPARE(runUntilReport(manager), QStringLiteral("completed"));
        QCOMPARE(server.requests().size(), 2);
        QVERIFY(server.requests().at(0).head.contains("caption=one&"));
        QVERIFY(server.requests().at(1).head.contains("caption=two&"));
    }
    {
        UploadManager manager(server.url());
        manager.startUploading({item(QStringLiteral("three"), {}, {}, QVariant(), QStringLiteral("/nonexistent/x.jpg")),
                                item(QStringLiteral("four"), {}, {}, jpeg())});
        QCOMPARE(runUntilReport(manager), QStringLiteral("failToUpload"));
        QCOMPARE(server.requests().size(), 2);
    }
}

void TestUploadManager::serverAnswer_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("report");
    const QString ok = QStringLiteral("completed");
    const QString failed = QStringLiteral("failToUpload");
    QTest::newRow("status 0") << QByteArray("{\"status\":0}") << 200 << failed;
    QTest::newRow("status \"0\"") << QByteArray("{\"status\":\"0\"}") << 200 << failed;
    QTest::newRow("status \"\"") << QByteArray("{\"status\":\"\"}") << 200 << failed;
    QTest::newRow("status false") << QByteArray("{\"status\":false}") << 200 << failed;
    QTest::newRow("status 0.0") << QByteArray("{\"status\":0.0}") << 200 << failed;
    QTest::newRow("status 1") << QByteArray("{\"status\":1}") << 200 << ok;
    QTest::newRow("status \"ok\"") << QByteArray("{\"status\":\"ok\"}") << 200 << ok;
    QTest::newRow("status true") << QByteArray("{\"status\":true}") << 200 << ok;
    QTest::newRow("no status") << QByteArray("{\"id\":\"x\"}") << 200 << ok;
    QTest::newRow("not JSON") << QByteArray("<html><body>Welcome to the hotel wifi</body></html>") << 200 << failed;
    QTest::newRow("empty page") << QByteArray() << 200 << failed;
    QTest::newRow("JSON array") << QByteArray("[1]") << 200 << failed;
    QTest::newRow("server error") << QByteArray("{\"status\":1}") << 500 << failed;
    QTest::newRow("not found") << QByteArray("{}") << 404 << failed;
}

void TestUploadManager::serverAnswer()
{
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    QFETCH(QString, report);
    FakeHttpServer server;
    server.answer(body, code);
    UploadManager manager(server.url());
    manager.startUploading({item(QStringLiteral("svar"), {}, {}, jpeg())});
    QCOMPARE(runUntilReport(manager), report);
}

void TestUploadManager::silentServerTimesOut()
{
    FakeHttpServer server;
    server.silent();
    UploadManager::setIdleTimeoutForTests(400);
    UploadManager manager(server.url());
    QElapsedTimer clock;
    clock.start();
    manager.startUploading({item(QStringLiteral("tyst"), {}, {}, jpeg())});
    QCOMPARE(runUntilReport(manager, 10000), QStringLiteral("failToUpload"));
    QCOMPARE(server.requests().size(), 1);
    QVERIFY(clock.elapsed() >= 350);
}

void TestUploadManager::stopWhileUploadingSendsNoMoreAndReportsNothing()
{
    FakeHttpServer server;
    server.silent();
    UploadManager manager(server.url());
    QSignalSpy done(&manager, &UploadManager::completed);
    QSignalSpy failed(&manager, &UploadManager::failToUpload);
    manager.startUploading({item(QStringLiteral("ett"), {}, {}, jpeg()), item(QStringLiteral("två"), {}, {}, jpeg())});
    QTRY_COMPARE(server.requests().size(), 1);
    manager.stopUploading();
    // The connection is dropped, and nothing more comes or is reported.
    QTRY_COMPARE(server.openConnections(), 0);
    const qint64 received = server.bytesReceived();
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
    manager.startUploading({item({}, {}, {}, QVariant(), path)});
    manager.stopUploading();
    QTest::qWait(300);
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(done.count() + failed.count(), 0);
}

void TestUploadManager::refusedByReferenceServer()
{
    UploadManager manager(m_park.uploadUrl({}));
    manager.startUploading({item(QStringLiteral("inte en bild"), {}, {}, QByteArray("GIF89a not a jpeg"))});
    QCOMPARE(runUntilReport(manager), QStringLiteral("failToUpload"));
}

QTEST_GUILESS_MAIN(TestUploadManager)
#include "tst_uploadmanager.moc"
