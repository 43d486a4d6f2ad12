#pragma once

#include <QLocale>
#include <QString>

// A walking distance as the visitor reads it: whole metres under one kilometre ("350 m"), else
// kilometres with one decimal in the language's own number format ("1,2 km" in Swedish,
// "1.2 km" in English).
class DistanceText
{
public:
    static QString format(double metres, const QLocale &locale);
    // A distance rounded as a walking visitor's bar shows it: to 10 m under a kilometre, as it
    // is beyond (format() gives it one decimal there). A phone's fix is good to five or ten
    // metres, so whole metres would only flicker with every step; NaN stays NaN.
    static double stepped(double metres);
    // The number format a language table names under "numberLocale" ("sv_SE", "en_GB"), never
    // the system's; Swedish when the table names none.
    static QLocale localeNamed(const QString &name);
};
