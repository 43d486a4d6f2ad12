/*
 * Settles the language of a request by trying its sources in order: the query, then the cookie,
 * then the browser's header. The first two go through fromCode(), which gives nothing for an
 * unknown code, so a bad value falls through to the next source. The header step always yields a
 * language, so of() does too.
 */
#include "PageLanguage.h"

#include "RequestCheck.h"

#include <QHttpServerRequest>
#include <QUrlQuery>

std::optional<PageTexts::Language> PageLanguage::fromCode(const QString &code)
{
    if (code == QLatin1String("sv"))
        return PageTexts::Language::Swedish;
    if (code == QLatin1String("en"))
        return PageTexts::Language::English;
    return std::nullopt;
}

std::optional<PageTexts::Language> PageLanguage::picked(const QHttpServerRequest &request)
{
    return fromCode(request.query().queryItemValue(QStringLiteral("lang")));
}

PageTexts::Language PageLanguage::of(const QHttpServerRequest &request)
{
    if (const auto language = picked(request))
        return *language;
    if (const auto language = fromCode(RequestCheck::cookie(request, COOKIE)))
        return *language;
    return fromAcceptLanguage(RequestCheck::header(request, "Accept-Language"));
}

PageTexts::Language PageLanguage::fromAcceptLanguage(const QByteArray &header)
{
    // "sv-SE,sv;q=0.9,en;q=0.8": the highest weight wins, the first listed among equals.
    std::optional<PageTexts::Language> best;
    // Starting at 0 with a strict comparison drops a language sent with q=0 and keeps the first
    // among equals: "en;q=0.5,sv;q=0.8" gives Swedish, "en,sv" English.
    double bestWeight = 0;
    for (const QByteArray &item : header.split(',')) {
        const QList<QByteArray> parts = item.split(';');
        const QByteArray tag = parts.first().trimmed().toLower();
        double weight = 1;
        for (int i = 1; i < parts.size(); ++i) {
            const QByteArray parameter = parts.at(i).trimmed();
            if (parameter.startsWith("q=")) {
                bool ok = false;
                weight = parameter.mid(2).toDouble(&ok);
                // An unreadable weight counts as 0, so its language cannot win.
                if (!ok)
                    weight = 0;
            }
        }
        // Only the part before the hyphen counts: "sv-se" is matched as "sv".
        const QByteArray primary = tag.split('-').first();
        const auto language = fromCode(QString::fromLatin1(primary));
        if (language && weight > bestWeight) {
            best = language;
            bestWeight = weight;
        }
    }
    return best.value_or(PageTexts::Language::English);
}
