// The baseline of the start-up benchmark: the least a Qt Quick app does before its first
// frame (one window with one rectangle), ending as soon as that frame is shown.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstdlib>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick
        Window { width: 375; height: 667; visible: true; Rectangle { anchors.fill: parent; color: "#e9e4d4" } }
    )");
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    // Ends the moment the first frame is shown, as the app does under --exit-after-first-frame.
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [] { std::_Exit(0); }, Qt::DirectConnection);
    return app.exec();
}
