#include "Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFuture>
#include <QStringList>
#include <QtConcurrent/QtConcurrentRun>

#ifdef VILDRA_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {
// Registers the files and answers the family they hold. The font database is safe to use from
// any thread; its first use reads the font list (the system's, unless useOwnFacesOnly() ran).
QString registerFiles()
{
    static const QStringList files = {QStringLiteral(":/assets/fonts/Manrope-Medium.ttf"),
                                      QStringLiteral(":/assets/fonts/Manrope-Bold.ttf")};
    QString family;
    for (const QString &file : files) {
        const int id = QFontDatabase::addApplicationFont(file);
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (family.isEmpty() && !families.isEmpty())
            family = families.first();
    }
    // The first text would read the system's font list on the UI thread; here it is read now.
    QFontDatabase::families();
    return family;
}

QFuture<QString> &prepared()
{
    static QFuture<QString> future;
    return future;
}
} // namespace

void Fonts::useOwnFacesOnly()
{
#ifdef VILDRA_HAS_FONTCONFIG
    // Qt's font database takes fontconfig's current configuration; one that names no directory
    // holds only the fonts the app adds to it. Its rules are the rendering defaults a desktop's
    // configuration gives (slight hinting, antialiasing, the default LCD filter): without them
    // fontconfig hints fully, and the desktop's 1x texts come out narrower, breaking lines
    // elsewhere.
    static const char rules[] = R"(<?xml version="1.0"?>
<fontconfig>
  <match target="pattern"><edit name="hintstyle" mode="append"><const>hintslight</const></edit></match>
  <match target="pattern"><edit name="antialias" mode="append"><bool>true</bool></edit></match>
  <match target="pattern"><edit name="lcdfilter" mode="append"><const>lcddefault</const></edit></match>
</fontconfig>)";
    if (FcConfig *config = FcConfigCreate()) {
        if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(rules), FcTrue))
            qWarning("Fonts: the app's own font rules could not be read; fontconfig's defaults apply");
        FcConfigSetCurrent(config); // takes its own reference
        FcConfigDestroy(config);
    }
#endif
}

void Fonts::prepare()
{
    if (!prepared().isValid())
        prepared() = QtConcurrent::run(registerFiles);
}

QString Fonts::install()
{
    static QString family;
    static bool done = false;
    if (done)
        return family;
    family = prepared().isValid() ? prepared().result() : registerFiles();
    done = true;
    if (family.isEmpty())
        return {};
    // The substitution table is not guarded: it is written here, on the thread that draws.
    QFont::insertSubstitution(GOTHAM, family);
    QFont::insertSubstitution(GOTHAM_CFF, family);
    return family;
}
