#include "DistanceText.h"

#include <algorithm>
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

double DistanceText::stepped(double metres)
{
    if (!std::isfinite(metres) || metres < 0)
        return metres;
    if (metres < 995)
        return std::round(metres / 10) * 10;
    // 995 m and on round to a whole kilometre: "1.0 km", never "995 m".
    return std::max(metres, 1000.0);
}

QLocale DistanceText::localeNamed(const QString &name)
{
    // A table without the key reads as Swedish, as an unknown language id does.
    return name.isEmpty() ? QLocale(QLocale::Swedish, QLocale::Sweden) : QLocale(name);
}
