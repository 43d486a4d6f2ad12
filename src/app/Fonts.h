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

    // Makes the two embedded faces the only ones the app's texts are drawn in where the font list
    // comes from fontconfig: an empty configuration of the app's own replaces the system's, so
    // no start parses the system's configuration or reads its font caches, and a text asking
    // for no family gets the embedded face as well. Call before the first font is used; a no-op
    // on systems without fontconfig.
    static void useOwnFacesOnly();

    // Starts registering the font files on a worker thread, so that the system's font database
    // is read while the window loads. Optional; install() does the work itself without it.
    static void prepare();

    // Registers both weights and the two family names; answers the embedded family's name,
    // empty when the files could not be registered (Qt then falls back to a system face).
    // Waits for prepare()'s work when it is still running.
    static QString install();
};
