// The reference park server: see ServerOptions for what it does and its options.
#include "ParkServer.h"
#include "PictureStore.h"
#include "ServerOptions.h"

#include <QCoreApplication>
#include <QTextStream>

#include <sys/resource.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Each upload on its way in holds a socket and a file: take as many as the system allows.
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
    QCoreApplication::setApplicationName(QStringLiteral("park-server"));

    ServerOptions options;
    QString error;
    bool helpShown = false;
    if (!options.parse(QCoreApplication::arguments(), &error, &helpShown)) {
        QTextStream(stderr) << "park-server: " << error << "\n";
        return 2;
    }
    if (helpShown)
        return 0;

    PictureStore store;
    if (!store.open(options.storageDir, options.database, options.picturesIn, &error)) {
        QTextStream(stderr) << "park-server: " << error << "\n";
        return 1;
    }
    ParkServer server(store, options);
    const quint16 port = server.listen(options.listen, options.port);
    if (port == 0) {
        QTextStream(stderr) << "park-server: cannot listen on " << options.listen.toString() << " port "
                            << options.port << "\n";
        return 1;
    }
    const QString host = options.listen.protocol() == QAbstractSocket::IPv6Protocol
                             ? QLatin1Char('[') + options.listen.toString() + QLatin1Char(']')
                             : options.listen.toString();
    // Tests read this line for the port.
    QTextStream(stdout) << "listening on http://" << host << ':' << port << "/vildra/map\n" << Qt::flush;
    return app.exec();
}
