#include "Language.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// The files are compiled in and never change during a run: parse each once.
const QVariantMap &cached(const QString &path)
{
    static QHash<QString, QVariantMap> tables;
    auto it = tables.find(path);
    if (it == tables.end())
        it = tables.insert(path, Language::readTable(path));
    return *it;
}
} // namespace

QVariantMap Language::english() const
{
    return cached(ENGLISH_PATH);
}

QVariantMap Language::swedish() const
{
    return cached(SWEDISH_PATH);
}

QVariantMap Language::readTable(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    // toVariantMap() turns the two arrays into QVariantLists of QStrings.
    return doc.isObject() ? doc.object().toVariantMap() : QVariantMap();
}
