#include "PersistedDataFile.h"

#include "app/ServiceConst.h"
#include "lib/util/DataStorage.h"
#include "lib/util/RegularFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <cstdio>

namespace {
QString s_lastSetAside;
}

QString PersistedDataFile::path()
{
    const QString dir = DataStorage::filePrivate();
    return dir.isEmpty() ? QString() : dir + QLatin1Char('/') + ServiceConst::PERSISTED_DATA_FILE;
}

bool PersistedDataFile::exists()
{
    const QString p = path();
    if (p.isEmpty())
        return false;
    const QFileInfo info(p);
    return info.isSymLink() || info.exists();
}

std::optional<QByteArray> PersistedDataFile::read(const QString &file)
{
    return RegularFile::readAll(file, MAX_SIZE);
}

void PersistedDataFile::removeLeftovers()
{
    const QString p = path();
    if (!p.isEmpty())
        DataStorage::removeStaleTemporaries(p);
}

std::optional<QJsonObject> PersistedDataFile::parse(const QByteArray &text)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

void PersistedDataFile::setAside(const QString &file)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = file + QStringLiteral(".unreadable-") + stamp;
    for (int n = 2; QFileInfo(target).isSymLink() || QFileInfo::exists(target); ++n)
        target = file + QStringLiteral(".unreadable-") + stamp + QLatin1Char('-') + QString::number(n);
    // If even the rename fails the start still goes on as a first start; the language choice
    // then writes a new file through a rename of its own, so the old bytes are only replaced
    // by a complete new file. rename(2) itself, because QFile::rename refuses a link that leads
    // nowhere; a link is moved as the link, never its target.
    const bool moved = ::rename(QFile::encodeName(file).constData(), QFile::encodeName(target).constData()) == 0;
    s_lastSetAside = moved ? target : QString();
}

QString PersistedDataFile::lastSetAsideName()
{
    return s_lastSetAside;
}
