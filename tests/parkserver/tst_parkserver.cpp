// The reference park server as the app meets it: a process on a free loopback port.
#include "ParkServerProcess.h"

#include <QBuffer>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The bytes depend on size and colour, so a test that must tell its pictures apart has to vary one
// of them.
QByteArray jpeg(int width = 64, int height = 48, QColor colour = Qt::darkGreen)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return bytes;
}
} // namespace

// Qt Test runs init() and cleanup() around each data row as well as each plain test, so no row
// sees pictures stored by another.
class TestParkServer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void storesThePictureAndItsDetails();
    void refusesWithStatusZero_data();
    void refusesWithStatusZero();
    void oversizedChunkedBodyIsCut();
    void mapPageShowsApprovedCaptionsEscaped();
    void screenshotsByPlainNameOnly_data();
    void screenshotsByPlainNameOnly();
    void killDuringUploadLeavesNothingHalfWritten();
    void restartKeepsEveryPicture();
    void orphanFileRemovedAtStart();
    void storageWithoutItsFilesKeepsRows();
    void olderDatabaseIsBroughtUpToDate();
    void newerDatabaseIsRefused();
    void helpSaysItAll();

private:
    // Declared before the server so that it is destroyed after it: members go in reverse order,
    // and the process uses this directory.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ParkServerProcess> m_server;
};

void TestParkServer::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_server = std::make_unique<ParkServerProcess>();
    QVERIFY2(m_server->start(m_dir->path()), qPrintable(m_server->error()));
}

void TestParkServer::cleanup()
{
    // The server goes before its storage directory, so the directory is not removed under a
    // process that still has files in it.
    m_server.reset();
    m_dir.reset();
}

