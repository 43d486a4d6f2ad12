#include "app/component/TrackLine.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

// The walked track as the software renderer draws it, read back from the window's pixels: the
// tiles land where the line is, follow a pan, take new points, and follow a new scale.
class TestTrackLine : public QObject
{
    Q_OBJECT
private slots:
    void drawnWhereTheLineIs();

private:
    static bool isTrack(const QImage &image, QPointF at);
};

bool TestTrackLine::isTrack(const QImage &image, QPointF at)
{
    const QColor c = image.pixelColor((at * image.devicePixelRatio()).toPoint());
    const QColor want = TrackLine::COLOR;
    return std::abs(c.red() - want.red()) < 40 && std::abs(c.green() - want.green()) < 40 && std::abs(c.blue() - want.blue()) < 40;
}

void TestTrackLine::drawnWhereTheLineIs()
{
    QQuickWindow window;
    window.resize(300, 300);
    window.setColor(Qt::white);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (window.rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
        QSKIP("the pixels are read back from the software renderer");
    // The map: scaled about its top-left corner and moved, as the scroller does.
    QQuickItem map(window.contentItem());
    map.setTransformOrigin(QQuickItem::TopLeft);
    map.setScale(2);
    map.setPosition(QPointF(-20, -10));
    TrackLine line(&map);
    line.setSize(QSizeF(1000, 1000));
    line.setLineWidth(3);
    line.setPoints({QPointF(20, 20), QPointF(100, 20), QPointF(100, 100)});

    // Map point p shows at 2p + (-20, -10).
    auto shown = [&map](QPointF p) { return p * map.scale() + map.position(); };
    QImage image = window.grabWindow();
    QVERIFY(isTrack(image, shown(QPointF(60, 20))));
    QVERIFY(isTrack(image, shown(QPointF(100, 60))));
    QVERIFY(!isTrack(image, shown(QPointF(60, 40))));
    QVERIFY(!isTrack(image, shown(QPointF(60, 25))));

    // A pan moves the line with the map.
    map.setPosition(QPointF(-50, -40));
    image = window.grabWindow();
    QVERIFY(isTrack(image, shown(QPointF(60, 20))));
    QVERIFY(!isTrack(image, shown(QPointF(60, 40))));

    // A new point: its segment shows, the old ones stay.
    line.append(QPointF(40, 100));
    image = window.grabWindow();
    QVERIFY(isTrack(image, shown(QPointF(70, 100))));
    QVERIFY(isTrack(image, shown(QPointF(60, 20))));

    // A new scale: drawn directly the first frame, from new tiles once it holds.
    map.setScale(1.5);
    map.setPosition(QPointF(-20, -10));
    image = window.grabWindow();
    QVERIFY(isTrack(image, shown(QPointF(60, 20))));
    // The frame after asks for itself.
    QCoreApplication::processEvents();
    image = window.grabWindow();
    QVERIFY(isTrack(image, shown(QPointF(60, 20))));
    QVERIFY(isTrack(image, shown(QPointF(100, 60))));
    QVERIFY(!isTrack(image, shown(QPointF(60, 40))));
    // At its whole width again (4.5 pixels at this scale), not the pinch's one pixel.
    QVERIFY(isTrack(image, shown(QPointF(60, 20)) + QPointF(0, 1.4)));
    QVERIFY(isTrack(image, shown(QPointF(60, 20)) - QPointF(0, 1.4)));
}

QTEST_MAIN(TestTrackLine)
#include "tst_trackline.moc"
