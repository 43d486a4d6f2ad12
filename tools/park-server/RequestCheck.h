#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <QUrl>

class QHttpServerRequest;

// Whether a request is addressed to this server and, for a POST, sent by its own pages.
// The Host must be the public address (--public-url), or, without one, a loopback name with
// the port listened on (127.0.0.1:PORT, localhost:PORT, [::1]:PORT): a page on another site
// that renames itself to this address (DNS rebinding) sends its own name. A POST whose Origin
// is another site's, or "null", or that the browser marks as cross-site, is refused; without
// these headers (a tool, not a browser) the CSRF token alone decides. Forwarded headers are
// read only from the trusted proxies given (--trusted-proxy), and only for the peer's address.
class RequestCheck
{
public:
    RequestCheck(const QUrl &publicUrl, const QList<QHostAddress> &trustedProxies);

    void setPort(quint16 port) { m_port = port; }

    bool hostAllowed(const QHttpServerRequest &request) const;
    bool originAllowed(const QHttpServerRequest &request) const;
    // Cookies go over https only when the public address is https.
    bool secure() const { return m_publicUrl.scheme() == QLatin1String("https"); }
    // The client's address: the peer, or the last address a trusted proxy added to
    // X-Forwarded-For. IPv6 addresses count by their /64, what one client usually holds.
    QString peer(const QHttpServerRequest &request) const;

    // "scheme://host[:port]" with the default port left out, or empty when it is none.
    static QString originOf(const QUrl &url);
    // A header's value, repeated ones joined with commas; empty when absent.
    static QByteArray header(const QHttpServerRequest &request, const QByteArray &name);
    // The value of one cookie the browser sent; empty when it sent none of that name.
    static QString cookie(const QHttpServerRequest &request, const QByteArray &name);

private:
    QList<QString> allowedOrigins() const;

    QUrl m_publicUrl;
    QList<QHostAddress> m_trustedProxies;
    quint16 m_port = 0;
};
