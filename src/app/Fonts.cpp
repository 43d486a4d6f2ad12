#include "Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFuture>
#include <QStringList>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// Registers the files and answers the family they hold. The font database is safe to use from
// any thread; the first use reads the system's fonts, which is most of the cost.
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