void TestParkServer::storesThePictureAndItsDetails()
{
    const QByteArray picture = jpeg();
    // The values are percent-encoded because a bare '&' or '#' would end the caption: %26 is '&',
    // %23 is '#', and %C3%A5 is the two UTF-8 bytes of 'å'. The date's colons travel as %3A.
    const auto reply = m_server->upload(picture, QStringLiteral("caption=Fika%20%26%20%23%20%C3%A5%C3%A4%C3%B6&lng=15.25"
                                                                "&lat=59.5&date_taken=2001%3A05%3A01%2009%3A05%3A03&orientation=6"));
    QCOMPARE(reply.error, QNetworkReply::NoError);
    QCOMPARE(reply.json().value(QStringLiteral("status")).toInt(), 1);

    const QJsonArray stored = m_server->pictures();
    QCOMPARE(stored.size(), 1);
    const QJsonObject row = stored.first().toObject();
    QCOMPARE(row.value(QStringLiteral("caption")).toString(), QStringLiteral("Fika & # åäö"));
    // Coordinates are compared as strings, so a server that parsed and reformatted the numbers
    // would show up here.
    QCOMPARE(row.value(QStringLiteral("lng")).toString(), QStringLiteral("15.25"));
    QCOMPARE(row.value(QStringLiteral("lat")).toString(), QStringLiteral("59.5"));
    QCOMPARE(row.value(QStringLiteral("date_taken")).toString(), QStringLiteral("2001:05:01 09:05:03"));
    QCOMPARE(row.value(QStringLiteral("orientation")).toInt(), 6);
    // The file is named by the server's id, and holds the bytes exactly as sent.
    const QString id = row.value(QStringLiteral("id")).toString();
    // The whole list is compared, so a second picture file left beside the stored one fails the
    // test too.
    QCOMPARE(ParkServerProcess::files(m_dir->path()), QStringList{id + QStringLiteral(".jpg")});
    QFile file(m_dir->path() + QLatin1Char('/') + id + QStringLiteral(".jpg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), picture);
}

void TestParkServer::refusesWithStatusZero_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("httpStatus");
    // The oversized body begins with a real JPEG, so its type gives no ground for refusal and 413
    // has to come from the size. The padding alone is 26,214,400 bytes.
    QByteArray big = jpeg();
    big.append(QByteArray(25 * 1024 * 1024, '\0'));
    QTest::newRow("25 MB") << big << 413;
    QTest::newRow("text") << QByteArrayLiteral("hello, park") << 415;
    QTest::newRow("empty") << QByteArray() << 415;
    // These are the first bytes of a JPEG file followed by plain text, so a check of the opening
    // bytes alone would let it through.
    QTest::newRow("JPEG start only") << QByteArrayLiteral("\xFF\xD8\xFF\xE0 not really") << 415;
    // A complete, valid picture of another type: being an image is not enough.
    QImage png(8, 8, QImage::Format_RGB32);
    png.fill(Qt::red);
    QByteArray pngBytes;
    QBuffer buffer(&pngBytes);
    buffer.open(QIODevice::WriteOnly);
    png.save(&buffer, "PNG");
    QTest::newRow("PNG") << pngBytes << 415;
}

void TestParkServer::refusesWithStatusZero()
{
    QFETCH(QByteArray, body);
    QFETCH(int, httpStatus);
    const auto reply = m_server->upload(body);
    QCOMPARE(reply.httpStatus, httpStatus);
    // The default of -1 keeps a reply without a status field, or without JSON, from passing as the
    // expected 0.
    QCOMPARE(reply.json().value(QStringLiteral("status")).toInt(-1), 0);
    QVERIFY(m_server->pictures().isEmpty());
    QVERIFY(ParkServerProcess::files(m_dir->path()).isEmpty());
    // Still up, and still taking pictures.
    QVERIFY(m_server->running());
    QCOMPARE(m_server->upload(jpeg()).json().value(QStringLiteral("status")).toInt(), 1);
}

void TestParkServer::oversizedChunkedBodyIsCut()
{
    // No length given: the server cannot refuse it up front, and must not keep buffering it.
    QTcpSocket socket;
    // A raw socket is used because the test needs control over the framing. The terminating
    // zero-length chunk is never sent, so the request stays incomplete throughout.
    socket.connectToHost(QHostAddress::LocalHost, m_server->port());
    QVERIFY(socket.waitForConnected(5000));
    socket.write("POST /vildra/api/gateway/photo/addPhotoRaw?caption=&lng=&lat=&date_taken=&orientation=0 HTTP/1.1\r\n"
                 "Host: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n");
    // One chunk is its size in hexadecimal, a line break, the data and another line break.
    // 0x100000 is 1,048,576 bytes, so each chunk carries one megabyte.
    const QByteArray chunk = "100000\r\n" + QByteArray(0x100000, 'x') + "\r\n";
    bool cut = false;
    // Counts the chunks handed to the socket, including the one after which the cut was noticed:
    // the loop's increment runs before its condition is tested again. If the connection drops
    // while the 21st is being written, this ends at 21.
    int sent = 0;
    for (int i = 0; i < 40 && !cut; ++i, ++sent) {
        socket.write(chunk);
        // Each chunk is drained before the next is queued, so the count follows what has left this
        // process and not what is buffered in it. The state test ends the wait when the server has
        // hung up.
        while (socket.bytesToWrite() > 0 && socket.state() == QAbstractSocket::ConnectedState)
            socket.waitForBytesWritten(2000);
        cut = socket.state() != QAbstractSocket::ConnectedState;
    }
    if (!cut)
        cut = !socket.waitForReadyRead(5000) || socket.state() != QAbstractSocket::ConnectedState;
    QVERIFY(cut);
    // Cut once it passed the limit, not at the first megabyte.
    QVERIFY2(sent >= 19, qPrintable(QString::number(sent)));
    QVERIFY(m_server->running());
    QVERIFY(m_server->pictures().isEmpty());
    QVERIFY(ParkServerProcess::files(m_dir->path()).isEmpty());
}

void TestParkServer::mapPageShowsApprovedCaptionsEscaped()
{
    // The caption decodes to a script element followed by an ampersand and a quoted word, which
    // covers the four characters <, >, & and the double quote.
    m_server->upload(jpeg(), QStringLiteral("caption=%3Cscript%3Ealert(1)%3C%2Fscript%3E%20%26%20%22quoted%22&lng=&lat=&date_taken=&orientation=0"));
    m_server->upload(jpeg(), QStringLiteral("caption=still%20waiting&lng=&lat=&date_taken=&orientation=0"));
    const QJsonArray pending = m_server->pictures();
    QCOMPARE(pending.size(), 2);
    // Only the first is approved; the page shows approved pictures only.
    QString id;
    // The id is looked up by caption because the test does not rely on the order of the listing.
    for (const QJsonValue &row : pending)
        if (row.toObject().value(QStringLiteral("caption")).toString().startsWith(QLatin1String("<script>")))
            id = row.toObject().value(QStringLiteral("id")).toString();
    QVERIFY(m_server->approve(id));

    const QByteArray page = ParkServerProcess::send("GET", m_server->url(QStringLiteral("/vildra/map"))).body;
    // Both checks are needed: a page that dropped the caption would pass the first one, and a page
    // that printed it both raw and escaped would pass the second.
    QVERIFY(!page.contains("<script>"));
    QVERIFY2(page.contains("&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;quoted&quot;"), page.constData());
    QVERIFY(!page.contains("still waiting"));
    QVERIFY(page.contains(("/vildra/pictures/" + id).toLatin1()));
    QCOMPARE(ParkServerProcess::send("GET", m_server->url(QStringLiteral("/vildra/pictures/") + id)).body.left(2),
             QByteArrayLiteral("\xFF\xD8"));
    // Nothing but a stored id reaches the file system.
    QCOMPARE(ParkServerProcess::send("GET", m_server->url(QStringLiteral("/vildra/pictures/..%2Fpictures.sqlite"))).httpStatus, 404);
}

// The last two names look like valid screenshots. The test creates them as a symbolic link and a
// directory, so they can be turned down only by looking at what the entry is.
void TestParkServer::screenshotsByPlainNameOnly_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::newRow("a screenshot") << "map.png" << 200;
    QTest::newRow("one that is not there") << "gallery.png" << 404;
    QTest::newRow("not a PNG name") << "notes.txt" << 404;
    QTest::newRow("capitals") << "MAP.png" << 404;
    QTest::newRow("out of the directory") << "..%2Fsecret.png" << 404;
    QTest::newRow("out by a dot-dot segment") << "../secret.png" << 404;
    QTest::newRow("a link out of it") << "link.png" << 404;
    QTest::newRow("a directory") << "folder.png" << 404;
}

