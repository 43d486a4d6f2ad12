#pragma once

#include <QDir>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

#include <signal.h>

// The reference park server run as its own process on a free loopback port, for tests.
// PARK_SERVER_BINARY is set by the build.
class ParkServerProcess
{
public:
    ~ParkServerProcess() { stop(); }

    bool start(const QString &storageDir, const QStringList &extra = {})
    {
        return launch(storageDir, extra) && waitListening();
    }

    // start() in two halves, so that several servers can be started at the same moment.
    bool launch(const QString &storageDir, const QStringList &extra = {})
    {
        m_process.setProgram(QStringLiteral(PARK_SERVER_BINARY));
        m_process.setArguments(QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--storage"), storageDir} + extra);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        if (m_timeScale > 0) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("VILDRA_TIME_SCALE"), QString::number(m_timeScale));
            m_process.setProcessEnvironment(environment);
        }
        m_process.start();
        return m_process.waitForStarted(5000);
    }

    bool waitListening()
    {
        static const QRegularExpression line(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)/"));
        QByteArray out;
        while (m_process.state() == QProcess::Running && !out.contains('\n')) {
            m_process.waitForReadyRead(200);
            out += m_process.readAllStandardOutput();
        }
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(out));
        m_port = match.hasMatch() ? match.captured(1).toUShort() : 0;
        if (!m_port)
            m_error = QString::fromUtf8(out + m_process.readAllStandardError());
        return m_port != 0;
    }

    // Runs the server's timers this much faster (VILDRA_TIME_SCALE) from the next start.
    void setTimeScale(double factor) { m_timeScale = factor; }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // As a crash or a power cut would end it: no chance to tidy up.
    void killHard()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(5000);
    }

    qint64 pid() const { return m_process.processId(); }
    bool running() const { return m_process.state() == QProcess::Running; }
    QString error() const { return m_error; }
    quint16 port() const { return m_port; }
    QUrl url(const QString &path = {}) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
    }
    QUrl uploadUrl(const QString &query) const
    {
        QUrl u = url(QStringLiteral("/vildra/api/gateway/photo/addPhotoRaw"));
        u.setQuery(query, QUrl::StrictMode);
        return u;
    }

    struct Reply {
        int httpStatus = 0;
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        QByteArray body;
        QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
    };

    // A request run to its end (or 30 s).
    static Reply send(const QByteArray &verb, const QUrl &url, const QByteArray &body = {})
    {
        QNetworkAccessManager manager;
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
        QNetworkReply *reply = manager.sendCustomRequest(request, verb, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        Reply out;
        out.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        out.error = reply->error();
        out.body = reply->readAll();
        delete reply;
        return out;
    }

    Reply upload(const QByteArray &jpeg, const QString &query = QStringLiteral("caption=&lng=&lat=&date_taken=&orientation=0")) const
    {
        return send("POST", uploadUrl(query), jpeg);
    }

    // The stored pictures under review ("pending"), approved or rejected, as the server lists them.
    QJsonArray pictures(const QString &review = QStringLiteral("pending")) const
    {
        return send("GET", url(QStringLiteral("/vildra/api/pictures?review=") + review)).json().value(QStringLiteral("pictures")).toArray();
    }

    bool approve(const QString &id) const
    {
        return send("POST", url(QStringLiteral("/vildra/review/%1/approve").arg(id))).error == QNetworkReply::NoError;
    }

    // Picture files, and leftovers of unfinished ones, in the storage directory.
    static QStringList files(const QString &storageDir)
    {
        return QDir(storageDir).entryList({QStringLiteral("*.jpg*")}, QDir::Files | QDir::Hidden, QDir::Name);
    }

private:
    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
    double m_timeScale = 0;
};
