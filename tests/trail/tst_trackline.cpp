#include "SoftwareWindow.h"
#include "app/component/TrackLine.h"
#include "app/component/TrackPaintNode.h"

#include <QScopeGuard>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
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
    void dashesRunOnAcrossSegments();
    void noSegmentAcrossABreak();
    void keptInsideTheClippingViewport();
    // Tiles written straight into the window: the painter's stamp to the pixel, at whole and
    // part pixels of scroll, in a viewport whose edges fall on whole pixels or between them.
    void writtenTilesLookStamped_data();
    void writtenTilesLookStamped();
    void looksAsADashedPenStrokesIt_data();
    void looksAsADashedPenStrokesIt();
    void aWalkGrownPointByPointLooksAsOneSetAtOnce_data();
    void aWalkGrownPointByPointLooksAsOneSetAtOnce();
    void aZoomedOutLineKeepsToTheWalk();

private:
    static bool isTrack(const QImage &image, QPointF at);
    // The share of window points from `a` to `b` (window coordinates) that show the track.
    static double coverage(const QImage &image, QPointF a, QPointF b);
};

double TestTrackLine::coverage(const QImage &image, QPointF a, QPointF b)
{
    const int steps = std::max(1, int(QLineF(a, b).length() * 2));
    int hits = 0;
    for (int i = 0; i <= steps; ++i)
        hits += isTrack(image, a + (b - a) * (double(i) / steps)) ? 1 : 0;
    return double(hits) / (steps + 1);
}

bool TestTrackLine::isTrack(const QImage &image, QPointF at)
{
    // Every window here is 300 logical pixels wide; the grab is in device pixels.
    const QColor c = image.pixelColor((at * (image.width() / 300.0)).toPoint());
    const QColor want = TrackLine::COLOR;
    return std::abs(c.red() - want.red()) < 40 && std::abs(c.green() - want.green()) < 40 && std::abs(c.blue() - want.blue()) < 40;
}

void TestTrackLine::drawnWhereTheLineIs()
{
    QQuickWindow window;
    SHOW_SOFTWARE_WINDOW(window, 300, 300);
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
    // Dashed: along a segment most of it shows, never all.
    auto dashed = [](double share) { return share > 0.45 && share < 0.85; };
    // The first frame of a new scale draws the line thin; the next one from its tiles.
    window.grabWindow();
    QCoreApplication::processEvents();
    QImage image = window.grabWindow();
    QVERIFY2(dashed(coverage(image, shown(QPointF(30, 20)), shown(QPointF(90, 20)))),
             qPrintable(QString::number(coverage(image, shown(QPointF(30, 20)), shown(QPointF(90, 20))))));
    QVERIFY(dashed(coverage(image, shown(QPointF(100, 30)), shown(QPointF(100, 90)))));
    QCOMPARE(coverage(image, shown(QPointF(30, 40)), shown(QPointF(90, 40))), 0.0);
    QCOMPARE(coverage(image, shown(QPointF(30, 25)), shown(QPointF(90, 25))), 0.0);

    // A pan moves the line with the map.
    map.setPosition(QPointF(-50, -40));
    image = window.grabWindow();
    QVERIFY(dashed(coverage(image, shown(QPointF(30, 20)), shown(QPointF(90, 20)))));
    QCOMPARE(coverage(image, shown(QPointF(30, 40)), shown(QPointF(90, 40))), 0.0);

    // A new point: its segment shows, the old ones stay.
    line.append(QPointF(40, 100));
    image = window.grabWindow();
    QVERIFY(dashed(coverage(image, shown(QPointF(90, 100)), shown(QPointF(50, 100)))));
    QVERIFY(dashed(coverage(image, shown(QPointF(30, 20)), shown(QPointF(90, 20)))));

    // A new scale: drawn directly the first frame, from new tiles once it holds.
    map.setScale(1.5);
    map.setPosition(QPointF(-20, -10));
    image = window.grabWindow();
    QVERIFY(coverage(image, shown(QPointF(30, 20)), shown(QPointF(90, 20))) > 0.45);
    // The frame after asks for itself.
    QCoreApplication::processEvents();
    image = window.grabWindow();
    QVERIFY(dashed(coverage(image, shown(QPointF(30, 20)), shown(QPointF(90, 20)))));
    QVERIFY(dashed(coverage(image, shown(QPointF(100, 30)), shown(QPointF(100, 90)))));
    QCOMPARE(coverage(image, shown(QPointF(30, 40)), shown(QPointF(90, 40))), 0.0);
    // At its whole width again (4.5 pixels at this scale), not the pinch's one pixel.
    QVERIFY(dashed(coverage(image, shown(QPointF(30, 20)) + QPointF(0, 1.4), shown(QPointF(90, 20)) + QPointF(0, 1.4))));
    QVERIFY(dashed(coverage(image, shown(QPointF(30, 20)) - QPointF(0, 1.4), shown(QPointF(90, 20)) - QPointF(0, 1.4))));
}

