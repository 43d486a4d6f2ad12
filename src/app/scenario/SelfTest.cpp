/*
 * Checks the program from the inside in one pass and sums the result up as an exit code. The
 * checks append their findings to one list, which a message handler also feeds with what QML
 * reports while components compile and the window runs. That list is a local of run(), reached by
 * the handler through a file-level pointer, so the handler has to go in before the checks and come
 * out before run() returns. Missing installed data or position sources are only printed.
 */
#include "SelfTest.h"

#include "app/Content.h"
#include "app/Language.h"
#include "platform/InstalledData.h"
#include "platform/MediaBackendLibrary.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QGeoPositionInfoSource>
#include <QImageReader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTextStream>
#include <QUrl>

namespace {
// Points at run()'s local list while the self-test runs and is null otherwise, which collect()
// checks before it appends.
QStringList *s_problems = nullptr;
QtMessageHandler s_previous = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // QML reports binding and type errors as warnings with a file in the context or the text.
    const bool fromQml = (context.category && QByteArray(context.category).startsWith("qml"))
        || message.contains(QLatin1String(".qml:"));
    if (s_problems && type >= QtWarningMsg && fromQml)
        s_problems->append(message);
    // Each message is passed on whether or not it was collected, so the usual log output stays
    // complete during the test.
    if (s_previous)
        s_previous(type, context, message);
}

// The built-in tables: the park's content and both languages, with the same keys.
void checkContent(QStringList &problems)
{
    const Content &content = Content::builtIn();
    if (content.sites().isEmpty() || content.tours().isEmpty() || content.mapCoordinateInfo().size() != 4)
        problems.append(Content::PATH + QLatin1String(": the content tables are missing or incomplete"));
    const Language language;
    const QVariantMap english = language.english();
    const QVariantMap swedish = language.swedish();
    // An empty table is reported once as missing, not a second time as a key difference. keys() of
    // a QVariantMap comes out sorted, so comparing the two lists compares the sets of keys,
    // whatever order the tables were written in.
    if (english.isEmpty() || swedish.isEmpty())
        problems.append(QStringLiteral("a language table is missing or unreadable"));
    else if (english.keys() != swedish.keys())
        problems.append(QStringLiteral("the English and Swedish tables have different keys"));
}

// Every picture compiled into the app decodes: the image readers it needs (SVG among them)
// are there.
int checkPictures(QStringList &problems)
{
    int pictures = 0;
    QDirIterator it(QStringLiteral(":/assets"), {QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.svg")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QImageReader reader(file);
        ++pictures;
        // read() decodes the whole picture, so damage behind an intact header shows up too; a null
        // image is its sign of failure.
        if (reader.read().isNull())
            problems.append(file + QLatin1String(": ") + reader.errorString());
    }
    // The count goes back to run(), which treats zero as a failure.
    return pictures;
}
} // namespace

int SelfTest::run(QQmlEngine &engine, const QUrl &mainFile, int runMs)
{
    QStringList problems;
    s_problems = &problems;
    // Installed before the first check so that QML messages from any later step reach the list.
    s_previous = qInstallMessageHandler(collect);
    QTextStream out(stdout);

    checkContent(problems);
    const int pictures = checkPictures(problems);
    const QString installed = InstalledData::dir();
    if (installed.isEmpty())
        out << "self-test: no installed data beside the program (a build tree)\n";
    else if (InstalledData::walk(QStringLiteral("t001_three_sites.nmea")).isEmpty())
        problems.append(installed + QLatin1String(": the installed walks are missing"));
    else
        out << "self-test: installed data in " << installed << '\n';
    // The camera and the sounds come from a library loaded at their first use: it must be found.
    if (!MediaBackendLibrary::backend())
        problems.append(QStringLiteral("the media library (camera and sounds) was not found beside the program"));
    const QStringList positioning = QGeoPositionInfoSource::availableSources();
    out << "self-test: position sources: "
        << (positioning.isEmpty() ? QStringLiteral("none (the map says so)") : positioning.join(QStringLiteral(", "))) << '\n';

    int files = 0;
    QDirIterator it(QStringLiteral(":/Vildra"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // The iterator yields resource paths such as ":/Vildra/Main.qml"; putting "qrc" in front
        // makes the URL "qrc:/Vildra/Main.qml", which the engine can load.
        const QUrl url(QStringLiteral("qrc") + it.next());
        // Compiled but not instantiated. Synchronous loading matters because isError() is asked
        // right after construction.
        QQmlComponent component(&engine, url, QQmlComponent::PreferSynchronous);
        ++files;
        if (component.isError())
            problems.append(url.toString() + QLatin1String(": ") + component.errorString().trimmed());
    }

    QQmlComponent main(&engine, mainFile, QQmlComponent::PreferSynchronous);
    QObject *window = main.create();
    if (!window)
        problems.append(mainFile.toString() + QLatin1String(": ") + main.errorString().trimmed());
    QElapsedTimer clock;
    clock.start();
    // Errors in bindings, timers and delayed loading appear only once events are handled, so the
    // window lives for runMs. Each round handles events for at most about 20 ms before the clock
    // is read again.
    while (clock.elapsed() < runMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Deleted while the handler is still installed, so QML messages during teardown count as well.
    // It is null when creation failed, and then this does nothing.
    delete window;

    qInstallMessageHandler(s_previous);
    s_problems = nullptr;
    for (const QString &p : std::as_const(problems))
        out << "self-test: " << p << '\n';
    out << "self-test: " << files << " QML files, " << pictures << " pictures, " << problems.size() << " problems\n";
    // Finding no QML files or no pictures fails the run even with an empty list, since loops that
    // visited nothing would otherwise pass.
    return problems.isEmpty() && files > 0 && pictures > 0 ? 0 : 1;
}
