// Several park servers on one PostgreSQL database, as a park scales out: they start together on
// an empty database, share nothing else, store a retried picture once between them, and carry
// on when the database restarts. Each test starts a cluster of its own; without PostgreSQL's
// programs they are skipped.
#include "JpegFixture.h"
#include "ParkServerProcess.h"
#include "PostgresCluster.h"
#include "RawHttpConnection.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
const QString PLAIN_QUERY = QStringLiteral("caption=&lng=&lat=&date_taken=&orientation=0");

QByteArray photo(int width = 64, int height = 48)
{
    return JpegFixture::plainJpeg(JpegFixture::photoLike(width, height), 80);
}

int status(const ParkServerProcess::Reply &reply)
{
    return reply.json().value(QStringLiteral("status")).toInt(-1);
}

// Everything in a storage directory but a server's own leftovers of nothing.
QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}
} // namespace

class TestParkServerPostgres : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void serversStartTogetherAndShareOnlyTheDatabase();
    void sameUploadIdOnTwoServersStoredOnce();
    void sharedDirectoryOfPictureFiles();
    void databaseRestartIsTransparent();

private:
    std::unique_ptr<PostgresCluster> m_cluster;
};

void TestParkServerPostgres::init()
{
    m_cluster = std::make_unique<PostgresCluster>();
    QString why;
    if (!m_cluster->available(&why))
        QSKIP(qPrintable(why + QStringLiteral("; skipped")));
    QVERIFY(m_cluster->start());
}

void TestParkServerPostgres::serversStartTogetherAndShareOnlyTheDatabase()
{
    // All at once on a database without tables: each must wait for the first to make them.
    std::vector<std::unique_ptr<ParkServerProcess>> servers;
    std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    for (int i = 0; i < 4; ++i) {
        dirs.push_back(std::make_unique<QTemporaryDir>());
        servers.push_back(std::make_unique<ParkServerProcess>());
        QVERIFY(servers.back()->launch(dirs.back()->path(), {QStringLiteral("--database"), m_cluster->url()}));
    }
    for (auto &server : servers)
        QVERIFY2(server->waitListening(), qPrintable(server->error()));
    // Each migration made once, none left out.
    QCOMPARE(m_cluster->sql(QStringLiteral("SELECT min(version) = 1 AND count(*) = max(version) AND count(*) >= 2 FROM schema_version")),
             QStringLiteral("t"));

    // What one stores every other lists and serves, byte for byte, from the database alone.
    QList<QByteArray> sent;
    for (int i = 0; i < 4; ++i) {
        sent.append(photo(64 + i, 48));
        QCOMPARE(status(servers[i]->upload(sent.last(), QStringLiteral("caption=delad%20%C3%A5%27%3B%20drop%20table%20pictures%3B--&lng=1&lat=2&date_taken="))), 1);
    }
    const QJsonArray rows = servers[1]->pictures();
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.first().toObject().value(QStringLiteral("caption")).toString(), QStringLiteral("delad å'; drop table pictures;--"));
    QList<QByteArray> served;
    for (const QJsonValue &row : rows)
        served.append(servers[3]->sendAsReviewer("GET", QStringLiteral("/vildra/pictures/") + row.toObject().value(QStringLiteral("id")).toString()).body);
    std::sort(sent.begin(), sent.end());
    std::sort(served.begin(), served.end());
    QCOMPARE(served, sent);
    for (auto &dir : dirs)
        QVERIFY2(entries(dir->path()).isEmpty(), qPrintable(entries(dir->path()).join(QLatin1Char(' '))));

    // A review made on one server (here straight in the database) shows on every map soon,
    // though each had its page ready.
    for (auto &server : servers)
        QVERIFY(!ParkServerProcess::send("GET", server->url(QStringLiteral("/vildra/map"))).body.contains("/vildra/pictures/"));
    QCOMPARE(m_cluster->sql(QStringLiteral("UPDATE pictures SET review = 'approved' WHERE caption LIKE 'delad%' RETURNING 1")).count(QLatin1Char('1')), 4);
    for (auto &server : servers)
        QTRY_COMPARE_WITH_TIMEOUT(ParkServerProcess::send("GET", server->url(QStringLiteral("/vildra/map"))).body.count("<img src=\"/vildra/pictures/"), 4, 3000);

    // A picture larger than one part of the table comes back whole.
    QImage noise(1600, 1200, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, QRandomGenerator::global()->generate());
    const QByteArray large = JpegFixture::plainJpeg(noise, 95);
    QVERIFY2(large.size() > 1024 * 1024, qPrintable(QString::number(large.size())));
    const auto reply = servers[0]->upload(large);
    QCOMPARE(status(reply), 1);
    QCOMPARE(servers[2]->sendAsReviewer("GET", QStringLiteral("/vildra/pictures/") + reply.json().value(QStringLiteral("id")).toString()).body,
             large);
}

