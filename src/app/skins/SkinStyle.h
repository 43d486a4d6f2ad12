#pragma once

#include <QColor>
#include <QString>

// Typed reads from the style table for the skins: colours given as "#rrggbb", "0xrrggbb" or a
// number, and numbers given as text or number. A missing or unreadable value gives the fallback.
class SkinStyle
{
public:
    SkinStyle() = delete;

    static QColor color(const QString &selector, const QString &property, const QColor &fallback = {});
    static double number(const QString &selector, const QString &property, double fallback = 0);
    static QString text(const QString &selector, const QString &property, const QString &fallback = {});
    // A picture property as a path QFile and the image readers take (":/assets/…"); empty when unset.
    static QString imagePath(const QString &selector, const QString &property);

    static QColor parseColor(const QVariant &value, const QColor &fallback = {});
};
