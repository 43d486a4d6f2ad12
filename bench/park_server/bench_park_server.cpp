// The park server against a bare QtHttpServer, both as processes of their own, in one run:
//  - uploads per second with 16 clients at once, against the bare server writing the same
//    files with fsync (goal >= 0.5);
//  - /vildra/map pages per second with 16 clients, against the bare server answering the same
//    page from memory (goal >= 0.5), and beside it the slowest case, every page made anew;
//  - the server's memory after 1 000 uploads, and while 500 half-sent bodies are open (goal
//    <= 100 MB).
// Rounds of the two servers alternate; the fastest round of each counts, its median and slowest
// answer beside it. --short runs a small version of each for the tests.
#include "BareServer.h"
#include "HttpLoad.h"
#include "JpegFixture.h"
#include "lib/util/UploadProtocol.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QUrl>

#include <cstdio>
#include <memory>

namespace {
constexpr int CLIENTS = 16;

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// A server process and the port it printed.
struct Server {
    QProcess process;
    quint16 port = 0;

    bool start(const QString &program, const QStringList &arguments)
    {
        process.setProgram(program);
        process.setArguments(arguments);
        // The server's errors go straight to this program's stderr; only its stdout is captured,
        // to find the port.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start();
        if (!process.waitForStarted(5000))
            return false;
        static const QRegularExpression line(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)/"));
        QByteArray printed;
        // The pipe can deliver the line in pieces, so output is gathered until a newline arrives
        // or the process ends.
        while (process.state() == QProcess::Running && !printed.contains('\n')) {
            process.waitForReadyRead(200);
            printed += process.readAllStandardOutput();
        }
        const auto match = line.match(QString::fromUtf8(printed));
        // 0 stands for no port: toUShort() also gives 0 for a number that does not fit, and a bare
        // server that failed to listen prints 0 itself.
        port = match.hasMatch() ? match.captured(1).toUShort() : 0;
        return port != 0;
    }
    ~Server()
    {
        // Asks the process to end and forces it after five seconds. The last wait collects a
        // killed process before its QProcess goes.
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished(5000);
    }
    // Resident memory in MB, or -1.
    double residentMb(const char *field = "VmRSS:") const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(process.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        // The kernel writes such a line as a name, padding, a number and "kB": "VmRSS:   20480 kB"
        // is cut to "20480" and gives 20 MB. Another field, such as VmHWM, works the same way, as
        // long as its name is passed with the colon.
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith(field))
                return line.mid(qstrlen(field)).trimmed().split(' ').first().toDouble() / 1024.0;
        return -1;
    }
};

QByteArray cameraPicture()
{
    // A phone's picture as the app sends it: photo-like, with its EXIF block.
    return JpegFixture::withExif(JpegFixture::plainJpeg(JpegFixture::photoLike(2048, 1536), 88),
                                 JpegFixture::cameraExif().block(), true);
}

QByteArray uploadRequest(const QByteArray &picture, int i)
{
    // The caption holds spaces, a comma and letters outside ASCII, which cannot stand raw in a
    // request line.
    const QByteArray caption = QUrl::toPercentEncoding(
        QStringLiteral("Fikapaus vid utsiktsplatsen, bild %1: älven, tallarna och en hackspett på stubben").arg(i));
    // Two random 64-bit halves in hex, each padded to 16 digits, so that the id is 32 characters
    // long even when a half begins with zeros: 0xff becomes 00000000000000ff.
    const QByteArray uploadId = QByteArray::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, '0')
                                + QByteArray::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, '0');
    // The index goes into the caption and the decimals of the longitude (i = 42 gives 18.142), so
    // requests differ while the picture is the same. Content-Length has to match the picture
    // exactly: on a connection kept alive it is what separates this body from the next request.
    return "POST " + QByteArray(UploadProtocol::PATH) + "?caption=" + caption
           + "&lng=18.1" + QByteArray::number(i % 1000) + "&lat=59.1&date_taken=2026%3A06%3A14%2011%3A02%3A40&orientation=1"
             "&upload_id=" + uploadId + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/octet-stream\r\n"
             "Content-Length: " + QByteArray::number(picture.size()) + "\r\n\r\n" + picture;
}

