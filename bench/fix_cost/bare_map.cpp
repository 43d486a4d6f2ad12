// The baseline of the per-fix benchmark: the least a Qt Quick app showing the visitor on the
// park map does. One window holding the same map picture at the scale that covers it, and a
// dot of the avatar's size moved to each fix of an NMEA walk, replayed by Qt's own NMEA source
// at the log's pace, as the app replays it.
//
// usage: bench_fix_cost_bare WALK.nmea MAP.png DOT_SIZE SECONDS
// It ends SECONDS after it started.
#include <QGuiApplication>
#include <QNmeaPositionInfoSource>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 5)
        return 2;
    const QString walk = QString::fromLocal8Bit(argv[1]);
    const QUrl picture = QUrl::fromLocalFile(QString::fromLocal8Bit(argv[2]));
    const double dot = QByteArray(argv[3]).toDouble();
    const int seconds = QByteArray(argv[4]).toInt();

    QQmlApplicationEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("mapSource"), picture);
    engine.rootContext()->setContextProperty(QStringLiteral("dotSize"), dot);
    engine.loadData(R"(
        import QtQuick
        Window {
            width: 375; height: 667; visible: true
            Image {
                objectName: "map"
                source: mapSource
                // Drawn at twice its map pixels, as the app's map picture is, covering the window.
                readonly property real fit: Math.max(parent.width / (sourceSize.width / 2),
                                                     parent.height / (sourceSize.height / 2))
                width: sourceSize.width / 2 * fit
                height: sourceSize.height / 2 * fit
                smooth: true
                Rectangle {
                    objectName: "dot"
                    width: dotSize; height: dotSize; radius: dotSize / 2
                    color: "#381e88e5"; border.color: "#801e88e5"
                }
            }
        }
    )");
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    QQuickItem *map = window->findChild<QQuickItem *>(QStringLiteral("map"));
    QQuickItem *marker = window->findChild<QQuickItem *>(QStringLiteral("dot"));

    auto *file = new QFile(walk, &app);
    if (!file->open(QIODevice::ReadOnly))
        return 1;
    auto *source = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode, &app);
    source->setDevice(file);
    // The walk's corners, so that a fix lands on the picture by a plain linear mapping.
    constexpr double north = 60.44, south = 60.40, west = 14.72, east = 14.81;
    QObject::connect(source, &QGeoPositionInfoSource::positionUpdated, map, [map, marker, dot](const QGeoPositionInfo &fix) {
        const QGeoCoordinate c = fix.coordinate();
        const double x = (c.longitude() - west) / (east - west) * map->width();
        const double y = (north - c.latitude()) / (north - south) * map->height();
        marker->setPosition(QPointF(x - dot / 2, y - dot / 2));
    });
    source->startUpdates();
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    return app.exec();
}
