/*
 * Turns one JSON file into three lists, filled in the constructor and not changed afterwards. A
 * failure on the way leaves lists empty and is not reported.
 */
#include "Content.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

const Content &Content::builtIn()
{
    static const Content tables;
    return tables;
}

Content::Content()
    : Content(PATH)
{
}

Content::Content(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject())
        return;
    const QJsonObject root = doc.object();
    // A missing key or a value that is no array becomes an empty list, without affecting the other
    // two.
    m_mapCoordinateInfo = root.value(QLatin1String("mapCoordinateInfo")).toArray().toVariantList();
    m_tours = root.value(QLatin1String("tours")).toArray().toVariantList();
    m_sites = root.value(QLatin1String("sites")).toArray().toVariantList();
}
