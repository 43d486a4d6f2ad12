#include "ServerOptions.h"

#include "ReviewerStore.h"
#include "UploadProtocol.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

bool ServerOptions::parse(const QStringList &arguments, QString *error, bool *helpShown)
{
    *helpShown = false;
    QCommandLineParser parser;
    // The upload line from the protocol the app sends by, so that the help cannot drift from it.
    using namespace UploadProtocol;
    const QString uploadLine =
        QStringLiteral("  POST %1?%2=&%3=&%4=&%5=&%6=\n"
                       "  (body: the raw JPEG, application/octet-stream; answer: JSON with \"%7\" 1 or 0),\n"
                       "  (optional %8=<32 hexadecimal digits>: a retry with it is stored once),\n")
            .arg(QLatin1String(PATH), QLatin1String(Query::CAPTION), QLatin1String(Query::LONGITUDE), QLatin1String(Query::LATITUDE),
                 QLatin1String(Query::DATE_TAKEN), QLatin1String(Query::ORIENTATION), QLatin1String(Answer::STATUS),
                 QLatin1String(Query::UPLOAD_ID));
    parser.setApplicationDescription(
        QStringLiteral("The park's picture server. It takes the app's uploads\n") + uploadLine + QStringLiteral(
        "keeps each picture under an id of its own, as a file or in the database, and its caption,\n"
        "position, date and orientation as a row of the database, and serves\n"
        "  /vildra/map      the approved pictures with their captions\n"
        "  /vildra/review   the pictures waiting for review, to approve or reject, for\n"
        "                   reviewers who signed in at /vildra/sign-in\n"
        "Bodies over the size limit and anything that is not a JPEG are refused with status 0 and\n"
        "a reason: too-large, not-jpeg, busy, bad-request or server-error. Captions over 2000\n"
        "characters, addresses over 8 KiB and headers over 16 KiB are refused; a connection that\n"
        "sends nothing for 15 s, or whose request has not arrived in 60 s and a second for every\n"
        "32 KiB of its body, is closed.\n"
        "It listens on loopback unless --listen says otherwise. Reviewers are added with\n"
        "--add-reviewer NAME, which asks for the password (or reads one line of standard input\n"
        "when that is no terminal) and keeps only its Argon2id hash. Behind a reverse proxy give\n"
        "--public-url: requests naming another host, and forms sent from other sites, are refused.\n"
        "  /vildra/screenshots/NAME.png   the app's screenshots that its AppStream listing names"));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("listen"), QStringLiteral("Address to listen on (default 127.0.0.1)."), QStringLiteral("address")});
    parser.addOption({QStringLiteral("port"), QStringLiteral("Port (default 8080; 0 picks a free one, printed at start)."), QStringLiteral("port")});
    parser.addOption({QStringLiteral("storage"), QStringLiteral("Directory of the picture files (default ./park-server-data)."), QStringLiteral("dir")});
    parser.addOption({QStringLiteral("database"),
                      QStringLiteral("SQLite file (default <storage>/pictures.sqlite), or "
                                     "postgresql://user:password@host:port/name to share one PostgreSQL "
                                     "database among several servers (host may be a "
                                     "socket directory: postgresql:///name?host=/run/postgresql)."),
                      QStringLiteral("path-or-url")});
    parser.addOption({QStringLiteral("max-body"), QStringLiteral("Largest upload body in bytes (default 20971520, 20 MB)."), QStringLiteral("bytes")});
    parser.addOption({QStringLiteral("max-uploads"),
                      QStringLiteral("Bodies received at once (default 16); more are answered 503, status 0, reason busy."),
                      QStringLiteral("count")});
    parser.addOption({QStringLiteral("pictures-in-database"),
                      QStringLiteral("Keep the pictures' bytes in the database (the default with PostgreSQL): servers "
                                     "then share nothing but the database; --storage holds only bodies on their way in.")});
    parser.addOption({QStringLiteral("pictures-in-files"),
                      QStringLiteral("Keep the pictures as files in --storage (the default with SQLite); servers "
                                     "sharing a PostgreSQL database then share that directory too.")});
    parser.addOption({QStringLiteral("public-url"),
                      QStringLiteral("The address the park publishes the server at, like https://pictures.example.org; "
                                     "only requests to it are served, and cookies are Secure when it is https. "
                                     "Without it: http://127.0.0.1:PORT, localhost:PORT and [::1]:PORT."),
                      QStringLiteral("url")});
    parser.addOption({QStringLiteral("trusted-proxy"),
                      QStringLiteral("A reverse proxy's address whose X-Forwarded-For names the client, for slowing "
                                     "down password guessers per client (may be given more than once)."),
                      QStringLiteral("address")});
    parser.addOption({QStringLiteral("screenshots"),
                      QStringLiteral("Directory of the app's screenshots, served at /vildra/screenshots/NAME.png "
                                     "(default: share/vildra-park-server/screenshots beside the installed server)."),
                      QStringLiteral("dir")});
    parser.addOption({QStringLiteral("add-reviewer"),
                      QStringLiteral("Add a reviewer (or set a new password for one) and end."), QStringLiteral("name")});
    parser.addOption({QStringLiteral("remove-reviewer"),
                      QStringLiteral("Remove a reviewer, ending their sessions, and end."), QStringLiteral("name")});

    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return false;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << parser.helpText();
        *helpShown = true;
        return true;
    }
    if (parser.isSet(QStringLiteral("listen")) && !listen.setAddress(parser.value(QStringLiteral("listen")))) {
        *error = QStringLiteral("--listen: not an IP address: %1").arg(parser.value(QStringLiteral("listen")));
        return false;
    }
    if (parser.isSet(QStringLiteral("port"))) {
        bool ok = false;
        const uint value = parser.value(QStringLiteral("port")).toUInt(&ok);
        if (!ok || value > 65535) {
            *error = QStringLiteral("--port: not a port number");
            return false;
        }
        port = quint16(value);
    }
    if (parser.isSet(QStringLiteral("max-body"))) {
        bool ok = false;
        maxBody = parser.value(QStringLiteral("max-body")).toLongLong(&ok);
        if (!ok || maxBody <= 0) {
            *error = QStringLiteral("--max-body: not a positive number of bytes");
            return false;
        }
    }
    if (parser.isSet(QStringLiteral("max-uploads"))) {
        bool ok = false;
        maxUploads = parser.value(QStringLiteral("max-uploads")).toInt(&ok);
        if (!ok || maxUploads <= 0) {
            *error = QStringLiteral("--max-uploads: not a positive number");
            return false;
        }
    }
    if (parser.isSet(QStringLiteral("pictures-in-database")) && parser.isSet(QStringLiteral("pictures-in-files"))) {
        *error = QStringLiteral("--pictures-in-database and --pictures-in-files: choose one");
        return false;
    }
    if (parser.isSet(QStringLiteral("pictures-in-database")))
        picturesIn = PictureStore::BytesIn::Database;
    if (parser.isSet(QStringLiteral("pictures-in-files")))
        picturesIn = PictureStore::BytesIn::Files;
    if (parser.isSet(QStringLiteral("public-url"))) {
        const QString text = parser.value(QStringLiteral("public-url"));
        publicUrl = QUrl(text, QUrl::StrictMode);
        const QString scheme = publicUrl.scheme();
        if (!publicUrl.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
            || publicUrl.host().isEmpty() || !publicUrl.userInfo().isEmpty() || publicUrl.hasQuery() || publicUrl.hasFragment()
            || !(publicUrl.path().isEmpty() || publicUrl.path() == QLatin1String("/"))) {
            *error = QStringLiteral("--public-url: give the scheme and host only, like https://pictures.example.org: %1").arg(text);
            return false;
        }
    }
    for (const QString &text : parser.values(QStringLiteral("trusted-proxy"))) {
        QHostAddress proxy;
        if (!proxy.setAddress(text)) {
            *error = QStringLiteral("--trusted-proxy: not an IP address: %1").arg(text);
            return false;
        }
        trustedProxies.append(proxy);
    }
    if (parser.isSet(QStringLiteral("screenshots"))) {
        screenshotsDir = parser.value(QStringLiteral("screenshots"));
        if (!QFileInfo(screenshotsDir).isDir()) {
            *error = QStringLiteral("--screenshots: not a directory: %1").arg(screenshotsDir);
            return false;
        }
    } else {
        // Found from the program's own place, so a moved prefix serves its own; a build tree has none.
        const QFileInfo installed(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/vildra-park-server/screenshots")));
        if (installed.isDir())
            screenshotsDir = installed.canonicalFilePath();
    }
    addReviewer = parser.value(QStringLiteral("add-reviewer"));
    removeReviewer = parser.value(QStringLiteral("remove-reviewer"));
    if (parser.isSet(QStringLiteral("add-reviewer")) && parser.isSet(QStringLiteral("remove-reviewer"))) {
        *error = QStringLiteral("--add-reviewer and --remove-reviewer: one at a time");
        return false;
    }
    for (const char *option : {"add-reviewer", "remove-reviewer"}) {
        const QString name = parser.value(QLatin1String(option));
        if (parser.isSet(QLatin1String(option)) && !ReviewerStore::isName(name)) {
            *error = QStringLiteral("--%1: a name is 1 to 64 letters, digits or . _ @ -").arg(QLatin1String(option));
            return false;
        }
    }
    storageDir = parser.isSet(QStringLiteral("storage")) ? parser.value(QStringLiteral("storage"))
                                                         : QStringLiteral("park-server-data");
    storageDir = QDir(storageDir).absolutePath();
    database = parser.isSet(QStringLiteral("database")) ? parser.value(QStringLiteral("database"))
                                                        : storageDir + QStringLiteral("/pictures.sqlite");
    return true;
}
