/*
 * Paints one pattern through PaintedSkin and through QQuickPaintedItem and counts the pixels in
 * which the two window grabs differ, then follows a skin's paint calls while it is hidden and
 * shown again. placeItem() puts an item into a window, frame() renders and grabs it, and
 * showsFill() looks at the pixel in the item's middle. main() settles the pixel ratio before the
 * application exists, so it holds for the windows of all tests.
 */
#include "SoftwareWindow.h"
#include "app/skins/PaintedSkin.h"

#include <QGuiApplication>
#include <QPainter>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QtTest>

// The skins' base against Qt's own painted item: the same picture on screen, pixel for pixel,
// at fractional sizes, places and pixel ratios; and a hidden skin paints nothing until shown.
class TestPaintedSkin : public QObject
{
    Q_OBJECT
private slots:
    void drawsWhatQtsPaintedItemDraws_data();
    void drawsWhatQtsPaintedItemDraws();
    void hiddenSkinPaintsOnlyOnceShown_data();
    void hiddenSkinPaintsOnlyOnceShown();
    void changeWhileHiddenShowsWhenShownAgain();
};

namespace {
// Edges, a one-unit line along the bottom, a curve and a translucent fill: what rounding the
// size, scaling the painter or a wrong hint would move.
void paintPattern(QPainter *painter, const QSizeF &size, const QColor &fill)
{
    painter->fillRect(QRectF(QPointF(0, 0), size), QColor(0, 128, 0, 160));
    painter->setPen(QPen(Qt::red, 1));
    // A pen one unit wide covers half a unit on each side, so at height - 0.5 the line fills just
    // the last unit: for a height of 40 it runs from 39 to 40.
    painter->drawLine(QPointF(0, size.height() - 0.5), QPointF(size.width(), size.height() - 0.5));
    painter->setBrush(fill);
    // The ellipse spans 20 to 75 % of the width and 10 to 80 % of the height, so it covers the
    // item's middle, where showsFill() looks for the fill.
    painter->drawEllipse(QRectF(size.width() * 0.2, size.height() * 0.1, size.width() * 0.55, size.height() * 0.7));
}

class QtPainted : public QQuickPaintedItem
{
public:
    void paint(QPainter *painter) override { paintPattern(painter, size(), Qt::blue); }
};

// Counts its paint calls. fill is a plain field, so a test that changes it has to call update()
// for the new colour to be drawn.
class Skin : public PaintedSkin
{
public:
    void paint(QPainter *painter) override
    {
        ++paints;
        paintPattern(painter, size(), fill);
    }
    int paints = 0;
    QColor fill = Qt::blue;
};

// Sets only the visual parent, which does not own the item; the tests delete it or keep it on the
// stack.
void placeItem(QQuickItem *item, QQuickWindow &window, const QRectF &place)
{
    item->setParentItem(window.contentItem());
    item->setPosition(place.topLeft());
    item->setSize(place.size());
}

// Renders a frame and answers what it shows.
QImage frame(QQuickWindow &window)
{
    // The grab renders before it returns, so the paint counts can be read straight after it.
    return window.grabWindow();
}

// Scene positions are in units and the image in device pixels. At a ratio of 1.5 the middle of a
// 100 × 60 item at the origin, (50, 30), is read at (75, 45). Each channel may be off by up to 7.
bool showsFill(const QImage &image, const QQuickItem &item, qreal ratio, const QColor &fill)
{
    const QPoint middle = (item.mapToScene(QPointF(item.width() / 2, item.height() / 2)) * ratio).toPoint();
    const QColor seen = image.pixelColor(middle);
    return qAbs(seen.red() - fill.red()) < 8 && qAbs(seen.green() - fill.green()) < 8 && qAbs(seen.blue() - fill.blue()) < 8;
}
} // namespace

