/*
 * Turns an address into a path by its scheme; the text overload hands over to the URL overload
 * only when it finds a scheme.
 */
#include "ResourcePath.h"

QString ResourcePath::of(const QUrl &url)
{
    if (url.isLocalFile())
        return url.toLocalFile();
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    return url.scheme().isEmpty() ? url.toString() : QString();
}

QString ResourcePath::of(const QString &url)
{
    const QUrl parsed(url);
    if (!parsed.isValid() || parsed.scheme().isEmpty())
        return url;
    return of(parsed);
}
