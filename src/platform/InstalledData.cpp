/*
 * Finds the installed data directory from where the executable lies and looks files up in it; an
 * empty string stands for failure at each step, so walk() can pass dir() on unchecked.
 */
#include "InstalledData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString InstalledData::dir()
{
    return dirFor(QCoreApplication::applicationDirPath());
}

QString InstalledData::dirFor(const QString &executableDir)
{
    if (executableDir.isEmpty())
        return {};
    const QFileInfo data(QDir(executableDir).filePath(QStringLiteral("../share/vildra")));
    // Resolves the ".." and symbolic links: from /opt/bin it gives /opt/share/vildra.
    return data.isDir() ? data.canonicalFilePath() : QString();
}

QString InstalledData::walk(const QString &name)
{
    return walkIn(dir(), name);
}

QString InstalledData::walkIn(const QString &dataDir, const QString &name)
{
    // Only a bare name: "../x" or "/etc/x" must not reach outside the walks.
    if (dataDir.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String("..")
        || name == QLatin1String("."))
        return {};
    const QFileInfo file(QDir(dataDir).filePath(QStringLiteral("nmea/") + name));
    return file.isFile() ? file.absoluteFilePath() : QString();
}
