#pragma once

#include <QHash>
#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The style table: class selectors (".veltoLogo") with named properties (pictures, colours,
// numbers), read from a JSON file in the resources. Pictures are given as resource paths.
class StyleSheet : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Style)
    QML_SINGLETON
public:
    static StyleSheet *instance();
    static StyleSheet *create(QQmlEngine *, QJSEngine *);

    // Replaces the table with the file's; false (and an empty table) when it cannot be read.
    bool load(const QString &path);
    // Replaces the table with every "*.json" of the folder, merged in name order (each area of
    // the app keeps its selectors in a file of its own); false when none could be read.
    bool loadFolder(const QString &folder);

    Q_INVOKABLE bool hasStyle(const QString &selector, const QString &property) const;
    Q_INVOKABLE QVariant getStyle(const QString &selector, const QString &property) const;
    // A picture property as a URL the image loaders take; empty when there is none.
    Q_INVOKABLE QUrl image(const QString &selector, const QString &property) const;

    static inline const QString DEFAULT_PATH = QStringLiteral(":/assets/style");

private:
    StyleSheet();
    bool merge(const QString &path);
    QHash<QString, QVariantMap> m_selectors;
};
