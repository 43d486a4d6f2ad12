#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The database's tables, brought up to date at start by numbered migrations. Each migration runs
// once, in its own transaction together with its row in `schema_version`, so a database is
// always at one known version. On PostgreSQL the whole walk holds an advisory lock, so any number
// of servers may start together on one empty database; SQLite's write lock does the same there.
//
// A later change of the tables is a new entry at the end of migrations(), with the next number;
// entries that have shipped are never changed or renumbered.
class Schema
{
public:
    enum class Dialect { SQLite, PostgreSQL };

    struct Migration {
        int version;
        const char *what;
        // The statements, in the given database's SQL; run in order.
        QStringList (*statements)(Dialect dialect);
    };

    Schema() = delete;

    static const QList<Migration> &migrations();
    // The newest version this server knows.
    static int latestVersion();

    static Dialect dialectOf(const QSqlDatabase &db);

    // Runs the migrations the database lacks. False with `error` set when one fails (that one
    // leaves nothing behind) or when the database is newer than this server.
    static bool migrate(QSqlDatabase db, QString *error);
};