void TestTrackLine::dashesRunOnAcrossSegments()
{
    // The pattern continues from one segment into the next: a walk of many short steps (each
    // shorter than a dash) still shows gaps, and a straight walk in steps dashes as one segment.
    const double width = 2;
    double along = 0;
    std::vector<std::pair<double, double>> pieces; // in map pixels along the walk
    for (int i = 0; i < 40; ++i) {
        const QPointF a(i * 1.5, 0), b((i + 1) * 1.5, 0);
        for (const auto &[from, to] : TrackLine::dashesOf(a, b, along, width))
            pieces.emplace_back(along + from * 1.5, along + to * 1.5);
        along += 1.5;
    }
    const auto whole = TrackLine::dashesOf(QPointF(0, 0), QPointF(60, 0), 0, width);
    // Merge touching pieces: they must give the whole segment's dashes.
    std::vector<std::pair<double, double>> merged;
    for (const auto &p : pieces) {
        if (!merged.empty() && std::abs(merged.back().second - p.first) < 1e-9)
            merged.back().second = p.second;
        else
            merged.push_back(p);
    }
    QCOMPARE(merged.size(), whole.size());
    for (size_t i = 0; i < whole.size(); ++i) {
        QVERIFY(std::abs(merged[i].first - whole[i].first * 60) < 1e-9);
        QVERIFY(std::abs(merged[i].second - whole[i].second * 60) < 1e-9);
    }
    QVERIFY(whole.size() > 3);
    QVERIFY(std::abs((whole[0].second - whole[0].first) * 60 - TrackLine::DASH * width) < 1e-9);
}

void TestTrackLine::noSegmentAcrossABreak()
{
    QQuickWindow window;
    SHOW_SOFTWARE_WINDOW(window, 300, 300);
    QQuickItem map(window.contentItem());
    TrackLine line(&map);
    line.setSize(QSizeF(300, 300));
    line.setLineWidth(3);
    // Two lines: along the top, then, after a break, along the bottom.
    line.setPoints({QPointF(20, 20), QPointF(280, 20), QPointF(280, 280), QPointF(20, 280)}, {2});
    QCOMPARE(line.lineCount(), 2);
    QImage image = window.grabWindow();
    QVERIFY(coverage(image, QPointF(30, 20), QPointF(270, 20)) > 0.45);
    QVERIFY(coverage(image, QPointF(270, 280), QPointF(30, 280)) > 0.45);
    QCOMPARE(coverage(image, QPointF(280, 30), QPointF(280, 270)), 0.0);
    // The next point of the second line joins it; a point that begins a third does not.
    line.append(QPointF(20, 150));
    line.append(QPointF(150, 150), true);
    line.append(QPointF(150, 60));
    image = window.grabWindow();
    QVERIFY(coverage(image, QPointF(20, 270), QPointF(20, 160)) > 0.45);
    QCOMPARE(coverage(image, QPointF(30, 150), QPointF(140, 150)), 0.0);
    QVERIFY(coverage(image, QPointF(150, 140), QPointF(150, 70)) > 0.45);
    QCOMPARE(line.lineCount(), 3);
}

