#include "StyleSheet.h"

#include <QFile>
#include <QJSEngine>
#include <QJsonDocument>
#include <QJsonObject>

StyleSheet::StyleSheet()
{
    load(DEFAULT_PATH);
}

StyleSheet *StyleSheet::instance()
{
    static StyleSheet *s = new StyleSheet();
    return s;
}

StyleSheet *StyleSheet::create(QQmlEngine *, QJSEngine *)
{
    StyleSheet *s = instance();
    QJSEngine::setObjectOwnership(s, QJSEngine::CppOwnership);
    return s;
}

bool StyleSheet::load(const QString &path)
{
    m_selectors.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject())
        return false;
    const QJsonObject root = doc.object();
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it->isObject())
            m_selectors.insert(it.key(), it->toObject().toVariantMap());
    return true;
}

bool StyleSheet::hasStyle(const QString &selector, const QString &property) const
{
    return m_selectors.value(selector).contains(property);
}

QVariant StyleSheet::getStyle(const QString &selector, const QString &property) const
{
    return m_selectors.value(selector).value(property);
}

QUrl StyleSheet::image(const QString &selector, const QString &property) const
{
    const QString path = getStyle(selector, property).toString();
    if (path.isEmpty())
        return {};
    if (path.contains(QLatin1String(":/")))
        return QUrl(path);
    return QUrl(QStringLiteral("qrc:/") + path);
}
