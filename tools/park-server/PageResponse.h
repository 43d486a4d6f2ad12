#pragma once

#include <QByteArray>
#include <QHttpServerResponse>

class QHttpServerRequest;

// An HTML page as the answer to a request, with what every page carries: its language
// (Content-Language, the switch link's choice remembered in a cookie), a content policy that
// lets nothing but its own pictures, styles and forms run, and whether a cache may keep it.
class PageResponse
{
public:
    PageResponse() = delete;

    enum class Caching { Public, Private };

    static QHttpServerResponse html(const QHttpServerRequest &request, const QByteArray &page, Caching caching,
                                    bool secureCookies,
                                    QHttpServerResponse::StatusCode code = QHttpServerResponse::StatusCode::Ok);
    // A Set-Cookie value: HttpOnly, SameSite as given, Secure when asked; `maxAge` < 0 for a
    // cookie of the browser session, 0 to delete it.
    static QByteArray cookie(const QByteArray &name, const QString &value, const QByteArray &path, qint64 maxAge,
                             bool secure, const QByteArray &sameSite = "Strict");
    // 303 to a path of this server.
    static QHttpServerResponse seeOther(const QByteArray &path);
    static QHttpServerResponse plain(const QByteArray &text, QHttpServerResponse::StatusCode code);
};