void report(const char *what, const HttpLoad::Result &r)
{
    out() << QStringLiteral("  %1: %2 /s (median %3 ms, slowest %4 ms, %5 answered, %6 failed)\n")
                 .arg(QString::fromLatin1(what))
                 .arg(r.perSecond(), 0, 'f', 1)
                 .arg(r.medianMs(), 0, 'f', 2)
                 .arg(r.slowestMs(), 0, 'f', 2)
                 .arg(r.answered)
                 .arg(r.failed);
}

// Alternating rounds; the fastest of each side.
std::pair<HttpLoad::Result, HttpLoad::Result> compare(const char *what, quint16 park, quint16 bare, int rounds, int perRound,
                                                     const std::function<QByteArray(int)> &request, const QByteArray &expect)
{
    HttpLoad::Result bestPark, bestBare;
    for (int round = 0; round < rounds; ++round) {
        // Each run ends before the other begins, so the two servers are not under load together.
        // Both get the same request function with indexes from 0.
        const HttpLoad::Result b = HttpLoad::run(bare, CLIENTS, perRound, request, expect);
        const HttpLoad::Result p = HttpLoad::run(park, CLIENTS, perRound, request, expect);
        // A best starts at rate 0, so the first round with an answer replaces it. The whole Result
        // is taken, which keeps the median and slowest answer from the same round as the rate.
        if (b.perSecond() > bestBare.perSecond())
            bestBare = b;
        if (p.perSecond() > bestPark.perSecond())
            bestPark = p;
    }
    out() << what << "\n";
    report("bare QtHttpServer", bestBare);
    report("park server", bestPark);
    // The park server comes first here although it is measured second; the structured bindings in
    // main rely on this order.
    return {bestPark, bestBare};
}

// Opens `count` uploads that declare `declared` bytes and send `sent`, and keeps them open.
std::vector<std::unique_ptr<QTcpSocket>> halfSend(quint16 port, int count, qint64 declared, const QByteArray &sent)
{
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    const QByteArray head = "POST " + QByteArray(UploadProtocol::PATH) + "?caption=half&lng=&lat=&date_taken= HTTP/1.1\r\n"
                            "Host: 127.0.0.1\r\nContent-Length: " + QByteArray::number(declared) + "\r\n\r\n";
    for (int i = 0; i < count; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, port);
        // A failed connection ends the opening early, so the caller can get fewer than `count`
        // sockets; main notices by counting the server's open files.
        if (!socket->waitForConnected(5000))
            break;
        socket->write(head + sent);
        sockets.push_back(std::move(socket));
    }
    // write() only queues the bytes and no event loop runs here, so the waits are what sends them.
    // A socket the server has closed is passed over, as its queue would never empty.
    for (auto &socket : sockets)
        while (socket->bytesToWrite() > 0 && socket->state() == QAbstractSocket::ConnectedState)
            socket->waitForBytesWritten(1000);
    return sockets;
}

