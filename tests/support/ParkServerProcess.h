#pragma once

#include "lib/util/UploadProtocol.h"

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

    // For the next start: VILDRA_TIME_SCALE and the like.
    void setEnvironment(const QProcessEnvironment &environment) { m_process.setProcessEnvironment(environment); }

    // start() in two halves, so that several servers can be started at the same moment.
    bool launch(const QString &storageDir, const QStringList &extra = {})
    {
        m_storageDir = storageDir;
        m_extra = extra;
        m_cookie.clear();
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
        // This check is essential: processId() is 0 when nothing runs, and kill() with pid 0 would
        // signal the test's own process group.
        if (m_process.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(5000);
    }

    qint64 pid() const { return m_process.processId(); }
    bool running() const { return m_process.state() == QProcess::Running; }
    QString error() const { return m_error; }
    // What the server has written to its standard error since the last call.
    QByteArray readErrorOutput() { return m_process.readAllStandardError(); }
    quint16 port() const { return m_port; }
    QUrl url(const QString &path = {}) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
    }
    QUrl uploadUrl(const QString &query) const
    {
        QUrl u = url(QLatin1String(UploadProtocol::PATH));
        u.setQuery(query, QUrl::StrictMode);
        return u;
    }

    struct Reply {
        int httpStatus = 0;
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        QByteArray body;
        QList<QNetworkReply::RawHeaderPair> headers;
        QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
        // The value a Set-Cookie of this name gives, or empty.
        QByteArray cookie(const QByteArray &name) const
        {
            for (const QByteArray &line : setCookies())
                if (line.startsWith(name + '='))
                    return line.mid(name.size() + 1).split(';').first();
            return {};
        }
        // Every Set-Cookie line (the reply joins repeated ones with line breaks).
        QList<QByteArray> setCookies() const
        {
            QList<QByteArray> lines;
            for (const auto &h : headers)
                if (h.first.compare("Set-Cookie", Qt::CaseInsensitive) == 0)
                    lines += h.second.split('\n');
            return lines;
        }
    };

    // A request run to its end (or 30 s). Redirects are not followed: tests look at them.
    static Reply send(const QByteArray &verb, const QUrl &url, const QByteArray &body = {},
                      const QList<QNetworkReply::RawHeaderPair> &headers = {})
    {
        QNetworkAccessManager manager;
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
        for (const auto &h : headers)
            request.setRawHeader(h.first, h.second);
        QNetworkReply *reply = manager.sendCustomRequest(request, verb, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        Reply out;
        out.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        out.error = reply->error();
        out.body = reply->readAll();
        out.headers = reply->rawHeaderPairs();
        delete reply;
        return out;
    }

    Reply upload(const QByteArray &jpeg, const QString &query = QStringLiteral("caption=&lng=&lat=&date_taken=&orientation=0")) const
    {
        return send("POST", uploadUrl(query), jpeg);
    }

    static constexpr const char *REVIEWER = "test-reviewer";
    static constexpr const char *PASSWORD = "a long test password";

    // Adds a reviewer to this server's store as a park's operator would: the password on
    // standard input.
    bool addReviewer(const QString &name, const QByteArray &password) const
    {
        QProcess add;
        add.start(QStringLiteral(PARK_SERVER_BINARY),
                  QStringList{QStringLiteral("--storage"), m_storageDir} + m_extra + QStringList{QStringLiteral("--add-reviewer"), name});
        add.write(password + '\n');
        add.closeWriteChannel();
        return add.waitForFinished(30000) && add.exitStatus() == QProcess::NormalExit && add.exitCode() == 0;
    }

    // Signs in through the sign-in form: the session's cookie value and the CSRF token of its
    // forms, or empty ones when it failed.
    struct Session {
        QByteArray cookie;
        QByteArray csrf;
    };
    Session signIn(const QString &name, const QByteArray &password) const
    {
        const Reply form = send("GET", url(QStringLiteral("/vildra/sign-in")));
        const QByteArray formCookie = form.cookie("vildra_signin");
        const QByteArray body = "name=" + QUrl::toPercentEncoding(name) + "&password=" + QUrl::toPercentEncoding(QString::fromUtf8(password))
                                + "&csrf=" + csrfIn(form.body);
        const Reply signedIn = send("POST", url(QStringLiteral("/vildra/sign-in")), body,
                                    {{"Content-Type", "application/x-www-form-urlencoded"}, {"Cookie", "vildra_signin=" + formCookie}});
        Session session{signedIn.cookie("vildra_session"), {}};
        if (signedIn.httpStatus != 303 || session.cookie.isEmpty())
            return {};
        session.csrf = csrfIn(send("GET", url(QStringLiteral("/vildra/review")), {}, {{"Cookie", "vildra_session=" + session.cookie}}).body);
        return session;
    }

    // The CSRF token of the first form on a page.
    static QByteArray csrfIn(const QByteArray &page)
    {
        static const QRegularExpression field(QStringLiteral("name=\"csrf\" value=\"([^\"]+)\""));
        return field.match(QString::fromUtf8(page)).captured(1).toLatin1();
    }

    // A request as the test's reviewer, signed in on first use.
    Reply sendAsReviewer(const QByteArray &verb, const QString &path, const QByteArray &form = {}) const
    {
        if (m_cookie.isEmpty() && addReviewer(QLatin1String(REVIEWER), PASSWORD)) {
            const Session session = signIn(QLatin1String(REVIEWER), PASSWORD);
            m_cookie = session.cookie;
            m_csrf = session.csrf;
        }
        QByteArray body = form;
        if (verb == "POST")
            body += (body.isEmpty() ? "csrf=" : "&csrf=") + m_csrf;
        return send(verb, url(path), body,
                    {{"Cookie", "vildra_session=" + m_cookie}, {"Content-Type", "application/x-www-form-urlencoded"}});
    }

    // The stored pictures under review ("pending"), approved or rejected, as the server lists them.
    QJsonArray pictures(const QString &review = QStringLiteral("pending")) const
    {
        return sendAsReviewer("GET", QStringLiteral("/vildra/api/pictures?review=") + review).json().value(QStringLiteral("pictures")).toArray();
    }

    bool approve(const QString &id) const
    {
        return sendAsReviewer("POST", QStringLiteral("/vildra/review/%1/approve").arg(id)).httpStatus == 303;
    }

    // Picture files, and leftovers of unfinished ones, in the storage directory.
    static QStringList files(const QString &storageDir)
    {
        return QDir(storageDir).entryList({QStringLiteral("*.jpg*")}, QDir::Files | QDir::Hidden, QDir::Name);
    }

private:
    QProcess m_process;
    QString m_storageDir;
    QStringList m_extra;
    mutable QByteArray m_cookie;
    mutable QByteArray m_csrf;
    quint16 m_port = 0;
    QString m_error;
    double m_timeScale = 0;
};
