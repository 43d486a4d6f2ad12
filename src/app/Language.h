#pragma once

#include <QString>
#include <QVariantMap>

// The two built-in text tables, read from assets/language/*.json. Both tables have the same
// keys; every value is a text except two lists: "infoText", the information page's texts, and
// "infoIconCaptions", the captions of its six symbols.
class Language
{
public:
    static inline const QString ENGLISH_PATH = QStringLiteral(":/assets/language/english.json");
    static inline const QString SWEDISH_PATH = QStringLiteral(":/assets/language/swedish.json");

    // The prompt of the language screen, shown before any table has been chosen.
    static inline const QString languageLabel = QStringLiteral("Välj språk / Choose Language");

    // Each call hands out a copy; changing it leaves the built-in table as it was. A table is
    // read on its first use, once per run: a start needs only the chosen one.
    QVariantMap english() const;
    QVariantMap swedish() const;

    // A table file as a map; empty when the file is missing or not a JSON object.
    static QVariantMap readTable(const QString &path);
};