void TestTrackLine::keptInsideTheClippingViewport()
{
    // The map's viewport clips: the track never shows over what lies around it (the status
    // bar, the toolbar), at any scale or scroll.
    QQuickWindow window;
    SHOW_SOFTWARE_WINDOW(window, 300, 300);
    // Inside a clipping page (the screens' navigator clips too), as the map is.
    QQuickItem page(window.contentItem());
    page.setSize(QSizeF(300, 300));
    page.setClip(true);
    QQuickItem viewport(&page);
    viewport.setPosition(QPointF(0, 50));
    viewport.setSize(QSizeF(300, 200));
    viewport.setClip(true);
    QQuickItem map(&viewport);
    map.setTransformOrigin(QQuickItem::TopLeft);
    TrackLine line(&map);
    line.setSize(QSizeF(1000, 1000));
    line.setLineWidth(4);
    // Up and down through the whole window, past the viewport's top and bottom.
    line.setPoints({QPointF(100, -300), QPointF(100, 600), QPointF(60, 600), QPointF(60, -300)});
    for (double scale : {1.0, 2.0, 0.5}) {
        for (QPointF at : {QPointF(0, 0), QPointF(-10, -60), QPointF(10, 40)}) {
            map.setScale(scale);
            map.setPosition(at);
            window.grabWindow();
            QCoreApplication::processEvents();
            const QImage image = window.grabWindow();
            const double x = 100 * scale + at.x();
            QVERIFY2(coverage(image, QPointF(x, 60), QPointF(x, 240)) > 0.45, qPrintable(QStringLiteral("scale %1").arg(scale)));
            QVERIFY2(coverage(image, QPointF(x, 0), QPointF(x, 48)) == 0.0, qPrintable(QStringLiteral("above, scale %1").arg(scale)));
            QVERIFY2(coverage(image, QPointF(x, 252), QPointF(x, 299)) == 0.0, qPrintable(QStringLiteral("below, scale %1").arg(scale)));
        }
    }
}

void TestTrackLine::writtenTilesLookStamped_data()
{
    QTest::addColumn<QRectF>("viewport");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("scroll");
    QTest::newRow("whole pixels") << QRectF(0, 40, 300, 220) << 2.0 << QPointF(-64, -128);
    QTest::newRow("scrolled by part of a pixel") << QRectF(0, 40, 300, 220) << 1.37 << QPointF(-33.3, -17.6);
    QTest::newRow("viewport edges between pixels") << QRectF(7.5, 33.25, 270.5, 201.5) << 1.0 << QPointF(-5.5, 3.75);
}

void TestTrackLine::writtenTilesLookStamped()
{
    QFETCH(QRectF, viewport);
    QFETCH(double, scale);
    QFETCH(QPointF, scroll);
    QQuickWindow window;
    SHOW_SOFTWARE_WINDOW(window, 300, 300);
    QQuickItem clip(window.contentItem());
    clip.setPosition(viewport.topLeft());
    clip.setSize(viewport.size());
    clip.setClip(true);
    QQuickItem map(&clip);
    map.setTransformOrigin(QQuickItem::TopLeft);
    map.setScale(scale);
    map.setPosition(scroll);
    TrackLine line(&map);
    line.setSize(QSizeF(1000, 1000));
    line.setLineWidth(2);
    // A walk that winds through many tiles and across every edge of the viewport.
    std::vector<QPointF> points;
    for (int i = 0; i < 400; ++i) {
        const double t = i / 400.0 * 2 * M_PI;
        points.emplace_back(200 + 190 * std::sin(3 * t), 200 + 190 * std::sin(4 * t + 0.4));
    }
    const auto grab = [&window, &line, &points](bool direct) {
        TrackPaintNode::directFill = direct;
        line.setPoints(points); // drawn again from scratch
        window.grabWindow(); // the tiles at this scale
        QCoreApplication::processEvents();
        const QImage image = window.grabWindow();
        TrackPaintNode::directFill = true;
        return image;
    };
    const QImage written = grab(true);
    const QImage stamped = grab(false);
    int drawn = 0;
    int differ = 0;
    for (int y = 0; y < stamped.height(); ++y)
        for (int x = 0; x < stamped.width(); ++x) {
            drawn += stamped.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
            differ += written.pixel(x, y) != stamped.pixel(x, y) ? 1 : 0;
        }
    QVERIFY2(drawn > 2000, "the track hardly shows");
    QVERIFY2(differ == 0, qPrintable(QStringLiteral("%1 pixels differ").arg(differ)));
}

