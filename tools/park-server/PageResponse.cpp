/*
 * Builds the answers that pages and redirects are sent as, so that their headers are set in one
 * place. html() asks PageLanguage for the language of the request, labels the page with it, and
 * stores the choice in a cookie when the link itself named one. The caller must have made the page
 * in that same language, since html() does not look into it.
 */
#include "PageResponse.h"

#include "PageLanguage.h"

#include <QHttpServerRequest>

namespace {
constexpr qint64 YEAR_S = 365 * 24 * 3600;
}

QByteArray PageResponse::cookie(const QByteArray &name, const QString &value, const QByteArray &path, qint64 maxAge,
                                bool secure, const QByteArray &sameSite)
{
    QByteArray out = name + '=' + value.toLatin1() + "; Path=" + path + "; HttpOnly; SameSite=" + sameSite;
    // 0 must be written out, since it deletes the cookie; only a negative age leaves the attribute
    // off.
    if (maxAge >= 0)
        out += "; Max-Age=" + QByteArray::number(maxAge);
    if (secure)
        out += "; Secure";
    return out;
}

QHttpServerResponse PageResponse::html(const QHttpServerRequest &request, const QByteArray &page, Caching caching,
                                       bool secureCookies, QHttpServerResponse::StatusCode code)
{
    QHttpServerResponse response("text/html; charset=utf-8", page, code);
    response.setHeader("Content-Language", PageTexts::codeOf(PageLanguage::of(request)).toLatin1());
    // The same address gives different pages by these two headers, so a cache must keep them
    // apart.
    response.setHeader("Vary", "Accept-Language, Cookie");
    response.setHeader("Content-Security-Policy",
                       "default-src 'none'; img-src 'self'; style-src 'unsafe-inline'; form-action 'self'; "
                       "frame-ancestors 'none'; base-uri 'none'");
    response.setHeader("X-Content-Type-Options", "nosniff");
    response.setHeader("Referrer-Policy", "same-origin");
    // "no-cache" lets a cache keep the page but makes it ask again before each use; "no-store"
    // forbids keeping it.
    response.setHeader("Cache-Control", caching == Caching::Private ? "no-store" : "no-cache");
    // Only a valid ?lang= sets the cookie, so a plain visit leaves an earlier choice as it is.
    if (const auto picked = PageLanguage::picked(request))
        response.addHeader("Set-Cookie", cookie(PageLanguage::COOKIE, PageTexts::codeOf(*picked), "/vildra", YEAR_S,
                                                secureCookies, "Lax"));
    return response;
}

QHttpServerResponse PageResponse::seeOther(const QByteArray &path)
{
    QHttpServerResponse back("text/plain", QByteArray(), QHttpServerResponse::StatusCode::SeeOther);
    back.setHeader("Location", path);
    back.setHeader("Cache-Control", "no-store");
    return back;
}

QHttpServerResponse PageResponse::plain(const QByteArray &text, QHttpServerResponse::StatusCode code)
{
    QHttpServerResponse response("text/plain; charset=utf-8", text + '\n', code);
    response.setHeader("Cache-Control", "no-store");
    return response;
}
