#pragma once

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtDebug>

#include <memory>
#include <unistd.h>

// A PostgreSQL cluster of its own in a temporary directory, listening on a socket there only (no
// TCP port to collide with), for tests. As root it runs as the postgres system user, since
// PostgreSQL refuses to run as root. available() says why not when the binaries or that user
// are missing.
class PostgresCluster
{
public:
    ~PostgresCluster() { stop(); }

    bool available(QString *why)
    {
        QDirIterator versions(QStringLiteral("/usr/lib/postgresql"), QDir::Dirs | QDir::NoDotAndDotDot);
        while (versions.hasNext()) {
            const QString candidate = versions.next() + QStringLiteral("/bin");
            if (QFile::exists(candidate + QStringLiteral("/initdb")))
                m_bin = candidate;
        }
        if (m_bin.isEmpty()) {
            *why = QStringLiteral("PostgreSQL is not installed (Debian's postgresql package)");
            return false;
        }
        if (::geteuid() == 0) {
            QProcess id;
            id.start(QStringLiteral("id"), {QStringLiteral("-u"), QStringLiteral("postgres")});
            if (!id.waitForFinished(5000) || id.exitCode() != 0) {
                *why = QStringLiteral("running as root and there is no postgres user to run PostgreSQL");
                return false;
            }
            m_prefix = {QStringLiteral("runuser"), QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--")};
        }
        return true;
    }

    // initdb and start; the database "postgres" then takes user "vildra" without a password.
    bool start()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        if (!m_dir->isValid())
            return false;
        if (!m_prefix.isEmpty())
            QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("postgres"), m_dir->path()});
        return run(QStringLiteral("initdb"), {QStringLiteral("-D"), data(), QStringLiteral("-U"), QStringLiteral("vildra"),
                                              QStringLiteral("--auth=trust"), QStringLiteral("-E"), QStringLiteral("UTF8")})
               && resume();
    }

    // Start again after stop(false); the data is kept.
    bool resume()
    {
        m_running = run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), data(), QStringLiteral("-w"), QStringLiteral("-o"),
                                                   QStringLiteral("-k %1 -c listen_addresses=''").arg(m_dir->path()),
                                                   QStringLiteral("-l"), m_dir->path() + QStringLiteral("/log"),
                                                   QStringLiteral("start")});
        return m_running;
    }

    // As a crash of the database would end it: every connection is cut.
    void stop()
    {
        if (!m_running)
            return;
        run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), data(), QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("stop")});
        m_running = false;
    }

    QString url(const QString &database = QStringLiteral("postgres")) const
    {
        return QStringLiteral("postgresql://vildra@localhost/%1?host=%2").arg(database, m_dir->path());
    }

    // Runs one SQL text through psql; its output, or a null string when it failed.
    QString sql(const QString &text) const
    {
        QStringList command = m_prefix + QStringList{m_bin + QStringLiteral("/psql"), QStringLiteral("-h"), m_dir->path(),
                                                     QStringLiteral("-U"), QStringLiteral("vildra"), QStringLiteral("-d"),
                                                     QStringLiteral("postgres"), QStringLiteral("-At"), QStringLiteral("-c"), text};
        QProcess p;
        p.start(command.takeFirst(), command);
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return {};
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

private:
    QString data() const { return m_dir->path() + QStringLiteral("/data"); }

    bool run(const QString &program, const QStringList &arguments) const
    {
        QStringList command = m_prefix + QStringList{m_bin + QLatin1Char('/') + program} + arguments;
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(command.takeFirst(), command);
        p.waitForFinished(60000);
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            qWarning().noquote() << program << p.readAll();
            return false;
        }
        return true;
    }

    QString m_bin;
    QStringList m_prefix;
    std::unique_ptr<QTemporaryDir> m_dir;
    bool m_running = false;
};