Q_DECLARE_METATYPE(std::vector<QPointF>)

void TestTrackLine::looksAsADashedPenStrokesIt_data()
{
    QTest::addColumn<std::vector<QPointF>>("points");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("position");

    // A day's walk: steps of two map pixels, shorter than a dash, round a bend.
    std::vector<QPointF> bend;
    for (int i = 0; i <= 90; ++i) {
        const double t = i * 2.0 / 60;
        bend.emplace_back(80 + 60 * std::cos(t), 80 + 60 * std::sin(t));
    }
    // Sharp turns every few pixels, where the joins show.
    std::vector<QPointF> zigzag;
    for (int i = 0; i <= 24; ++i)
        zigzag.emplace_back(10 + i * 5, i % 2 ? 30 : 40);
    QTest::newRow("short steps round a bend") << bend << 1.5 << QPointF(-20, -10);
    QTest::newRow("zigzag, between whole pixels") << zigzag << 2.0 << QPointF(-3.3, 20.6);
    QTest::newRow("one long segment over many tiles") << std::vector<QPointF>{QPointF(5, 8), QPointF(140, 131)} << 1.0 << QPointF(0, 0);
    QTest::newRow("a steep line, zoomed in") << std::vector<QPointF>{QPointF(40, 5), QPointF(47, 60), QPointF(30, 90)} << 3.0 << QPointF(-60, -15);
}

void TestTrackLine::looksAsADashedPenStrokesIt()
{
    // The tiles are filled without the painter: they must still hold the pixels a dashed pen
    // (flat caps, round joins, the pattern running on through the points) strokes.
    QFETCH(std::vector<QPointF>, points);
    QFETCH(double, scale);
    QFETCH(QPointF, position);
    QQuickWindow window;
    SHOW_SOFTWARE_WINDOW(window, 300, 300);
    QQuickItem map(window.contentItem());
    map.setTransformOrigin(QQuickItem::TopLeft);
    map.setScale(scale);
    map.setPosition(position);
    TrackLine line(&map);
    line.setSize(QSizeF(1000, 1000));
    line.setLineWidth(3);
    line.setPoints(points);
    window.grabWindow();
    QCoreApplication::processEvents(); // the frame after a new scale draws from the tiles
    const QImage shown = window.grabWindow();

    // The same line through a pen, at the same device pixels (the tiles stand on whole ones).
    const double ratio = shown.width() / 300.0;
    QImage stroked(shown.size(), QImage::Format_ARGB32_Premultiplied);
    stroked.fill(Qt::white);
    {
        QPainter painter(&stroked);
        painter.setTransform(QTransform::fromScale(scale * ratio, scale * ratio)
                             * QTransform::fromTranslate(std::round(position.x() * ratio), std::round(position.y() * ratio)));
        QPen pen(TrackLine::COLOR, 3, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
        pen.setDashPattern({TrackLine::DASH, TrackLine::GAP});
        painter.setPen(pen);
        painter.drawPolyline(points.data(), int(points.size()));
    }
    auto lit = [](const QImage &image, int x, int y) {
        const QColor c = image.pixelColor(x, y);
        const QColor want = TrackLine::COLOR;
        return std::abs(c.red() - want.red()) < 40 && std::abs(c.green() - want.green()) < 40 && std::abs(c.blue() - want.blue()) < 40;
    };
    int both = 0, either = 0, penOnly = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const bool a = lit(shown, x, y), b = lit(stroked, x, y);
            both += a && b;
            either += a || b;
            penOnly += b && !a;
        }
    QVERIFY(both > 200);
    // Edge pixels may fall either way; a dash out of step, a missing join or a wrong width
    // leaves far more apart.
    const double overlap = double(both) / either;
    QVERIFY2(overlap > 0.97, qPrintable(QStringLiteral("overlap %1 (%2 drawn by the pen alone)").arg(overlap).arg(penOnly)));
}