void TestParkServer::screenshotsByPlainNameOnly()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    // The build tree's server has none: the default is the installed one's directory.
    QCOMPARE(ParkServerProcess::send("GET", m_server->url(QStringLiteral("/vildra/screenshots/map.png"))).httpStatus, 404);

    // The secret file lies in the parent of the screenshots directory, where "../secret.png" would
    // find it. A 404 for that path therefore can't be explained by a missing file.
    QTemporaryDir root;
    const QString shots = root.filePath(QStringLiteral("screenshots"));
    QVERIFY(QDir().mkpath(shots + QStringLiteral("/folder.png")));
    QImage picture(12, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(picture.save(shots + QStringLiteral("/map.png")));
    QFile notes(shots + QStringLiteral("/notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("notes") == 5);
    notes.close();
    QFile secret(root.filePath(QStringLiteral("secret.png")));
    QVERIFY(secret.open(QIODevice::WriteOnly) && secret.write("secret") == 6);
    secret.close();
    // The link has a plain PNG name inside the directory but points at the file outside it.
    QVERIFY(QFile::link(secret.fileName(), shots + QStringLiteral("/link.png")));

    // The screenshots directory is a command line option, so the server has to be started again to
    // take it. The storage stays the same, and the address is asked for after the restart.
    m_server->stop();
    QVERIFY2(m_server->start(m_dir->path(), {QStringLiteral("--screenshots"), shots}), qPrintable(m_server->error()));
    const ParkServerProcess::Reply reply = ParkServerProcess::send("GET", m_server->url(QStringLiteral("/vildra/screenshots/") + path));
    QCOMPARE(reply.httpStatus, status);
    if (status == 200) {
        QFile file(shots + QStringLiteral("/map.png"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(reply.body, file.readAll());
        bool png = false;
        // Headers are scanned as a list, and one Content-Type of image/png is enough.
        for (const auto &header : reply.headers)
            png = png || (header.first.compare("Content-Type", Qt::CaseInsensitive) == 0 && header.second == "image/png");
        QVERIFY(png);
    } else {
        // The file's content is the word itself, so any leak of it shows here. An error page that
        // repeated the requested name would fail as well for the rows that ask for secret.png.
        QVERIFY(!reply.body.contains("secret"));
    }
}

void TestParkServer::killDuringUploadLeavesNothingHalfWritten()
{
    const QByteArray picture = jpeg(1600, 1200);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_server->port());
    QVERIFY(socket.waitForConnected(5000));
    // The header promises the full size while only half follows, so the server is still waiting
    // for the rest when it is killed.
    socket.write("POST /vildra/api/gateway/photo/addPhotoRaw?caption=half&lng=&lat=&date_taken=&orientation=0 HTTP/1.1\r\n"
                 "Host: 127.0.0.1\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                 + QByteArray::number(picture.size()) + "\r\n\r\n");
    socket.write(picture.left(picture.size() / 2));
    QVERIFY(socket.waitForBytesWritten(5000));
    // Gives the server time to read what has arrived, so the kill falls in the middle of the
    // upload and not before it.
    QTest::qWait(200);
    m_server->killHard();

    // Starting on the same directory runs whatever tidying the server does at start. The listing
    // and the files must both be empty after it.
    QVERIFY(m_server->start(m_dir->path()));
    QVERIFY(m_server->pictures().isEmpty());
    QVERIFY(ParkServerProcess::files(m_dir->path()).isEmpty());
}

void TestParkServer::restartKeepsEveryPicture()
{
    QList<QByteArray> sent;
    // Three colours give three different files, so a picture served under the wrong id or stored
    // twice would be noticed in the final comparison.
    for (QColor colour : {QColor(Qt::red), QColor(Qt::blue), QColor(Qt::yellow)}) {
        sent.append(jpeg(32, 32, colour));
        QCOMPARE(m_server->upload(sent.last()).json().value(QStringLiteral("status")).toInt(), 1);
    }
    // The pictures have to survive both ways of ending: an orderly stop first, then a kill of the
    // restarted server.
    m_server->stop();
    QVERIFY(m_server->start(m_dir->path()));
    m_server->killHard();
    QVERIFY(m_server->start(m_dir->path()));

    const QJsonArray stored = m_server->pictures();
    QCOMPARE(stored.size(), 3);
    QList<QByteArray> kept;
    for (const QJsonValue &row : stored)
        kept.append(m_server->sendAsReviewer("GET", QStringLiteral("/vildra/pictures/")
                                                        + row.toObject().value(QStringLiteral("id")).toString()).body);
    // Both lists are sorted because the order of the listing need not be the order of upload. What
    // is compared is the set of exact file contents.
    std::sort(sent.begin(), sent.end());
    std::sort(kept.begin(), kept.end());
    QCOMPARE(kept, sent);
}

void TestParkServer::orphanFileRemovedAtStart()
{
    // A picture whose row stays, and one whose file the disk lost.
    QCOMPARE(m_server->upload(jpeg()).json().value(QStringLiteral("status")).toInt(), 1);
    QCOMPARE(m_server->upload(jpeg()).json().value(QStringLiteral("status")).toInt(), 1);
    const QJsonArray rows = m_server->pictures();
    // Which of the two rows keeps its file doesn't matter, so the ids are taken in whatever order
    // the listing gives.
    const QString kept = rows[0].toObject().value(QStringLiteral("id")).toString();
    const QString lost = rows[1].toObject().value(QStringLiteral("id")).toString();
    m_server->stop();
    QVERIFY(QFile::remove(m_dir->path() + QLatin1Char('/') + lost + QStringLiteral(".jpg")));

    // What a kill between the file and its row, or inside a file's write, leaves behind. This
    // server is the store's only one, so even a file written just now is no other's.
    const QString orphan = m_dir->path() + QStringLiteral("/0123456789abcdef0123456789abcdef.jpg");
    const QString leftover = m_dir->path() + QStringLiteral("/0123456789abcdef0123456789abcdef.jpg.Ab12Cd");
    const QString partial = m_dir->path() + QStringLiteral("/upload-Ab12Cd.jpg.part");
    const QString fresh = m_dir->path() + QStringLiteral("/fedcba9876543210fedcba9876543210.jpg");
    const QString foreign = m_dir->path() + QStringLiteral("/notes.txt");
    // All five files hold a real picture, so the name and the missing row are what can mark a file
    // as a leftover, not damaged content.
    for (const QString &path : {orphan, leftover, partial, fresh, foreign}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.write(jpeg());
        // The data has to reach the file before its time is set back, because a later write from
        // the buffer would make it new again.
        f.flush();
        if (path != fresh)
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    QVERIFY(m_server->start(m_dir->path()));
    // The fresh file goes along with the hour-old ones: its age gives it no protection here.
    for (const QString &path : {orphan, leftover, partial, fresh})
        QVERIFY2(!QFile::exists(path), qPrintable(path));
    QVERIFY(QFile::exists(foreign));
    QCOMPARE(ParkServerProcess::files(m_dir->path()), QStringList{kept + QStringLiteral(".jpg")});
    const QJsonArray left = m_server->pictures();
    // Two rows were stored. The one whose file was deleted is gone after the start, and the one
    // with its file remains.
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first().toObject().value(QStringLiteral("id")).toString(), kept);
}

void TestParkServer::storageWithoutItsFilesKeepsRows()
{
    // Started on an empty directory (a disk not mounted, a wrong --storage): rows are not
    // taken for orphans when not one of them has its file.
    QCOMPARE(m_server->upload(jpeg()).json().value(QStringLiteral("status")).toInt(), 1);
    m_server->stop();
    // Removes the picture files and leaves the database. In the previous test one of two rows
    // still had its file and the other was dropped; here no row has one, and the single row must
    // stay.
    for (const QString &file : ParkServerProcess::files(m_dir->path()))
        QVERIFY(QFile::remove(m_dir->path() + QLatin1Char('/') + file));
    QVERIFY(m_server->start(m_dir->path()));
    QCOMPARE(m_server->pictures().size(), 1);
}

void TestParkServer::olderDatabaseIsBroughtUpToDate()
{
    // A database from before the schema had versions: the table and a picture, no version table.
    m_server->stop();
    // init() has already let the server create a database, so it is deleted to make room for a
    // hand-made one.
    QVERIFY(QFile::remove(m_dir->path() + QStringLiteral("/pictures.sqlite")));
    const QString id = QStringLiteral("0123456789abcdef0123456789abcdef");
    {
        // The inner block ends the lives of the connection and the query before removeDatabase()
        // is called. Qt warns about a connection still in use otherwise.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("older"));
        db.setDatabaseName(m_dir->path() + QStringLiteral("/pictures.sqlite"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE pictures (id VARCHAR(32) PRIMARY KEY, caption TEXT NOT NULL,"
                                      " latitude TEXT NOT NULL, longitude TEXT NOT NULL, date_taken TEXT NOT NULL,"
                                      " orientation BIGINT NOT NULL, received TEXT NOT NULL, review VARCHAR(16) NOT NULL)")));
        // The values follow the column order of the table above: '1' is the latitude, '2' the
        // longitude, and 'pending' the review state.
        QVERIFY(q.exec(QStringLiteral("INSERT INTO pictures VALUES ('%1', 'kept', '1', '2', '', 0, '2026-01-01T00:00:00Z', 'pending')").arg(id)));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("older"));
    // The row gets its picture file under the usual name, so the start finds a complete picture.
    QFile file(m_dir->path() + QLatin1Char('/') + id + QStringLiteral(".jpg"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(jpeg());
    file.close();

    // Twice: the second start finds nothing left to do.
    for (int start = 0; start < 2; ++start) {
        QVERIFY2(m_server->start(m_dir->path()), qPrintable(m_server->error()));
        const QJsonArray rows = m_server->pictures();
        // The first start lists the old row alone. The upload below adds one, so the second start
        // must list two, which is 1 + start in both passes.
        QCOMPARE(rows.size(), 1 + start);
        QCOMPARE(rows.first().toObject().value(QStringLiteral("caption")).toString(), QStringLiteral("kept"));
        QCOMPARE(m_server->upload(jpeg()).json().value(QStringLiteral("status")).toInt(), 1);
        m_server->stop();
    }
}

void TestParkServer::newerDatabaseIsRefused()
{
    m_server->stop();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
        db.setDatabaseName(m_dir->path() + QStringLiteral("/pictures.sqlite"));
        QVERIFY(db.open());
        // The version table is there because init() ran the current server on this directory.
        QSqlQuery(db).exec(QStringLiteral("INSERT INTO schema_version (version, what, applied) VALUES (999, 'future', '')"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("newer"));
    QProcess server;
    // The binary is run directly because this start is meant to fail, and the test needs its exit
    // code and error text. Port 0 lets the system choose a free port.
    server.start(QStringLiteral(PARK_SERVER_BINARY), {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--storage"), m_dir->path()});
    QVERIFY(server.waitForFinished(10000));
    QCOMPARE(server.exitCode(), 1);
    QVERIFY2(server.readAllStandardError().contains("schema version 999"), "says why");
}

void TestParkServer::helpSaysItAll()
{
    QProcess help;
    help.start(QStringLiteral(PARK_SERVER_BINARY), {QStringLiteral("--help")});
    QVERIFY(help.waitForFinished(5000));
    QCOMPARE(help.exitCode(), 0);
    // Runs of white space are folded into single spaces, so "20 MB" is found even where the help
    // text breaks the line between the two.
    const QString text = QString::fromUtf8(help.readAllStandardOutput()).simplified();
    for (const char *word : {"--listen", "--port", "--storage", "--database", "postgresql://", "--max-body", "20 MB",
                             "/vildra/map", "/vildra/review", "addPhotoRaw", "status",
                             "--max-uploads", "--pictures-in-database", "--pictures-in-files", "upload_id", "reason"})
        QVERIFY2(text.contains(QLatin1String(word)), word);
}

// No display is needed: the main function creates a core application, and QImage works without a
// GUI one. The moc file is included below because the test class is defined in this source file.
QTEST_GUILESS_MAIN(TestParkServer)
#include "tst_parkserver.moc"
