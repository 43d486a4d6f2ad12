/*
 * Keeps styles in a table from selector to properties, filled from JSON files and read by
 * getStyle() and image(). A folder's files are merged in name order, so a later file overrides an
 * earlier one property by property. One shared instance serves C++ and QML.
 */
#include "StyleSheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJSEngine>
#include <QJsonDocument>
#include <QJsonObject>

StyleSheet::StyleSheet()
{
    loadFolder(DEFAULT_PATH);
}

StyleSheet *StyleSheet::instance()
{
    static StyleSheet *s = new StyleSheet();
    return s;
}

StyleSheet *StyleSheet::create(QQmlEngine *, QJSEngine *)
{
    StyleSheet *s = instance();
    // Otherwise the QML engine could delete the object while C++ code still uses it.
    QJSEngine::setObjectOwnership(s, QJSEngine::CppOwnership);
    return s;
}

bool StyleSheet::load(const QString &path)
{
    if (QFileInfo(path).isDir())
        return loadFolder(path);
    // Cleared before the file is read, so a failed load leaves no styles.
    m_selectors.clear();
    return merge(path);
}

bool StyleSheet::loadFolder(const QString &folder)
{
    m_selectors.clear();
    bool any = false;
    // The suffix by hand: a name filter is a regular expression, whose library would be paged in
    // for this alone.
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    // merge() stands left of the || so that it runs for every JSON file, even after one has
    // succeeded.
    for (const QString &name : files)
        if (name.endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
            any = merge(folder + QLatin1Char('/') + name) || any;
    return any;
}

bool StyleSheet::merge(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject())
        return false;
    const QJsonObject root = doc.object();
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it->isObject()) {
            // Creates a missing selector; an existing one keeps the properties this file does not
            // name.
            QVariantMap &selector = m_selectors[it.key()];
            const QVariantMap properties = it->toObject().toVariantMap();
            for (auto p = properties.begin(); p != properties.end(); ++p)
                selector.insert(p.key(), p.value());
        }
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
    // An address such as "qrc:/a.png" is used as it is, while "img/a.png" becomes
    // "qrc:/img/a.png".
    if (path.contains(QLatin1String(":/")))
        return QUrl(path);
    return QUrl(QStringLiteral("qrc:/") + path);
}
