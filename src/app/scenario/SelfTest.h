#pragma once

#include <QStringList>
#include <QUrl>

class QQmlEngine;

// `vildra --self-test`: reads the built-in content and both language tables, decodes every
// built-in picture, checks the installed data beside the program (when it is installed), compiles
// every QML file of the app, then opens the main window and lets it run briefly; any failure, QML
// error or warning on the way fails the run. An installed copy is checked this way as it stands.
class SelfTest
{
public:
    // The answer is the process exit code: 0 when everything loaded cleanly.
    static int run(QQmlEngine &engine, const QUrl &mainFile, int runMs = 1500);
};