void TestParkServerPostgres::sameUploadIdOnTwoServersStoredOnce()
{
    QTemporaryDir dirA, dirB;
    ParkServerProcess a, b;
    QVERIFY2(a.start(dirA.path(), {QStringLiteral("--database"), m_cluster->url()}), qPrintable(a.error()));
    QVERIFY2(b.start(dirB.path(), {QStringLiteral("--database"), m_cluster->url()}), qPrintable(b.error()));
    // The first try reaches one server and the retry, while the first still arrives, the other.
    const QByteArray picture = photo(400, 300);
    const QByteArray head = RawHttpConnection::uploadHead(PLAIN_QUERY.toLatin1() + "&upload_id=" + QByteArray(32, 'd'), picture.size());
    RawHttpConnection first, second;
    QVERIFY(first.connectTo(a.port()));
    QVERIFY(second.connectTo(b.port()));
    QVERIFY(first.send(head + picture.left(picture.size() / 2)));
    QVERIFY(second.send(head + picture));
    const auto answerB = second.read();
    QVERIFY(first.send(picture.mid(picture.size() / 2)));
    const auto answerA = first.read();
    QVERIFY(answerA && answerB);
    QCOMPARE(answerB->json().value(QStringLiteral("status")).toInt(), 1);
    QCOMPARE(answerA->body, answerB->body);
    QCOMPARE(m_cluster->sql(QStringLiteral("SELECT count(*) FROM pictures")), QStringLiteral("1"));
    QCOMPARE(m_cluster->sql(QStringLiteral("SELECT count(DISTINCT picture_id) FROM picture_parts")), QStringLiteral("1"));
}

void TestParkServerPostgres::sharedDirectoryOfPictureFiles()
{
    // Servers that keep picture files share the directory too.
    QTemporaryDir dir;
    const QStringList options = {QStringLiteral("--database"), m_cluster->url(), QStringLiteral("--pictures-in-files")};
    ParkServerProcess a, b;
    QVERIFY2(a.start(dir.path(), options), qPrintable(a.error()));
    QVERIFY2(b.start(dir.path(), options), qPrintable(b.error()));
    QCOMPARE(status(a.upload(photo())), 1);
    QCOMPARE(status(a.upload(QByteArrayLiteral("not a picture"))), 0);
    const QJsonArray seen = b.pictures();
    QCOMPARE(seen.size(), 1);
    const QString id = seen.first().toObject().value(QStringLiteral("id")).toString();
    QCOMPARE(ParkServerProcess::files(dir.path()), QStringList{id + QStringLiteral(".jpg")});
    QCOMPARE(b.sendAsReviewer("GET", QStringLiteral("/vildra/pictures/") + id).body.left(2), QByteArrayLiteral("\xFF\xD8"));

    // A file without a row may be the other server's picture on its way to its row, unless it
    // is old enough.
    const QString old = dir.path() + QStringLiteral("/0123456789abcdef0123456789abcdef.jpg");
    const QString fresh = dir.path() + QStringLiteral("/fedcba9876543210fedcba9876543210.jpg");
    for (const QString &path : {old, fresh}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(photo());
        f.flush();
        if (path == old)
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    a.killHard();
    QVERIFY(a.start(dir.path(), options));
    QVERIFY(!QFile::exists(old));
    QVERIFY(QFile::exists(fresh));
    QCOMPARE(a.pictures().size(), 1);
}

void TestParkServerPostgres::databaseRestartIsTransparent()
{
    QTemporaryDir dir;
    ParkServerProcess server;
    QVERIFY2(server.start(dir.path(), {QStringLiteral("--database"), m_cluster->url()}), qPrintable(server.error()));
    QCOMPARE(status(server.upload(photo())), 1);
    // Every connection the server held is cut.
    m_cluster->stop();
    QVERIFY(m_cluster->resume());
    QCOMPARE(status(server.upload(photo())), 1);
    QCOMPARE(server.pictures().size(), 2);
    m_cluster->stop();
    QVERIFY(m_cluster->resume());
    // The listing too.
    QCOMPARE(server.pictures().size(), 2);
}

QTEST_GUILESS_MAIN(TestParkServerPostgres)
#include "tst_parkserver_postgres.moc"