void TestTrackLine::aWalkGrownPointByPointLooksAsOneSetAtOnce_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("framesEvery"); // points added between two frames
    QTest::addColumn<int>("length");      // points in the walk
    // Drawn in the window's own frames and read back from the screen, where a frame paints only
    // what changed since the last (a grab paints the whole window anew).
    QTest::addColumn<bool>("onScreen");
    // The tiles stamped by the painter rather than written into the window: each new segment
    // must reach the stamp's own picture of the tile too.
    QTest::addColumn<bool>("stamped");
    // Zoomed out, most new points lie closer than a pixel to the last: the walk's last point is
    // drawn and then replaced by the next, and the tiles under both must follow.
    QTest::newRow("zoomed out, a frame a point") << 0.3 << 1 << 600 << false << false;
    QTest::newRow("zoomed out, a frame every 7 points") << 0.3 << 7 << 600 << false << false;
    QTest::newRow("zoomed in, a frame a point") << 2.0 << 1 << 600 << false << false;
    // Longer than the hardware renderers' chunk of triangles: new points past its end.
    QTest::newRow("zoomed out, a long walk, a frame a point") << 0.3 << 1 << 2300 << false << false;
    QTest::newRow("on screen, zoomed out, a frame a point") << 0.3 << 1 << 600 << true << false;
    QTest::newRow("on screen, zoomed in, a frame every 3 points") << 2.0 << 3 << 600 << true << false;
    QTest::newRow("stamped, zoomed in, a frame a point") << 2.0 << 1 << 600 << false << true;
    QTest::newRow("stamped, on screen, zoomed out, a frame every 3 points") << 0.3 << 3 << 600 << true << true;
}

