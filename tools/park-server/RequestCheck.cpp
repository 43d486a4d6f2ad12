/*
 * Decides whether a request's Host and Origin name this server, and works out which address stands
 * for the client. Both checks turn header text into a normal form with originOf() and look it up
 * in allowedOrigins(), so letter case and a spelled-out default port make no difference. Without a
 * public URL the allowed origins contain the port, so setPort() has to come before the checks.
 * peer() stands apart and depends only on the proxy list.
 */
#include "RequestCheck.h"

#include <QHttpServerRequest>

namespace {
// An IPv4 address mapped into IPv6 (the ::ffff: form) becomes plain IPv4, so both spellings
// compare equal.
QHostAddress plain(const QHostAddress &address)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4) : address;
}
} // namespace

RequestCheck::RequestCheck(const QUrl &publicUrl, const QList<QHostAddress> &trustedProxies)
    : m_publicUrl(publicUrl), m_trustedProxies(trustedProxies)
{
}

// Joining makes a repeated header visible: Host values a and b give "a,b", and hostAllowed()
// refuses the comma.
QByteArray RequestCheck::header(const QHttpServerRequest &request, const QByteArray &name)
{
    QByteArray value;
    for (const auto &h : request.headers()) {
        if (h.first.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (!value.isEmpty())
            value += ',';
        value += h.second.trimmed();
    }
    return value;
}

QString RequestCheck::cookie(const QHttpServerRequest &request, const QByteArray &name)
{
    // Cookie headers are joined with "; ", not commas, and a browser sends one.
    for (const auto &h : request.headers()) {
        if (h.first.compare("Cookie", Qt::CaseInsensitive) != 0)
            continue;
        for (const QByteArray &pair : h.second.split(';')) {
            const int equals = pair.indexOf('=');
            // Only the first equals sign splits the pair, so a value such as ab== stays whole.
            if (equals > 0 && pair.left(equals).trimmed() == name)
                return QString::fromLatin1(pair.mid(equals + 1).trimmed());
        }
    }
    return {};
}

QString RequestCheck::originOf(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()
        || !url.userInfo().isEmpty())
        return {};
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    QString host = url.host(QUrl::FullyEncoded).toLower();
    // QUrl gives an IPv6 host without its brackets; they must be back before a port can follow.
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    // With https, port 443 or none adds nothing, and 8443 adds ":8443".
    const int port = url.port(defaultPort);
    return scheme + QStringLiteral("://") + host + (port == defaultPort ? QString() : QStringLiteral(":%1").arg(port));
}

QList<QString> RequestCheck::allowedOrigins() const
{
    if (!m_publicUrl.isEmpty())
        return {originOf(m_publicUrl)};
    QList<QString> origins;
    for (const char *host : {"127.0.0.1", "localhost", "[::1]"})
        origins.append(originOf(QUrl(QStringLiteral("http://%1:%2").arg(QLatin1String(host)).arg(m_port))));
    return origins;
}

bool RequestCheck::hostAllowed(const QHttpServerRequest &request) const
{
    const QByteArray host = header(request, "Host");
    // One name, and nothing but a name and a port.
    if (host.isEmpty() || host.contains(',') || host.contains('/') || host.contains('@') || host.contains('?')
        || host.contains('#'))
        return false;
    // A Host header carries no scheme, so the configured one is filled in, and with it the default
    // port.
    const QString scheme = m_publicUrl.isEmpty() ? QStringLiteral("http") : m_publicUrl.scheme().toLower();
    const QString origin = originOf(QUrl(scheme + QStringLiteral("://") + QString::fromLatin1(host), QUrl::StrictMode));
    // The test for empty matters: a public URL that originOf() cannot use puts an empty string
    // into the allowed list.
    return !origin.isEmpty() && allowedOrigins().contains(origin);
}

bool RequestCheck::originAllowed(const QHttpServerRequest &request) const
{
    const QByteArray site = header(request, "Sec-Fetch-Site").toLower();
    // Browsers send "none" for a navigation the user started, such as a typed address.
    // "same-site", another host of the same site, is refused too.
    if (!site.isEmpty() && site != "same-origin" && site != "none")
        return false;
    const QByteArray origin = header(request, "Origin");
    if (origin.isEmpty())
        return true;
    const QString normal = originOf(QUrl(QString::fromLatin1(origin), QUrl::StrictMode));
    // An origin is a scheme, host and port: a path or anything else means it is not one.
    const QUrl parsed(QString::fromLatin1(origin), QUrl::StrictMode);
    if (normal.isEmpty() || !(parsed.path().isEmpty() || parsed.path() == QLatin1String("/")) || parsed.hasQuery()
        || parsed.hasFragment())
        return false;
    return allowedOrigins().contains(normal);
}

QString RequestCheck::peer(const QHttpServerRequest &request) const
{
    QHostAddress address = plain(request.remoteAddress());
    bool trusted = false;
    for (const QHostAddress &proxy : m_trustedProxies)
        trusted = trusted || plain(proxy).isEqual(address);
    if (trusted) {
        // An absent header still splits into one empty item, so last() has something to return; it
        // parses to a null address and the proxy's own is kept.
        const QList<QByteArray> hops = header(request, "X-Forwarded-For").split(',');
        // The proxy appends the address it saw last; what comes before is the client's own claim.
        const QHostAddress forwarded(QString::fromLatin1(hops.last().trimmed()));
        if (!forwarded.isNull())
            address = plain(forwarded);
    }
    // plain() must have run by now: a mapped IPv4 address would lose its last four bytes here, and
    // all such clients would share one /64. Bytes 8 to 15 are the lower half of the 16.
    if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        Q_IPV6ADDR bytes = address.toIPv6Address();
        for (int i = 8; i < 16; ++i)
            bytes[i] = 0;
        return QHostAddress(bytes).toString() + QStringLiteral("/64");
    }
    return address.toString();
}
