#include "Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

QString Fonts::install()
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
    if (family.isEmpty())
        return {};
    QFont::insertSubstitution(GOTHAM, family);
    QFont::insertSubstitution(GOTHAM_CFF, family);
    return family;
}
