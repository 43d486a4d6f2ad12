#pragma once

#include <QStringList>
#include <QUrl>

class QQmlEngine;

// `vildra --self-test`: compiles every QML file of the app, then opens the main window and lets
// it run briefly; any QML error or warning on the way fails the run.
class SelfTest
{
public:
    // The answer is the process exit code: 0 when everything loaded cleanly.
    static int run(QQmlEngine &engine, const QUrl &mainFile, int runMs = 1500);
};
