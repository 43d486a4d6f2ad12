#include "LanguagesVo.h"

#include "app/Language.h"

void LanguagesVo::setLanguageLabel(const QString &id)
{
    const Language tables;
    m_language = id == ENGLISH ? tables.english() : tables.swedish();
    // Screens that only know the Proxy interface index getData() by key.
    m_data = *m_language;
}

QVariant LanguagesVo::getLabel(const QString &key) const
{
    if (!m_language)
        return {};
    const auto it = m_language->constFind(key);
    return it == m_language->constEnd() ? QVariant() : it.value();
}