void TestTrackLine::aWalkGrownPointByPointLooksAsOneSetAtOnce()
{
    QFETCH(double, scale);
    QFETCH(int, framesEvery);
    QFETCH(int, length);
    QFETCH(bool, onScreen);
    QFETCH(bool, stamped);
    TrackPaintNode::directFill = !stamped;
    const auto restore = qScopeGuard([] { TrackPaintNode::directFill = true; });
    // A walk spiralling out, never over its own path, with a break; steps of a map pixel or two.
    std::vector<QPointF> walk;
    for (int i = 0; i < length; ++i) {
        const double r = 20 + 115.0 * i / length;
        const double t = i / 40.0;
        walk.emplace_back(150 + r * std::sin(t) + 0.6 * std::sin(i * 0.9), 150 + r * std::cos(t) + 0.5 * std::cos(i * 1.7));
    }
    const std::vector<int> breaks{350};
    auto windowWith = [&](QQuickWindow &window, QQuickItem &map) {
        window.resize(300, 300);
        window.setColor(Qt::white);
        window.show();
        map.setParentItem(window.contentItem());
        map.setTransformOrigin(QQuickItem::TopLeft);
        map.setScale(scale);
        map.setPosition(scale > 1 ? QPointF(-100, -60) : QPointF(10, 20));
    };
    QQuickWindow grown;
    QQuickItem grownMap;
    windowWith(grown, grownMap);
    // On any renderer: its own picture of the walk set at once is the measure.
    QVERIFY(QTest::qWaitForWindowExposed(&grown));
    TrackLine line(&grownMap);
    line.setSize(QSizeF(400, 400));
    line.setLineWidth(3);
    line.setPoints({walk[0], walk[1]});
    grown.grabWindow();
    QCoreApplication::processEvents();
    grown.grabWindow(); // the tiles at this scale
    QSignalSpy frames(&grown, &QQuickWindow::frameSwapped);
    auto nextFrame = [&] {
        frames.clear();
        grown.update();
        return frames.wait(2000);
    };
    if (onScreen) {
        if (grown.rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
            QSKIP("the screen is read back from the software renderer's frames");
        QVERIFY(nextFrame());
    }
    for (size_t i = 2; i < walk.size(); ++i) {
        line.append(walk[i], std::find(breaks.begin(), breaks.end(), int(i)) != breaks.end());
        if (i % size_t(framesEvery) == 0) {
            if (onScreen)
                QVERIFY(nextFrame());
            else
                grown.grabWindow();
        }
    }
    QVERIFY(!onScreen || nextFrame());
    const QImage afterGrowing = onScreen ? grown.screen()->grabWindow(grown.winId()).toImage().convertToFormat(QImage::Format_RGB32)
                                         : grown.grabWindow();

    QQuickWindow whole;
    QQuickItem wholeMap;
    windowWith(whole, wholeMap);
    QVERIFY(QTest::qWaitForWindowExposed(&whole));
    TrackLine once(&wholeMap);
    once.setSize(QSizeF(400, 400));
    once.setLineWidth(3);
    once.setPoints(walk, breaks);
    whole.grabWindow();
    QCoreApplication::processEvents();
    const QImage setAtOnce = whole.grabWindow();
    QCOMPARE(line.pointCount(), once.pointCount());
    QCOMPARE(line.lineCount(), 2);
    int differ = 0, lit = 0;
    for (int y = 0; y < afterGrowing.height(); ++y)
        for (int x = 0; x < afterGrowing.width(); ++x) {
            differ += QColor(afterGrowing.pixel(x, y)).rgb() != QColor(setAtOnce.pixel(x, y)).rgb();
            lit += setAtOnce.pixel(x, y) != qRgb(255, 255, 255);
        }
    QVERIFY2(lit > 300, qPrintable(QString::number(lit)));
    QVERIFY2(differ == 0, qPrintable(QStringLiteral("%1 pixels differ").arg(differ)));
}

void TestTrackLine::aZoomedOutLineKeepsToTheWalk()
{
    // A long day's dense walk seen whole: far fewer points drawn, none of the walk more than the
    // allowed error from the line, every line's ends kept.
    std::vector<QPointF> walk;
    for (int i = 0; i < 20000; ++i) {
        const double t = double(i) / 20000 * 2 * M_PI;
        // With a phone's wobble of a few map pixels every few points.
        walk.emplace_back(1000 * (0.5 + 0.45 * std::sin(5 * t)) + 2 * std::sin(i * 0.7), 1500 * (0.5 + 0.45 * std::sin(6 * t + 0.5)) + 1.5 * std::cos(i * 1.1));
    }
    const std::vector<int> breaks{7000, 7001, 15000};
    TrackPaintNode node(nullptr, nullptr);
    node.setTrack(walk, breaks, 3, TrackLine::COLOR);
    for (const double pixelsPerUnit : {0.1, 0.4, 1.0, 4.0}) {
        const std::vector<QPointF> drawn = node.simplified(pixelsPerUnit);
        const double error = TrackPaintNode::TILE_ERROR / pixelsPerUnit;
        if (pixelsPerUnit < 0.2)
            QVERIFY2(drawn.size() < walk.size() / 10, qPrintable(QString::number(drawn.size())));
        // Each point of the walk lies within the error of the drawn line, in the walk's order:
        // of the drawn segment that ends at the first drawn point not yet passed.
        auto distance = [](QPointF p, QPointF a, QPointF b) {
            const QPointF ab = b - a;
            const double l2 = QPointF::dotProduct(ab, ab);
            const double t = l2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / l2, 0.0, 1.0) : 0.0;
            return QLineF(p, a + ab * t).length();
        };
        size_t k = 0;
        for (size_t i = 0; i < walk.size(); ++i) {
            while (k < drawn.size() && drawn[k] != walk[i]
                   && !(k > 0 && distance(walk[i], drawn[k - 1], drawn[k]) <= error * 1.000001))
                ++k;
            QVERIFY2(k < drawn.size(), qPrintable(QStringLiteral("point %1 strays at %2 px/unit").arg(i).arg(pixelsPerUnit)));
        }
        for (int b : breaks) {
            QVERIFY(std::find(drawn.begin(), drawn.end(), walk[size_t(b)]) != drawn.end());
            QVERIFY(std::find(drawn.begin(), drawn.end(), walk[size_t(b) - 1]) != drawn.end());
        }
        QCOMPARE(drawn.back(), walk.back());
        QCOMPARE(drawn.front(), walk.front());
    }
}

// At a phone's two device pixels per point, where a clip in the wrong unit once let the track
// over the toolbar.
int main(int argc, char **argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QGuiApplication app(argc, argv);
    TestTrackLine test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_trackline.moc"
