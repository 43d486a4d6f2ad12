#pragma once

#include <QString>
#include <QUrl>

// The path that Qt's file classes open for an address: a file URL's local path, "qrc:/x" as the
// resource ":/x", a bare path as it is; empty for any other scheme.
class ResourcePath
{
public:
    ResourcePath() = delete;

    static QString of(const QUrl &url);
    // A text that is no address (":/x", "/p/a.jpg") is a path already.
    static QString of(const QString &url);
};
