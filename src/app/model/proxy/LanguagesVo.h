#pragma once

#include "lib/hub/Proxy.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// The chosen text table. Screens read it by key through getData() (the table as a QVariantMap)
// or getLabel(); before a language has been chosen there is no table and every key is absent.
class LanguagesVo : public Proxy
{
    Q_OBJECT
public:
    static inline const QString NAME = QStringLiteral("languageVo");
    static inline const QString ENGLISH = QStringLiteral("english");
    static inline const QString SWEDISH = QStringLiteral("swedish");

    explicit LanguagesVo(const QString &name = NAME) : Proxy(name) {}

    // "english" picks the English table; every other id, unknown ones included, the Swedish.
    void setLanguageLabel(const QString &id);

    // The table chosen, none before setLanguageLabel().
    const std::optional<QVariantMap> &language() const { return m_language; }

    // The value under the key: a text, or the list of "infoText"; an invalid QVariant for a
    // key the table lacks, or when no table has been chosen.
    QVariant getLabel(const QString &key) const;
    // The same as text: a null QString when absent.
    QString label(const QString &key) const { return getLabel(key).toString(); }

private:
    std::optional<QVariantMap> m_language;
};
