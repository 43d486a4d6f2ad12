// The reference park server: see ServerOptions for what it does and its options.
#include "ParkServer.h"
#include "PasswordPrompt.h"
#include "PictureStore.h"
#include "RequestCheck.h"
#include "ReviewerAccess.h"
#include "ReviewerStore.h"
#include "ServerOptions.h"
#include "SessionStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QTextStream>

#include <sodium.h>
#include <sys/resource.h>

namespace {
// The filter that was installed before quietHttpServer(), which still has to apply the usual
// logging rules. It is null until installFilter() has returned.
QLoggingCategory::CategoryFilter s_defaultFilter = nullptr;

// The HTTP server's own debug output holds whole requests, cookies and passwords included: it
// stays off whatever QT_LOGGING_RULES says.
void quietHttpServer(QLoggingCategory *category)
{
    // installFilter() runs the new filter over the existing categories at once, before its result
    // is assigned, so the pointer can still be null here; those categories keep the levels they
    // already have.
    if (s_defaultFilter)
        s_defaultFilter(category);
    // Comes after the default filter so that it has the last word. 13 is the length of the prefix,
    // so subcategories such as qt.httpserver.response are silenced too; warnings and errors still
    // come through.
    if (qstrncmp(category->categoryName(), "qt.httpserver", 13) == 0) {
        category->setEnabled(QtDebugMsg, false);
        category->setEnabled(QtInfoMsg, false);
    }
}

// Carries out the one change to the reviewers that the options ask for and returns the exit code:
// 0 when it was made, 1 otherwise. A removal is looked at first and ends the run, so the password
// is asked for only when adding. Every message goes to stderr, success included.
int changeReviewers(const ServerOptions &options)
{
    QTextStream err(stderr);
    PictureStore store;
    QString error;
    // The tables only: a server may be running on the same store right now. The storage
    // directory is made as the server's first start would make it (the SQLite file's home).
    if (!QDir().mkpath(options.storageDir) || !store.openTablesOnly(options.database, &error)) {
        // A failed mkpath() stops the condition before openTablesOnly() can set an error, so an
        // empty one means the directory.
        if (error.isEmpty())
            error = QStringLiteral("cannot make the storage directory %1").arg(options.storageDir);
        err << "park-server: " << error << "\n";
        return 1;
    }
    ReviewerStore reviewers(store);
    if (!options.removeReviewer.isEmpty()) {
        switch (reviewers.remove(options.removeReviewer)) {
        case ReviewerStore::Change::Removed:
            err << "park-server: removed the reviewer " << options.removeReviewer << "\n";
            return 0;
        case ReviewerStore::Change::NoSuchReviewer:
            err << "park-server: there is no reviewer " << options.removeReviewer << "\n";
            return 1;
        default:
            err << "park-server: the reviewer could not be removed\n";
            return 1;
        }
    }
    QString password;
    if (!PasswordPrompt::read(QStringLiteral("Password for %1: ").arg(options.addReviewer), &password, &error)) {
        err << "park-server: " << error << "\n";
        return 1;
    }
    // Checked before add(), so a password that is turned down changes nothing; an empty text means
    // there is no problem.
    const QString problem = ReviewerStore::passwordProblem(password);
    if (!problem.isEmpty()) {
        err << "park-server: " << problem << "\n";
        return 1;
    }
    switch (reviewers.add(options.addReviewer, password)) {
    case ReviewerStore::Change::Added:
        err << "park-server: added the reviewer " << options.addReviewer << "\n";
        return 0;
    // Adding a name that is already there is how a password is changed, so it counts as success.
    case ReviewerStore::Change::PasswordChanged:
        err << "park-server: gave the reviewer " << options.addReviewer << " a new password\n";
        return 0;
    default:
        err << "park-server: the reviewer could not be stored\n";
        return 1;
    }
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Each upload on its way in holds a socket and a file: take as many as the system allows.
    rlimit files{};
    // A process may raise its soft limit as far as the hard one without special rights. When
    // either call fails the server goes on with the limit it had.
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
    QCoreApplication::setApplicationName(QStringLiteral("park-server"));
    // Installed before the server is made, so its categories are quiet from the first request.
    s_defaultFilter = QLoggingCategory::installFilter(quietHttpServer);

    // Only a negative result is a failure; 1 means it was already set up. It has to come before
    // the first session token is drawn with randombytes_buf().
    if (sodium_init() < 0) {
        QTextStream(stderr) << "park-server: libsodium cannot start\n";
        return 1;
    }
    ServerOptions options;
    QString error;
    bool helpShown = false;
    if (!options.parse(QCoreApplication::arguments(), &error, &helpShown)) {
        // Exit code 2 marks a wrong command line, 1 a failure in carrying it out.
        QTextStream(stderr) << "park-server: " << error << "\n";
        return 2;
    }
    if (helpShown)
        return 0;
    // Decided before the full open() below, because a change of reviewers opens the tables only.
    if (!options.addReviewer.isEmpty() || !options.removeReviewer.isEmpty())
        return changeReviewers(options);

    // The order of these matters: the later objects are built on the earlier ones, and
    // SessionStore keeps a reference to the store. Being destroyed in reverse, none outlives what
    // it refers to.
    PictureStore store;
    if (!store.open(options.storageDir, options.database, options.picturesIn, &error)) {
        QTextStream(stderr) << "park-server: " << error << "\n";
        return 1;
    }
    ReviewerStore reviewers(store);
    SessionStore sessions(store);
    RequestCheck check(options.publicUrl, options.trustedProxies);
    ReviewerAccess access(reviewers, sessions, check);
    ParkServer server(store, options, access);
    const quint16 port = server.listen(options.listen, options.port);
    // listen() returns the port it got, and 0 means failure.
    if (port == 0) {
        QTextStream(stderr) << "park-server: cannot listen on " << options.listen.toString() << " port "
                            << options.port << "\n";
        return 1;
    }
    // Known only now that the server listens, so the check is made first and told the port
    // afterwards.
    check.setPort(port);
    const QString host = options.listen.protocol() == QAbstractSocket::IPv6Protocol
                             ? QLatin1Char('[') + options.listen.toString() + QLatin1Char(']')
                             : options.listen.toString();
    // Tests read this line for the port.
    QTextStream(stdout) << "listening on http://" << host << ':' << port << "/vildra/map\n" << Qt::flush;
    return app.exec();
}
