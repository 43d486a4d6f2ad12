#pragma once

#include "PageTexts.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QHttpServerRequest;

// Which language a page is shown in: the one the visitor picked with the switch link
// (?lang=, remembered in a cookie), else the first of Swedish and English that the browser
// asks for (Accept-Language, by weight), else English.
class PageLanguage
{
public:
    PageLanguage() = delete;

    static constexpr const char *COOKIE = "vildra_lang";

    static PageTexts::Language of(const QHttpServerRequest &request);
    // The language the request's ?lang= picks, if it names one.
    static std::optional<PageTexts::Language> picked(const QHttpServerRequest &request);
    static PageTexts::Language fromAcceptLanguage(const QByteArray &header);
    static std::optional<PageTexts::Language> fromCode(const QString &code);
};
