#pragma once

#include <QString>

// The files an installed app keeps beside itself, under <prefix>/share/vildra, where <prefix> is
// the directory above the executable's (…/bin/vildra): found from where the program lies, so a
// copy moved elsewhere still finds its own. A build tree has none; nothing is looked up in it.
class InstalledData
{
public:
    InstalledData() = delete;

    // <prefix>/share/vildra for the running executable; empty when there is no such directory.
    static QString dir();
    // The same for an executable in `executableDir`.
    static QString dirFor(const QString &executableDir);

    // The installed walk of that bare file name (t001_three_sites.nmea) under dir()/nmea; empty
    // when there is none, or when `name` is a path rather than a name.
    static QString walk(const QString &name);
    static QString walkIn(const QString &dataDir, const QString &name);
};
