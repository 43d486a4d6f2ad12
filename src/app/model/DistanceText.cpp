#include "DistanceText.h"

#include <cmath>

QString DistanceText::format(double metres, const QLocale &locale)
{
    if (!std::isfinite(metres) || metres < 0)
        return {};
    // Rounded first, so that 999.6 m reads "1,0 km" rather than "1000 m".
    const double whole = std::round(metres);
    if (whole < 1000)
        return locale.toString(int(whole)) + QStringLiteral(" m");
    return locale.toString(metres / 1000.0, 'f', 1) + QStringLiteral(" km");
}

QLocale DistanceText::localeNamed(const QString &name)
{
    // A table without the key reads as Swedish, as an unknown language id does.
    return name.isEmpty() ? QLocale(QLocale::Swedish, QLocale::Sweden) : QLocale(name);
}
