/*
 * Compiles the QML files found under one resource folder, then creates the main one and pumps
 * events for a while. A message handler installed for that time copies QML complaints into the
 * list that also receives load errors. It reaches the list through a static pointer, since a Qt
 * message handler is a plain function. The list decides the exit code.
 */
#include "SelfTest.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTextStream>
#include <QUrl>

namespace {
QStringList *s_problems = nullptr;
QtMessageHandler s_previous = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // QML reports binding and type errors as warnings with a file in the context or the text.
    const bool fromQml = (context.category && QByteArray(context.category).startsWith("qml"))
        || message.contains(QLatin1String(".qml:"));
    if (s_problems && type >= QtWarningMsg && fromQml)
        s_problems->append(message);
    if (s_previous)
        s_previous(type, context, message);
}
} // namespace

int SelfTest::run(QQmlEngine &engine, const QUrl &mainFile, int runMs)
{
    QStringList problems;
    s_problems = &problems;
    s_previous = qInstallMessageHandler(collect);
    QTextStream out(stdout);

    int files = 0;
    QDirIterator it(QStringLiteral(":/Vildra"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // The iterator yields ":/Vildra/X.qml", so the prefix makes "qrc:/Vildra/X.qml".
        const QUrl url(QStringLiteral("qrc") + it.next());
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
    while (clock.elapsed() < runMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Deleted while the collector is still installed, so warnings raised during teardown count
    // too.
    delete window;

    qInstallMessageHandler(s_previous);
    // The list is a local of this call, so the static pointer must not outlive it.
    s_problems = nullptr;
    for (const QString &p : std::as_const(problems))
        out << "self-test: " << p << '\n';
    out << "self-test: " << files << " QML files, " << problems.size() << " problems\n";
    // Finding no files fails as well: 0 files with 0 problems returns 1.
    return problems.isEmpty() && files > 0 ? 0 : 1;
}