int openFilesIn(qint64 pid, const QString &dir)
{
    int open = 0;
    // Each entry in the fd directory is a link to what the descriptor has open. The added slash
    // keeps /tmp/a from matching /tmp/ab/x, and the name test leaves out the database together
    // with files named after it, such as pictures.sqlite-wal.
    for (const QFileInfo &fd : QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget().startsWith(dir + QLatin1Char('/')) && !fd.symLinkTarget().contains(QLatin1String("pictures.sqlite")))
            ++open;
    return open;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The same binary is also the baseline: main starts it again with --bare and a directory. In a
    // process of its own, its memory can be read apart from the load generator's.
    if (args.contains(QStringLiteral("--bare"))) {
        BareServer bare(args.value(args.indexOf(QStringLiteral("--bare")) + 1));
        const quint16 port = bare.listen();
        // Server::start in the parent waits for this line, so it has to be flushed before the
        // event loop starts. The wording must keep matching the pattern there.
        out() << "listening on http://127.0.0.1:" << port << "/vildra/map\n" << Qt::flush;
        return port ? app.exec() : 1;
    }
    const bool brief = args.contains(QStringLiteral("--short"));
    const int uploads = brief ? 96 : 1000;
    const int rounds = brief ? 1 : 3;
    const int pages = brief ? 400 : 4000;
    const int halfSent = 500;

    // Declared before the servers, so destroyed after them: the processes have stopped when their
    // directories are removed.
    QTemporaryDir parkDir, bareDir;
    Server park, bare;
    // Port 0 avoids a clash with a port in use; start() reads the real one from the printed line.
    if (!park.start(QStringLiteral(PARK_SERVER_BINARY), {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--storage"), parkDir.path()})
        || !bare.start(app.applicationFilePath(), {QStringLiteral("--bare"), bareDir.path()})) {
        out() << "cannot start the servers\n";
        return 1;
    }
    const QByteArray picture = cameraPicture();
    out() << "A camera picture of " << picture.size() / 1024 << " KiB, " << CLIENTS << " clients at once, "
          << rounds << " rounds of " << (uploads + rounds - 1) / rounds << " uploads and " << pages << " pages\n";

    // Rounded up so that the rounds cover at least `uploads`: (1000 + 2) / 3 = 334 each, 1002 in
    // all. The expected text matters because the bare server also answers 200 when it could not
    // store a file, with status 0.
    const auto [parkUp, bareUp] = compare("Uploads, stored and synced", park.port, bare.port, rounds, (uploads + rounds - 1) / rounds,
                                          [&](int i) { return uploadRequest(picture, i); }, "\"status\":1");
    // Read before any page is requested, so that the cost of making pages is not in the figure.
    const double memoryAfterUploads = park.residentMb();

    // Every picture approved, as a park's page would show them.
    {
        // The inner block ends the life of `db` before removeDatabase() is called, which Qt
        // requires. The server still has this database in use, hence the busy timeout of 30
        // seconds for a lock it may hold.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(parkDir.filePath(QStringLiteral("pictures.sqlite")));
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
        if (!db.open() || !QSqlQuery(db).exec(QStringLiteral("UPDATE pictures SET review = 'approved'"))) {
            out() << "cannot approve the pictures\n";
            return 1;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    const QByteArray pageRequest = "GET /vildra/map HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    QByteArray page;
    {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, park.port);
        s.waitForConnected(5000);
        // With "Connection: close" the end of the answer is the server's close, which makes
        // waitForReadyRead() return false and ends the loop without parsing a length.
        s.write("GET /vildra/map HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        while (s.waitForReadyRead(5000))
            page += s.readAll();
        page = page.mid(page.indexOf("\r\n\r\n") + 4);
        QTcpSocket set;
        set.connectToHost(QHostAddress::LocalHost, bare.port);
        set.waitForConnected(5000);
        // The bare server gets the very bytes the park server produced, so both send bodies of the
        // same size in the comparison.
        set.write("POST /page HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Length: " + QByteArray::number(page.size())
                  + "\r\n\r\n" + page);
        set.waitForBytesWritten(5000);
        // Waits for the answer, which the bare server gives only after it has stored the page; the
        // rounds below would otherwise race with it.
        set.waitForReadyRead(5000);
    }
    out() << "The map page: " << page.size() / 1024 << " KiB, " << page.count("<figure") << " pictures\n";
    const auto [parkMap, bareMap] = compare("/vildra/map pages", park.port, bare.port, rounds, pages / rounds,
                                            [&](int) { return pageRequest; }, {});
    // The slowest case: every request a page not made before (as right after each review).
    const auto [parkFresh, bareFresh] = compare("/vildra/map pages, each one made anew", park.port, bare.port, rounds, pages / rounds,
                                                [&](int i) { return "GET /vildra/map?n=" + QByteArray::number(i) + pageRequest.mid(15); }, {});

    // A new server, room for every body at once: the worst case of half-sent bodies.
    QTemporaryDir attackDir;
    Server attacked;
    if (!attacked.start(QStringLiteral(PARK_SERVER_BINARY), {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--storage"),
                                                             attackDir.path(), QStringLiteral("--max-uploads"), QString::number(halfSent)})) {
        out() << "cannot start the server\n";
        return 1;
    }
    const double idleMemory = attacked.residentMb();
    // left() returns the whole picture when it is smaller than the limit, so the report takes the
    // size from sentPart.
    const QByteArray sentPart = picture.left(brief ? 64 * 1024 : 1024 * 1024);
    // Each upload declares 20 MiB and sends 1 MiB at most, so none can complete and the server has
    // to keep all of them waiting.
    auto sockets = halfSend(attacked.port, halfSent, 20 * 1024 * 1024, sentPart);
    QElapsedTimer wait;
    wait.start();
    // Bytes that left the sockets may not have been read by the server yet. A file open for each
    // body shows that it is receiving them all; after 30 seconds the figures are taken anyway.
    while (openFilesIn(attacked.process.processId(), attackDir.path()) < halfSent && wait.elapsed() < 30000)
        QThread::msleep(50);
    // Counted afresh, as the wait may have timed out; a count other than halfSent makes the exit
    // code 1.
    const int receiving = openFilesIn(attacked.process.processId(), attackDir.path());
    const double attackMemory = attacked.residentMb();
    // VmHWM is the highest resident size in the process's life, so it includes a peak that had
    // passed before the reading above.
    const double attackPeak = attacked.residentMb("VmHWM:");
    // Closes the connections, so both memory readings have to come before it.
    sockets.clear();

    // A baseline without a single answer gives ratio 0 instead of a division by zero. Above 0.5
    // the park server reaches more than half the bare rate: 300 against 400 per second is 0.75.
    const double uploadRatio = bareUp.perSecond() > 0 ? parkUp.perSecond() / bareUp.perSecond() : 0;
    const double mapRatio = bareMap.perSecond() > 0 ? parkMap.perSecond() / bareMap.perSecond() : 0;
    const double freshRatio = bareFresh.perSecond() > 0 ? parkFresh.perSecond() / bareFresh.perSecond() : 0;
    out() << "Memory\n"
          << QStringLiteral("  park server after %1 uploads: %2 MB (bare QtHttpServer: %3 MB)\n")
                 .arg(parkUp.answered * rounds).arg(memoryAfterUploads, 0, 'f', 1).arg(bare.residentMb(), 0, 'f', 1)
          << QStringLiteral("  park server with %1 half-sent bodies of %2 KiB each (%3 receiving): %4 MB, peak %5 MB (idle: %6 MB)\n")
                 .arg(halfSent).arg(sentPart.size() / 1024).arg(receiving).arg(attackMemory, 0, 'f', 1).arg(attackPeak, 0, 'f', 1)
                 .arg(idleMemory, 0, 'f', 1)
          << "Ratios\n"
          << QStringLiteral("  uploads / bare writing with fsync: %1 (goal >= 0.5)\n").arg(uploadRatio, 0, 'f', 2)
          << QStringLiteral("  map pages / bare from memory: %1 (goal >= 0.5)\n").arg(mapRatio, 0, 'f', 2)
          << QStringLiteral("  map pages each made anew / bare from memory: %1\n").arg(freshRatio, 0, 'f', 2)
          << QStringLiteral("  memory with %1 half-sent bodies: %2 MB (goal <= 100 MB)\n").arg(halfSent).arg(attackMemory, 0, 'f', 1)
          << Qt::flush;
    // Every request answered, every body on its way held: the figures mean what they say.
    const bool sound = parkUp.failed == 0 && bareUp.failed == 0 && parkMap.failed == 0 && bareMap.failed == 0 && parkFresh.failed == 0 && receiving == halfSent;
    // The exit code tells whether the run was valid, not whether the goals were met: a ratio below
    // 0.5 is printed and still returns 0.
    return sound ? 0 : 1;
}