void TestPaintedSkin::drawsWhatQtsPaintedItemDraws_data()
{
    QTest::addColumn<QRectF>("place");
    QTest::addColumn<bool>("antialiasing");
    QTest::newRow("whole units") << QRectF(10, 10, 120, 40) << true;
    QTest::newRow("a row's fractional size") << QRectF(14.5, 10.25, 345.3, 84.2) << true;
    QTest::newRow("fractions rounding up") << QRectF(3.3, 100.7, 50.6, 20.5) << false;
    QTest::newRow("thinner than a unit") << QRectF(20, 20, 0.4, 30) << true;
}

void TestPaintedSkin::drawsWhatQtsPaintedItemDraws()
{
    QFETCH(QRectF, place);
    QFETCH(bool, antialiasing);
    QQuickWindow window;
    SHOW_SOFTWARE_WINDOW(window, 400, 240);

    auto *reference = new QtPainted;
    placeItem(reference, window, place);
    // Qt's painted item has antialiasing of its own for its painter, which the skins set.
    reference->setAntialiasing(antialiasing);
    const QImage expected = frame(window);
    // Removed before the skin is drawn at the same place, or the translucent fills of both would
    // add up.
    delete reference;

    auto *skin = new Skin;
    placeItem(skin, window, place);
    skin->setAntialiasing(antialiasing);
    const QImage shown = frame(window);
    // The loop reads both images by the same coordinates, so their sizes have to agree first.
    QCOMPARE(shown.size(), expected.size());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            differing += shown.pixel(x, y) != expected.pixel(x, y);
    QCOMPARE(differing, 0);
    delete skin;
}

void TestPaintedSkin::hiddenSkinPaintsOnlyOnceShown_data()
{
    QTest::addColumn<bool>("hideParent");
    QTest::newRow("the skin hidden") << false;
    QTest::newRow("its parent hidden") << true;
}

void TestPaintedSkin::hiddenSkinPaintsOnlyOnceShown()
{
    QFETCH(bool, hideParent);
    QQuickWindow window;
    SHOW_SOFTWARE_WINDOW(window, 200, 200);
    QQuickItem parent(window.contentItem());
    parent.setSize(QSizeF(200, 200));
    Skin skin;
    skin.setParentItem(&parent);
    skin.setSize(QSizeF(100, 60));
    // Hiding the parent hides the skin too without touching the skin's own setting, so both ways
    // of becoming invisible are tried.
    QQuickItem &hidden = hideParent ? parent : static_cast<QQuickItem &>(skin);
    hidden.setVisible(false);

    frame(window);
    // An update asked for while hidden must not paint, but wait.
    skin.update();
    frame(window);
    QCOMPARE(skin.paints, 0);

    hidden.setVisible(true);
    const QImage shown = frame(window);
    // Two frames and one update passed while hidden, and together they lead to a single paint.
    QCOMPARE(skin.paints, 1);
    QVERIFY(showsFill(shown, skin, window.effectiveDevicePixelRatio(), skin.fill));
}

void TestPaintedSkin::changeWhileHiddenShowsWhenShownAgain()
{
    QQuickWindow window;
    SHOW_SOFTWARE_WINDOW(window, 200, 200);
    Skin skin;
    placeItem(&skin, window, QRectF(0, 0, 100, 60));
    QVERIFY(showsFill(frame(window), skin, window.effectiveDevicePixelRatio(), Qt::blue));

    skin.setVisible(false);
    skin.fill = Qt::yellow;
    skin.update();
    frame(window);
    // Read before the skin is shown, because showing it paints again. The expected 1 is the blue
    // frame at the start.
    const int paintsWhileHidden = skin.paints;
    skin.setVisible(true);
    const QImage shown = frame(window);
    QCOMPARE(paintsWhileHidden, 1);
    QVERIFY(showsFill(shown, skin, window.effectiveDevicePixelRatio(), Qt::yellow));
}

// At a fractional pixel ratio unless the run sets one (the second run is at a phone's 2).
int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "1.5");
    // Qt reads the scale factor while this object is built, so setting it later would have no
    // effect.
    QGuiApplication app(argc, argv);
    TestPaintedSkin test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_paintedskin.moc"
