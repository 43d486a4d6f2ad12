#pragma once

#include <QString>

// The embedded type face: a free geometric sans in a medium and a bold weight, registered from
// the resources and reachable under the family names the screens ask for, "gotham" and
// "gothamCFF".
class Fonts
{
public:
    Fonts() = delete;

    static inline const QString GOTHAM = QStringLiteral("gotham");
    static inline const QString GOTHAM_CFF = QStringLiteral("gothamCFF");

    // Registers both weights and the two family names; answers the embedded family's name,
    // empty when the files could not be registered (Qt then falls back to a system face).
    static QString install();
};
