#include "app/Fonts.h"
#include "app/skins/ActionBarSkin.h"
#include <QFontMetricsF>
#include <QSignalSpy>
#include "app/skins/ApplicationSkin.h"
#include "app/skins/BirdSkin.h"
#include "app/skins/BottomButtonSkin.h"
#include "app/skins/CaptionBorder.h"
#include "app/skins/FullScreenActionBarSkin.h"
#include "app/skins/GradientButtonSkin.h"
#include "app/skins/GroupsSkin.h"
#include "app/skins/GroupsSkinInfo.h"
#include "app/skins/GroupsSkinSites.h"
#include "app/skins/ListSkin.h"
#include "lib/view/StyleSheet.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

// The skins' drawing, read back from pixels painted into images; styles come from a small
// style file with plain colours so that every band and state can be told apart.
class TestSkins : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls these two by name, before the first test and after the last; a failed check in
    // initTestCase keeps the tests from running at all.
    void initTestCase();
    void cleanupTestCase();

    void tilePlacement_data();
    void tilePlacement();
    void backgroundTilesCoverAGrownWindow();
    void missingBackgroundDrawsNothing();

    void buttonState_data();
    void buttonState();
    void brightenMovesTowardsWhite_data();
    void brightenMovesTowardsWhite();
    void buttonPaintsEachState_data();
    void buttonPaintsEachState();
    void buttonWithMissingIconsStillPaints();

    void actionBarSizes_data();
    void actionBarSizes();
    void actionBarBandSitsAtHalfHeight_data();
    void actionBarBandSitsAtHalfHeight();
    void fullScreenGradientRunsOverTheWholeBar();
    void actionBarTakesTheViewsNavigation();
    void titleLayout_data();
    void titleLayout();
    void titleKeepsClearOfTheBackButton_data();
    void titleKeepsClearOfTheBackButton();

    void embeddedFontAnswersToGotham_data();
    void embeddedFontAnswersToGotham();

    void captionBorderGeometry_data();
    void captionBorderGeometry();
    void captionBorderLaysItsChildInside();
    void gradientButtonColours_data();
    void gradientButtonColours();
    void gradientButtonPaintsBothColours();
    void panelPaddingsFollowTheDpi_data();
    void panelPaddingsFollowTheDpi();
    void listBorderShowsBesideTheRows_data();
    void listBorderShowsBesideTheRows();
    void birdSitsInTheLowerRightCorner_data();
    void birdSitsInTheLowerRightCorner();
    void birdIsDrawnBehindChildrenThatCoverTheArea();

private:
    // Holds the style files written by the tests. It lives as long as the test object, so the path
    // can be loaded again halfway through a test.
    QTemporaryDir m_dir;
};

namespace {
// These four repeat values in the style text of initTestCase and must change together with it.
// kTop and kChrome serve both the action bar and the two-colour button; kDown is 0x006400 in
// decimal, since 0x64 is 100.
const QColor kTop(255, 0, 0);
const QColor kChrome(0, 0, 255);
const QColor kBorder(0, 255, 0);
const QColor kDown(0, 100, 0);

QImage paintItem(PaintedSkin &item, qreal density)
{
    QImage image(qCeil(item.width() * density), qCeil(item.height() * density), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(density);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item.paint(&painter);
    painter.end();
    return image;
}

// Compares channel by channel and leaves alpha out, so a fully transparent pixel, which reads as
// (0,0,0), counts as near to black. Tests that care about opacity check qAlpha as well.
bool near(QRgb pixel, const QColor &color, int tolerance = 6)
{
    return qAbs(qRed(pixel) - color.red()) <= tolerance && qAbs(qGreen(pixel) - color.green()) <= tolerance
        && qAbs(qBlue(pixel) - color.blue()) <= tolerance;
}

QString describe(QRgb p)
{
    return QStringLiteral("(%1,%2,%3,%4)").arg(qRed(p)).arg(qGreen(p)).arg(qBlue(p)).arg(qAlpha(p));
}
} // namespace

void TestSkins::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The entries differ on purpose. Colours appear both as "#rrggbb" and as "0xrrggbb"; "noIcons"
    // has neither iconSelected nor selected_color, so that the fallbacks get exercised; ".framed"
    // and ".open" differ in whether the border is visible.
    const QString style = QStringLiteral(R"({
        ".actionBar": {"graydientTop": "#ff0000", "chromeColor": "#0000ff", "borderColor": "#00ff00", "buttonGap": 4},
        "testButton": {"icon": "assets/images/toolbar/home_icon_menu.svg", "iconSelected": "assets/images/toolbar/home_icon_menu_selected.svg",
                       "down_color": "0x006400", "selected_color": "#ffffff", "iconPlacement": "top"},
        "noIcons": {"icon": "assets/images/none.svg", "down_color": "#006400"},
        ".application": {"backgroundImage": "assets/images/ui/background.svg"},
        ".gradient": {"backgroundColor": "0xff0000 0x0000ff", "borderSize": 2, "cornerRadius": 0},
        ".caption": {"borderSize": 3},
        ".framed": {"contentBackgroundColor": "#ffffff", "borderVisible": true, "borderColor": "#00ff00"},
        ".open": {"contentBackgroundColor": "#ffffff", "borderVisible": false},
        ".birdStyle": {"birdImage": "assets/images/ui/bird.svg"}
    })");
    QFile file(m_dir.filePath(QStringLiteral("style.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(style.toUtf8());
    // Closing flushes the buffered text to disk; load() opens the file by name and would otherwise
    // find it incomplete.
    file.close();
    QVERIFY(StyleSheet::instance()->load(file.fileName()));
}

void TestSkins::cleanupTestCase()
{
    StyleSheet::instance()->load(StyleSheet::DEFAULT_PATH);
}

// The expected counts are the area divided by the tile, rounded up in each direction: 375 / 256
// gives 2 columns and 667 / 256 gives 3 rows, while 512 / 256 is exactly 2 and adds no third. A
// tile or window without extent gives an empty list.
void TestSkins::tilePlacement_data()
{
    QTest::addColumn<QSizeF>("area");
    QTest::addColumn<QSizeF>("tile");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::newRow("phone window, 256 tiles") << QSizeF(375, 667) << QSizeF(256, 256) << 2 << 3;
    QTest::newRow("exact multiple: no tile starts on the edge") << QSizeF(512, 512) << QSizeF(256, 256) << 2 << 2;
    QTest::newRow("one pixel past the edge") << QSizeF(513, 257) << QSizeF(256, 256) << 3 << 2;
    QTest::newRow("tile larger than the window") << QSizeF(100, 100) << QSizeF(256, 256) << 1 << 1;
    QTest::newRow("non-square tile") << QSizeF(480, 800) << QSizeF(100, 300) << 5 << 3;
    QTest::newRow("empty tile: none, not an endless loop") << QSizeF(480, 800) << QSizeF(0, 256) << 0 << 0;
    QTest::newRow("empty window") << QSizeF(0, 0) << QSizeF(256, 256) << 0 << 0;
}

void TestSkins::tilePlacement()
{
    QFETCH(QSizeF, area);
    QFETCH(QSizeF, tile);
    QFETCH(int, columns);
    QFETCH(int, rows);
    const QList<QPointF> tiles = ApplicationSkin::tilePositions(area, tile);
    // The size check and the search below work together: with exactly columns * rows entries and
    // that many distinct positions all found, there can be neither a duplicate nor a stray tile.
    // For the empty rows this line is the whole test.
    QCOMPARE(tiles.size(), columns * rows);
    // Every column holds the same rows, each one tile below the last.
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
            QVERIFY(tiles.contains(QPointF(c * tile.width(), r * tile.height())));
}

namespace {
// The skin drawn by the scene graph in a window of its own, larger than the skin, whose colour
// shows wherever the skin draws nothing.
const QColor kBareWindow(255, 0, 255);

// Returns a null image if the window is not exposed in time, so callers check isNull() before
// reading pixels. The same window may be passed again after the skin has been resized; it is shown
// on the first call and just grabbed later. Callers index the image with item coordinates, which
// agree with its pixels at a device pixel ratio of 1.
QImage renderInWindow(QQuickWindow &window, ApplicationSkin &skin, const QSize &windowSize)
{
    window.setColor(kBareWindow);
    window.resize(windowSize);
    // This places the skin in the scene without giving it a QObject owner; it remains the caller's
    // local variable.
    skin.setParentItem(window.contentItem());
    if (!window.isVisible()) {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return {};
    }
    return window.grabWindow();
}
} // namespace

// Takes one skin through three sizes, 300 x 300, then smaller, then larger, because the tile list
// is kept between them. The window stays at 900 x 1000 throughout, so there is bare window to the
// right and below at each size.
void TestSkins::backgroundTilesCoverAGrownWindow()
{
    QQuickWindow window;
    ApplicationSkin skin;
    skin.setSize(QSizeF(300, 300));
    const QSizeF tile = skin.tileSize();
    QVERIFY(!tile.isEmpty());
    QImage image = renderInWindow(window, skin, QSize(900, 1000));
    QVERIFY(!image.isNull());
    const qsizetype first = skin.tiles().size();
    // The expected light colour has a green of 241 and the bare window a green of 0, so even the
    // wide tolerance of 40 below cannot mistake an undrawn corner for the background.
    QCOMPARE(first, ApplicationSkin::tilePositions(QSizeF(300, 300), tile).size());
    // The tiles reach past the skin's edges, but what lies outside it is not drawn.
    QVERIFY(near(image.pixel(299, 299), QColor(0xf2, 0xf1, 0xea), 40));
    QCOMPARE(QColor(image.pixel(301, 150)), kBareWindow);
    QCOMPARE(QColor(image.pixel(150, 301)), kBareWindow);

    // A smaller window keeps the tiles; a larger one gets the missing ones.
    skin.setSize(QSizeF(200, 200));
    image = renderInWindow(window, skin, QSize(900, 1000));
    // Counted after the new frame has been grabbed, so that anything the skin does to its tiles
    // while rendering is included.
    QCOMPARE(skin.tiles().size(), first);
    QCOMPARE(QColor(image.pixel(201, 100)), kBareWindow);
    skin.setSize(QSizeF(800, 900));
    image = renderInWindow(window, skin, QSize(900, 1000));
    // The count must equal that of a skin created at 800 x 900 directly: growing may add the
    // missing tiles but must not add again those left from the first size.
    QCOMPARE(skin.tiles().size(), ApplicationSkin::tilePositions(QSizeF(800, 900), tile).size());
    QVERIFY(QColor(image.pixel(799, 899)) != kBareWindow);
    QCOMPARE(QColor(image.pixel(801, 899)), kBareWindow);
    QCOMPARE(QColor(image.pixel(799, 901)), kBareWindow);
}

// The order of steps is the test: load a style with a bad path, make the skin read it through
// tileSize(), load the good style, then render. Asking for the size after the second load would
// have the skin find the real picture. The second load also restores the shared style for the
// tests that follow.
void TestSkins::missingBackgroundDrawsNothing()
{
    QFile missing(m_dir.filePath(QStringLiteral("missing.json")));
    QVERIFY(missing.open(QIODevice::WriteOnly));
    missing.write(R"({".application": {"backgroundImage": "assets/images/ui/no_such_background.svg"}})");
    missing.close();
    QVERIFY(StyleSheet::instance()->load(missing.fileName()));
    QQuickWindow window;
    ApplicationSkin skin;
    skin.setSize(QSizeF(100, 100));
    // The skin reads its picture when it first needs it: a style that names no real file then
    // leaves the window bare, whatever the style says later.
    QVERIFY(skin.tileSize().isEmpty());
    QVERIFY(StyleSheet::instance()->load(m_dir.filePath(QStringLiteral("style.json"))));
    const QImage image = renderInWindow(window, skin, QSize(200, 200));
    QVERIFY(!image.isNull());
    QVERIFY(skin.tiles().isEmpty());
    QCOMPARE(QColor(image.pixel(50, 50)), kBareWindow);
}

// The four rows are all combinations of the two flags. The state called Disabled stands for the
// current button, and it is the one state here that uses the iconSelected property.
void TestSkins::buttonState_data()
{
    QTest::addColumn<bool>("current");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("icon");
    QTest::newRow("up") << false << false << int(BottomButtonSkin::Up) << "icon";
    QTest::newRow("down") << false << true << int(BottomButtonSkin::Down) << "icon";
    QTest::newRow("current") << true << false << int(BottomButtonSkin::Disabled) << "iconSelected";
    QTest::newRow("current wins over a press") << true << true << int(BottomButtonSkin::Disabled) << "iconSelected";
}

void TestSkins::buttonState()
{
    QFETCH(bool, current);
    QFETCH(bool, pressed);
    QFETCH(int, state);
    QFETCH(QString, icon);
    // Checked first through the static functions and then through an item with the same flags set,
    // so that the item's setters cannot drift away from the rule in stateFor().
    QCOMPARE(int(BottomButtonSkin::stateFor(current, pressed)), state);
    QCOMPARE(BottomButtonSkin::iconProperty(BottomButtonSkin::SkinState(state)), icon);
    BottomButtonSkin skin;
    skin.setCurrent(current);
    skin.setPressed(pressed);
    QCOMPARE(int(skin.skinState()), state);
}

// Each channel moves 0.7 of its distance to 255 and is rounded: 0 becomes 178.5 and so 179, 100
// becomes 100 + 108.5 and so 209, and 255 has no distance left.
void TestSkins::brightenMovesTowardsWhite_data()
{
    QTest::addColumn<QColor>("in");
    QTest::addColumn<QColor>("out");
    QTest::newRow("black") << QColor(0, 0, 0) << QColor(179, 179, 179);
    QTest::newRow("mixed") << QColor(100, 200, 255) << QColor(209, 239, 255);
    QTest::newRow("white stays") << QColor(255, 255, 255) << QColor(255, 255, 255);
}

void TestSkins::brightenMovesTowardsWhite()
{
    QFETCH(QColor, in);
    QFETCH(QColor, out);
    QCOMPARE(BottomButtonSkin::brighten(in, 0.7), out);
}

// One row for each of the three states. Both flags at once is left to buttonState, which shows
// that it gives the same state as current alone.
void TestSkins::buttonPaintsEachState_data()
{
    QTest::addColumn<bool>("current");
    QTest::addColumn<bool>("pressed");
    QTest::newRow("up: no background") << false << false;
    QTest::newRow("down: gradient") << false << true;
    QTest::newRow("current: 30 % panel") << true << false;
}

void TestSkins::buttonPaintsEachState()
{
    QFETCH(bool, current);
    QFETCH(bool, pressed);
    BottomButtonSkin skin;
    skin.setUnit(1.0);
    skin.setStyleName(QStringLiteral("testButton"));
    skin.setSize(QSizeF(60, 60));
    skin.setCurrent(current);
    skin.setPressed(pressed);
    const QImage image = paintItem(skin, 1.0);
    // Sample the left margin, clear of the icon and of the rounded corners.
    const QRgb upper = image.pixel(2, 12);
    // Row 50 lies well below the middle of the 60-pixel button, where the gradient has ended; row
    // 12 lies inside it.
    const QRgb lower = image.pixel(2, 50);
    if (pressed) {
        // Brightened at the top edge, blending into the plain colour by half the height.
        const QRgb top = image.pixel(30, 1);
        // Row 1 is already slightly into the blend, about 5 % of the 30 rows, which takes red from
        // 179 to about 170. The tolerance of 12 leaves room for that.
        QVERIFY2(near(top, BottomButtonSkin::brighten(kDown, 0.7), 12), qPrintable(describe(top)));
        // A straight blend over 30 rows puts red near 105 at row 12, far from both 179 and 0.
        // Being near to neither end proves a gradient rather than two flat areas.
        QVERIFY2(!near(upper, kDown, 20) && !near(upper, BottomButtonSkin::brighten(kDown, 0.7), 20), qPrintable(describe(upper)));
        QVERIFY2(near(image.pixel(2, 32), kDown), qPrintable(describe(image.pixel(2, 32))));
        QVERIFY2(near(lower, kDown), qPrintable(describe(lower)));
        QCOMPARE(qAlpha(lower), 255);
    } else if (current) {
        // 30 % of 255 is 76.5, hence 77 with a little room for rounding. Equal alpha in the upper
        // and lower samples shows that the panel is flat, unlike the pressed one.
        QVERIFY2(qAbs(qAlpha(lower) - 77) <= 2, qPrintable(describe(lower)));
        QCOMPARE(qAlpha(upper), qAlpha(lower));
    } else {
        // Alpha 0 is what paintItem filled the image with, so the button has left its background
        // untouched.
        QCOMPARE(qAlpha(upper), 0);
        QCOMPARE(qAlpha(lower), 0);
    }
    // The icon shows in every state: the centre of its area is painted.
    const QRectF icon = skin.iconRect();
    QVERIFY(!icon.isEmpty());
    // Some pixel of the icon's middle row differs from the background beside the icon.
    const int row = int(icon.center().y());
    // The reference comes from the same row as the icon because the pressed background changes
    // from row to row.
    const QRgb beside = image.pixel(2, row);
    bool drawn = false;
    for (int x = int(icon.left()); x < int(icon.right()) && !drawn; ++x) {
        const QRgb p = image.pixel(x, row);
        // Alpha is compared separately since near() ignores it: on the unpressed button the
        // background is transparent and reads as black, so a black icon would differ in alpha
        // alone.
        drawn = qAbs(qAlpha(p) - qAlpha(beside)) > 40 || !near(p, beside, 40);
    }
    QVERIFY(drawn);
}

// Being current, the button asks for iconSelected, which "noIcons" does not have, and the icon it
// does name is no real file. The icon's rectangle must still have a size, so the layout cannot
// depend on a loaded picture.
void TestSkins::buttonWithMissingIconsStillPaints()
{
    BottomButtonSkin skin;
    skin.setUnit(1.0);
    skin.setStyleName(QStringLiteral("noIcons"));
    skin.setLabel(QStringLiteral("Map"));
    skin.setSize(QSizeF(60, 60));
    skin.setCurrent(true);
    const QImage image = paintItem(skin, 1.0);
    QVERIFY(!image.isNull());
    QVERIFY(!skin.iconRect().isEmpty());
    // The selected panel falls back to its default colour; no icon, no crash.
    QVERIFY(qAlpha(image.pixel(2, 30)) > 0);
}

// Sizes in device pixels. There are separate values for 320 and 240 dpi; any other number takes
// those of 160, which the 213 row shows, rather than something in between.
void TestSkins::actionBarSizes_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("shadow");
    QTest::addColumn<int>("content");
    QTest::addColumn<int>("padding");
    QTest::newRow("320") << 320 << 2 << 6 << 86 << 26;
    QTest::newRow("240") << 240 << 1 << 3 << 65 << 20;
    QTest::newRow("160") << 160 << 1 << 3 << 43 << 13;
    QTest::newRow("any other") << 213 << 1 << 3 << 43 << 13;
}

void TestSkins::actionBarSizes()
{
    QFETCH(int, dpi);
    QFETCH(int, border);
    QFETCH(int, shadow);
    QFETCH(int, content);
    QFETCH(int, padding);
    const ActionBarSkin::Metrics m = ActionBarSkin::metricsFor(dpi);
    QCOMPARE(m.borderSize, border);
    QCOMPARE(m.shadowHeight, shadow);
    QCOMPARE(m.contentHeight, content);
    QCOMPARE(m.titlePadding, padding);
    // The dpi selects the device-pixel sizes and the density factor turns them into item units, so
    // the two are independent inputs; here the density stays at 2 for each dpi. At 320 the
    // implicit height is (86 + 6) / 2 = 46. The density is set before the dpi here and after it in
    // the next test, so the setters must work in either order.
    ActionBarSkin bar;
    bar.setDensityFactor(2.0);
    bar.setApplicationDpi(dpi);
    QCOMPARE(bar.barHeight(), content / 2.0);
    QCOMPARE(bar.implicitHeight(), (content + shadow) / 2.0);
    QCOMPARE(bar.titlePadding(), padding / 2.0);
    // The gap is the style's 4, scaled by the real dpi instead of being picked from the fixed
    // sizes: 240 gives 4 * 1.5 / 2 = 3, and 213 gives 2.6625 where the bar's own sizes are those
    // of 160.
    QCOMPARE(bar.buttonGap(), 4 * dpi / 160.0 / 2.0);
    FullScreenActionBarSkin full;
    full.setDensityFactor(2.0);
    full.setApplicationDpi(dpi);
    // The full-screen bar reserves no room for a shadow: 43 at 320 dpi, against 46 for the normal
    // bar.
    QCOMPARE(full.implicitHeight(), content / 2.0);
}

// The band starts at half the content height and is 6 device pixels deep: 43 / 2 = 21.5 to 27.5 at
// 160 dpi. Rows cut by its edges explain the numbers, with row 21 still in the top colour and row
// 28 the first entirely past the band.
void TestSkins::actionBarBandSitsAtHalfHeight_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<double>("density");
    // Device-pixel rows: the last row of the top colour and the first of the chrome colour.
    QTest::addColumn<int>("lastTop");
    QTest::addColumn<int>("firstChrome");
    QTest::addColumn<int>("border");
    QTest::newRow("160: band 21.5..27.5") << 160 << 1.0 << 21 << 28 << 1;
    QTest::newRow("240: band 32.5..38.5") << 240 << 1.5 << 32 << 39 << 1;
    QTest::newRow("320: band 43..49") << 320 << 2.0 << 42 << 49 << 2;
}

void TestSkins::actionBarBandSitsAtHalfHeight()
{
    QFETCH(int, dpi);
    QFETCH(double, density);
    QFETCH(int, lastTop);
    QFETCH(int, firstChrome);
    QFETCH(int, border);
    ActionBarSkin bar;
    bar.setApplicationDpi(dpi);
    bar.setDensityFactor(density);
    // The size comes after dpi and density because implicitHeight() depends on both. It includes
    // the shadow, so at 160 dpi the image has 43 rows of bar and 3 of shadow below them.
    bar.setSize(QSizeF(100, bar.implicitHeight()));
    const QImage image = paintItem(bar, density);
    const int x = image.width() / 2;
    const int content = ActionBarSkin::metricsFor(dpi).contentHeight;
    // Starts below the border rows, which have a colour of their own and are checked further down.
    for (int y = border; y <= lastTop; ++y)
        QVERIFY2(near(image.pixel(x, y), kTop, 10), qPrintable(QStringLiteral("row %1 %2").arg(y).arg(describe(image.pixel(x, y)))));
    // Inside the band the colours mix.
    const QRgb mid = image.pixel(x, (lastTop + firstChrome) / 2 + 1);
    QVERIFY2(!near(mid, kTop, 30) && !near(mid, kChrome, 30), qPrintable(describe(mid)));
    for (int y = firstChrome; y < content - border; ++y)
        QVERIFY2(near(image.pixel(x, y), kChrome, 10), qPrintable(QStringLiteral("row %1 %2").arg(y).arg(describe(image.pixel(x, y)))));
    QVERIFY(near(image.pixel(x, 0), kBorder));
    QVERIFY(near(image.pixel(x, content - 1), kBorder));
    // The shadow lies under the bar and fades out.
    QVERIFY(qAlpha(image.pixel(x, content)) > 0);
    // Compares the last shadow row with the first one, row content, which lies directly under the
    // lower border.
    QVERIFY(qAlpha(image.pixel(x, image.height() - 1)) < qAlpha(image.pixel(x, content)));
}

// Separates this skin from the plain action bar, whose upper half is one flat colour. Here row 11,
// a quarter of the way down the 43 rows, must already be mixed, and red must fall and blue rise
// towards row 32.
void TestSkins::fullScreenGradientRunsOverTheWholeBar()
{
    FullScreenActionBarSkin bar;
    bar.setApplicationDpi(160);
    bar.setDensityFactor(1.0);
    bar.setSize(QSizeF(100, bar.implicitHeight()));
    const QImage image = paintItem(bar, 1.0);
    QCOMPARE(image.height(), 43);
    const QRgb quarter = image.pixel(50, 11);
    const QRgb threeQuarters = image.pixel(50, 32);
    QVERIFY2(!near(quarter, kTop, 30) && !near(quarter, kChrome, 30), qPrintable(describe(quarter)));
    QVERIFY(qRed(quarter) > qRed(threeQuarters));
    QVERIFY(qBlue(quarter) < qBlue(threeQuarters));
    // One row in from the edge the blend has moved about 3.5 %, some 9 steps of 255, which the
    // tolerance of 15 allows.
    QVERIFY(near(image.pixel(50, 1), kTop, 15));
    QVERIFY(near(image.pixel(50, 41), kChrome, 15));

    // A screen that makes the bar taller (the viewer's 50) gets it drawn to its bottom edge.
    bar.setSize(QSizeF(100, 50));
    const QImage taller = paintItem(bar, 1.0);
    // With the drawing stopped at the usual 43 rows, row 47 would be transparent and read as
    // black, far from the chrome colour's blue of 255.
    QVERIFY2(near(taller.pixel(50, 47), kChrome, 15), qPrintable(describe(taller.pixel(50, 47))));
    QVERIFY(qAlpha(taller.pixel(50, 49)) == 255);
}

// A view offers its control through the property "navigationContent". The bar becomes the
// control's visual parent while it shows that view, and hands it back, hidden, when another view
// is set. The QObject owner stays the view throughout.
void TestSkins::actionBarTakesTheViewsNavigation()
{
    ActionBarSkin bar;
    bar.setSize(QSizeF(300, bar.implicitHeight()));
    QQuickItem view;
    QQuickItem *back = new QQuickItem(&view);
    back->setParentItem(&view);
    back->setSize(QSizeF(40, 30));
    // QQuickItem declares no such property, so this creates a dynamic one. The variant has to hold
    // a QQuickItem pointer, the type under which the control is stored.
    view.setProperty("navigationContent", QVariant::fromValue(back));
    bar.setView(&view);
    QCOMPARE(back->parentItem(), &bar);
    QVERIFY(back->isVisible());
    // Centred within barHeight(), which leaves out the shadow; using the implicit height would set
    // the control too low.
    QCOMPARE(back->y(), (bar.barHeight() - 30) / 2);
    // The next view's bar gives the control back to its own view.
    QQuickItem other;
    // This view has no navigationContent, which covers the case of a bar with nothing to show in
    // place of the old control.
    bar.setView(&other);
    QCOMPARE(back->parentItem(), &view);
    QVERIFY(!back->isVisible());
    // The views are declared after the bar and so are destroyed before it. Clearing the view here
    // releases them while they still exist.
    bar.setView(nullptr);
}

// Where the action bar puts its title. The title's width is taken as proportional to its size,
// so that each row says at which size it fits; a back button's hit area ends at `left`.
void TestSkins::titleLayout_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<double>("density");
    QTest::addColumn<double>("barWidth");
    QTest::addColumn<double>("left");   // 0: no navigation control
    QTest::addColumn<double>("right");  // barWidth: no action control
    QTest::addColumn<int>("fullSize");
    QTest::addColumn<double>("fullWidth"); // the title's width at the full size
    QTest::addColumn<int>("placement");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("size");

    using P = ActionBarSkin::TitlePlacement;
    // The iPhone: 375 wide, a margin of 13, "Back" ending at 68; letters keep 6.5 from it, so
    // the free space is 74.5 to 362 (287.5) and a centred title may be 226 wide (+2 of room).
    QTest::newRow("short: centred") << 320 << 2.0 << 375.0 << 68.0 << 375.0 << 17 << 150.0 << int(P::Centred) << 13.0 << 349.0 << 17;
    QTest::newRow("just fits centred") << 320 << 2.0 << 375.0 << 68.0 << 375.0 << 17 << 224.0 << int(P::Centred) << 13.0 << 349.0 << 17;
    QTest::newRow("a pixel too wide to centre: beside") << 320 << 2.0 << 375.0 << 68.0 << 375.0 << 17 << 225.0 << int(P::Beside) << 74.5 << 227.0 << 17;
    QTest::newRow("long: beside") << 320 << 2.0 << 375.0 << 68.0 << 375.0 << 17 << 260.0 << int(P::Beside) << 74.5 << 262.0 << 17;
    QTest::newRow("fills the free space") << 320 << 2.0 << 375.0 << 68.0 << 375.0 << 17 << 285.5 << int(P::Beside) << 74.5 << 287.5 << 17;
    QTest::newRow("longer: the floor size") << 320 << 2.0 << 375.0 << 68.0 << 375.0 << 17 << 290.0 << int(P::Smaller) << 74.5 << 290.0 * 16 / 17 + 2 << 16;
    QTest::newRow("too long at the floor: two lines") << 320 << 2.0 << 375.0 << 68.0 << 375.0 << 17 << 310.0 << int(P::TwoLines) << 74.5 << 287.5 << 16;
    // Without a back button the whole bar less its margins is free.
    QTest::newRow("no navigation: centred") << 320 << 2.0 << 375.0 << 0.0 << 375.0 << 17 << 340.0 << int(P::Centred) << 13.0 << 349.0 << 17;
    // An action control at the right end pushes a long title left of it.
    QTest::newRow("an action control: beside on its left") << 160 << 1.0 << 375.0 << 0.0 << 300.0 << 17 << 260.0 << int(P::Beside) << 31.5 << 262.0 << 17;
    // A wider Android "Tillbaka" (ending at 90): 96.5 to 387 (400 wide, margin 13.33).
    QTest::newRow("Android, Swedish back: beside") << 240 << 1.5 << 400.0 << 90.0 << 400.0 << 17 << 250.0 << int(P::Beside) << 96.67 << 252.0 << 17;
    // At 240 DPI and no density (a unit of 1.5) the title is 26 px and the floor 24 px: a
    // title that does not fit at 26 nor 25 but does at 24.
    QTest::newRow("240 DPI, density 1: down to 24") << 240 << 1.0 << 600.0 << 100.0 << 600.0 << 26 << 500.0 << int(P::Smaller) << 110.0 << 500.0 * 24 / 26 + 2 << 24;
    QTest::newRow("240 DPI, density 1: 25 fits") << 240 << 1.0 << 600.0 << 100.0 << 600.0 << 26 << 480.0 << int(P::Smaller) << 110.0 << 480.0 * 25 / 26 + 2 << 25;
    QTest::newRow("240 DPI, density 1: two lines at 24") << 240 << 1.0 << 600.0 << 100.0 << 600.0 << 26 << 520.0 << int(P::TwoLines) << 110.0 << 470.0 << 24;
    // The floor is 16 px at 160 DPI whatever the density: at 320 DPI and density 1, 32.
    QTest::newRow("320 DPI, density 1: floor 32") << 320 << 1.0 << 750.0 << 136.0 << 750.0 << 34 << 620.0 << int(P::TwoLines) << 149.0 << 575.0 << 32;
}

void TestSkins::titleLayout()
{
    QFETCH(int, dpi);
    QFETCH(double, density);
    QFETCH(double, barWidth);
    QFETCH(double, left);
    QFETCH(double, right);
    QFETCH(int, fullSize);
    QFETCH(double, fullWidth);
    QFETCH(int, placement);
    QFETCH(double, x);
    QFETCH(double, width);
    QFETCH(int, size);

    const double padding = ActionBarSkin::metricsFor(dpi).titlePadding / density;
    // A bar of the DPI's height and a font whose lines are 1.4 of its size: two lines at the
    // floor size are drawn closer, to half the bar each.
    const double barHeight = ActionBarSkin::metricsFor(dpi).contentHeight / density;
    const int floor = ActionBarSkin::titleFloorPixelSize(dpi, density);
    const ActionBarSkin::TitleSpace space{barWidth, barHeight, padding, left, right};
    const auto layout = ActionBarSkin::titleLayoutFor(space, fullSize, floor,
                                                      [&](int pixelSize) { return fullWidth * pixelSize / fullSize; }, 1.4 * floor);
    QCOMPARE(int(layout.placement), placement);
    QVERIFY2(std::abs(layout.x - x) < 0.01, qPrintable(QString::number(layout.x)));
    QVERIFY2(std::abs(layout.width - width) < 0.01, qPrintable(QString::number(layout.width)));
    QCOMPARE(layout.pixelSize, size);
    const bool twoLines = placement == int(ActionBarSkin::TitlePlacement::TwoLines);
    QCOMPARE(layout.lineCount, twoLines ? 2 : 1);
    QCOMPARE(layout.lineHeight, twoLines ? std::min(1.4 * floor, barHeight / 2) : 0.0);
    if (twoLines)
        QVERIFY(2 * layout.lineHeight <= barHeight);
    // Whatever the placement, the letters (centred in the box) never reach under a control.
    const double letters = layout.lineCount == 2 ? layout.width : fullWidth * layout.pixelSize / fullSize;
    const double middle = layout.x + layout.width / 2;
    if (left > 0)
        QVERIFY(middle - letters / 2 >= left);
    QVERIFY(middle + letters / 2 <= std::min(right, barWidth) + 0.01);
}

// The bar itself, with the real font: the longest site titles start right of the back button in
// both languages, at the full size on the phones' widths.
void TestSkins::titleKeepsClearOfTheBackButton_data()
{
    QTest::addColumn<double>("barWidth");
    QTest::addColumn<double>("backWidth");
    QTest::addColumn<QString>("title");
    QTest::newRow("iPhone, English") << 375.0 << 61.0 << QStringLiteral("Norrskogen, the old spruce forest");
    QTest::newRow("iPhone, Swedish") << 375.0 << 80.0 << QStringLiteral("Bäverdammen vid Svarttjärn");
    QTest::newRow("a narrow window") << 240.0 << 80.0 << QStringLiteral("Jättestenen, the glacial erratic");
}

void TestSkins::titleKeepsClearOfTheBackButton()
{
    QFETCH(double, barWidth);
    QFETCH(double, backWidth);
    QFETCH(QString, title);
    Fonts::install();
    ActionBarSkin bar;
    bar.setSize(QSizeF(barWidth, bar.implicitHeight()));
    QQuickItem view;
    auto *back = new QQuickItem(&view);
    back->setParentItem(&view);
    back->setSize(QSizeF(backWidth, 44));
    view.setProperty("navigationContent", QVariant::fromValue(back));
    bar.setView(&view);
    QFont font(Fonts::GOTHAM);
    font.setWeight(QFont::Bold);
    font.setPixelSize(17);
    bar.setTitleFont(font);
    QSignalSpy moved(&bar, &ActionBarSkin::titleLayoutChanged);
    bar.setTitle(title);
    QVERIFY(bar.titleX() >= back->x() + back->width());
    font.setPixelSize(bar.titlePixelSize());
    const double letters = QFontMetricsF(font).horizontalAdvance(title);
    if (bar.titleLineCount() == 1)
        QVERIFY2(letters <= bar.titleWidth(), qPrintable(QStringLiteral("%1 > %2").arg(letters).arg(bar.titleWidth())));
    QVERIFY(bar.titleX() + bar.titleWidth() <= barWidth - bar.titlePadding() + 0.01);
    // A wider back button (another language's label) moves the title on.
    const double before = bar.titleX();
    back->setWidth(backWidth + 20);
    QVERIFY(bar.titleX() >= back->x() + back->width());
    QVERIFY(bar.titleX() > before || bar.titleLineCount() == 2 || bar.titlePixelSize() < 17);
    QVERIFY(moved.count() >= 2);
}

// Both family names the screens ask for reach the embedded face in both its weights, each
// drawn from its own file rather than emboldened or thinned from the other.
void TestSkins::embeddedFontAnswersToGotham_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("weight");
    QTest::addColumn<QString>("style");
    // Two names in two weights make four rows. The style column names the font file's own style,
    // which tells a real bold face from a medium one drawn thicker.
    for (const QString &name : {Fonts::GOTHAM, Fonts::GOTHAM_CFF}) {
        QTest::newRow(qPrintable(name + QStringLiteral(" medium"))) << name << int(QFont::Medium) << QStringLiteral("Medium");
        QTest::newRow(qPrintable(name + QStringLiteral(" bold"))) << name << int(QFont::Bold) << QStringLiteral("Bold");
    }
}

void TestSkins::embeddedFontAnswersToGotham()
{
    QFETCH(QString, name);
    QFETCH(int, weight);
    QFETCH(QString, style);
    // Runs for each of the four rows, so install() has to bear repeated calls and return the same
    // family each time.
    const QString family = Fonts::install();
    QCOMPARE(family, QStringLiteral("Manrope"));
    const QStringList styles = QFontDatabase::styles(family);
    QVERIFY2(styles.contains(QStringLiteral("Medium")) && styles.contains(QStringLiteral("Bold")), qPrintable(styles.join(u',')));
    QFont font(name);
    font.setWeight(QFont::Weight(weight));
    // QFontInfo reports the face that was really matched, whereas QFont would just repeat the
    // family and weight asked for.
    const QFontInfo info(font);
    QCOMPARE(info.family(), family);
    QCOMPARE(info.weight(), weight);
    QCOMPARE(info.styleName(), style);
    // A lighter request than the face has still lands on the medium file, not a system face.
    font.setWeight(QFont::Normal);
    QCOMPARE(QFontInfo(font).family(), family);
}

void TestSkins::captionBorderGeometry_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<qreal>("border");
    QTest::addColumn<int>("corner");
    QTest::addColumn<QRectF>("panel");
    QTest::addColumn<QRectF>("content");
    // corner = floor(h / 2); the content is the panel less floor(corner / 4) in width and height.
    QTest::newRow("200 x 41, border 3") << QSizeF(200, 41) << 3.0 << 20 << QRectF(3, 3, 194, 35) << QRectF(5.5, 5.5, 189, 30);
    // Worked through: the corner is 40 / 2 = 20 and the panel 120 - 4 by 40 - 4. floor(20 / 4) = 5
    // comes off the width and the height, half of it on either side, which moves the content from
    // 2 to 4.5 and leaves 111 x 31.
    QTest::newRow("even height") << QSizeF(120, 40) << 2.0 << 20 << QRectF(2, 2, 116, 36) << QRectF(4.5, 4.5, 111, 31);
    QTest::newRow("small: corner 3, inset 0") << QSizeF(30, 7) << 1.0 << 3 << QRectF(1, 1, 28, 5) << QRectF(1, 1, 28, 5);
    QTest::newRow("no border") << QSizeF(100, 64) << 0.0 << 32 << QRectF(0, 0, 100, 64) << QRectF(4, 4, 92, 56);
    // A border of 8 on a 10 x 10 item is limited to 5, half the size, which leaves an empty panel
    // in the centre. The inset of floor(5 / 4) = 1 must then not turn the content's size negative.
    QTest::newRow("border past the middle is cut") << QSizeF(10, 10) << 8.0 << 5 << QRectF(5, 5, 0, 0) << QRectF(5, 5, 0, 0);
}

void TestSkins::captionBorderGeometry()
{
    QFETCH(QSizeF, size);
    QFETCH(qreal, border);
    QFETCH(int, corner);
    QFETCH(QRectF, panel);
    QFETCH(QRectF, content);
    const CaptionBorder::Geometry g = CaptionBorder::geometryFor(size, border);
    QCOMPARE(g.corner, corner);
    QCOMPARE(g.panel, panel);
    QCOMPARE(g.content, content);
}

void TestSkins::captionBorderLaysItsChildInside()
{
    CaptionBorder frame;
    frame.setStyleName(QStringLiteral(".caption"));
    // Declared after the frame so that it is destroyed first and leaves the frame's list of
    // children; a parent that goes first would try to delete this local variable.
    QQuickItem child(&frame);
    frame.setSize(QSizeF(200, 41));
    // Called by hand because the frame is in no window, so no rendering takes place that could
    // bring a postponed layout about. The border of 3 comes from the ".caption" style, and the
    // expected content is (5.5, 5.5, 189, 30).
    frame.layoutChildren();
    QCOMPARE(QRectF(child.position(), child.size()), CaptionBorder::geometryFor(frame.size(), 3).content);
}

// The text must be exactly two colours with a single blank between them, in either notation.
// Anything else gives no result at all rather than one colour or a default, and the empty QColor
// columns in those rows are placeholders that the test does not fetch.
void TestSkins::gradientButtonColours_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QColor>("upper");
    QTest::addColumn<QColor>("lower");
    QTest::newRow("two numbers") << "0xffffff 0x336699" << true << QColor(0xffffff) << QColor(0x336699);
    QTest::newRow("two # colours") << "#ff0000 #00ff00" << true << QColor(0xff0000) << QColor(0x00ff00);
    QTest::newRow("one colour") << "0xffffff" << false << QColor() << QColor();
    QTest::newRow("two blanks between") << "0xffffff  0x336699" << false << QColor() << QColor();
    QTest::newRow("three colours") << "#ff0000 #00ff00 #0000ff" << false << QColor() << QColor();
    QTest::newRow("not a colour") << "#ff0000 leaf" << false << QColor() << QColor();
    QTest::newRow("empty") << "" << false << QColor() << QColor();
}

void TestSkins::gradientButtonColours()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    const auto colours = GradientButtonSkin::parseColors(text);
    // A mismatch returns from the test here, so the optional is read below only when it holds a
    // value.
    QCOMPARE(colours.has_value(), valid);
    if (valid) {
        QFETCH(QColor, upper);
        QFETCH(QColor, lower);
        QCOMPARE(colours->first.rgb(), upper.rgb());
        QCOMPARE(colours->second.rgb(), lower.rgb());
    }
}

void TestSkins::gradientButtonPaintsBothColours()
{
    GradientButtonSkin button;
    button.setStyleName(QStringLiteral(".gradient"));
    button.setSize(QSizeF(80, 40));
    // The shape is the button less its 2-pixel border.
    QCOMPARE(GradientButtonSkin::shapeFor(button.size(), 2), QRectF(2, 2, 76, 36));
    // In the 80 x 40 image the shape covers rows 2 to 37 and its middle is at 20, so the loop over
    // rows 3 to 18 stays clear of both the edge and the start of the blend.
    const QImage image = paintItem(button, 1.0);
    const int x = 40;
    // The upper half in the first colour, then the blend down to the second at the bottom edge.
    for (int y = 3; y < 19; ++y)
        QVERIFY2(near(image.pixel(x, y), kTop, 8), qPrintable(QStringLiteral("row %1 %2").arg(y).arg(describe(image.pixel(x, y)))));
    // The blend runs from 20 to 38, and row 29 is halfway through it, where neither colour may
    // dominate. Row 37, the last of the shape, is almost at the second colour.
    const QRgb middle = image.pixel(x, 29);
    QVERIFY2(!near(middle, kTop, 30) && !near(middle, kChrome, 30), qPrintable(describe(middle)));
    QVERIFY2(near(image.pixel(x, 37), kChrome, 20), qPrintable(describe(image.pixel(x, 37))));
    // Outside the shape only the soft shadow: grey and translucent, never the button's colours.
    QVERIFY(qAlpha(image.pixel(x, 0)) < 128);
}

// The padding is 5 device pixels at 160 dpi and grows in proportion, without fixed steps: 5 * 240
// / 160 = 7.5. With the matching density it comes back to 5 item units in all three rows.
void TestSkins::panelPaddingsFollowTheDpi_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<double>("density");
    QTest::addColumn<double>("devicePadding");
    QTest::newRow("160") << 160 << 1.0 << 5.0;
    QTest::newRow("240") << 240 << 1.5 << 7.5;
    QTest::newRow("320") << 320 << 2.0 << 10.0;
}

void TestSkins::panelPaddingsFollowTheDpi()
{
    QFETCH(int, dpi);
    QFETCH(double, density);
    QFETCH(double, devicePadding);
    QCOMPARE(GroupsSkin::paddingFor(dpi), devicePadding);
    GroupsSkin groups;
    GroupsSkinSites sites;
    GroupsSkinInfo info;
    // The two other panels derive from GroupsSkin and are set up through base pointers, so all
    // three must scale their padding alike; they differ in the sides that receive it.
    for (GroupsSkin *panel : {&groups, static_cast<GroupsSkin *>(&sites), static_cast<GroupsSkin *>(&info)}) {
        panel->setApplicationDpi(dpi);
        panel->setDensityFactor(density);
        QCOMPARE(panel->padding(), devicePadding / density);
    }
    // The shadow margin is taken from the plain panel and used for the other two as well, so the
    // checks below also require all three to have the same margin.
    const qreal p = devicePadding / density, s = groups.shadowMargin();
    // Plain: the top padded; sites: the bottom only; information: top, left and right.
    QCOMPARE(groups.contentMargins().top(), s + p);
    QCOMPARE(sites.contentMargins().top(), s);
    QCOMPARE(sites.contentMargins().bottom(), s + p);
    QCOMPARE(info.contentMargins().top(), s + p);
    QCOMPARE(info.contentMargins().left(), s + p);
    QCOMPARE(info.contentMargins().right(), s + p);
}

void TestSkins::listBorderShowsBesideTheRows_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<qreal>("inset");
    QTest::newRow("border: rows one pixel in") << ".framed" << 1.0;
    QTest::newRow("no border: rows to the edge") << ".open" << 0.0;
}

void TestSkins::listBorderShowsBesideTheRows()
{
    QFETCH(QString, style);
    QFETCH(qreal, inset);
    ListSkin list;
    list.setStyleName(style);
    list.setSize(QSizeF(120, 60));
    QCOMPARE(list.contentInset(), inset);
    // The static function gets the visibility as a flag and must agree with the item's own inset:
    // with a border, 120 x 60 becomes (1, 1, 118, 58).
    QCOMPARE(ListSkin::contentRect(QRectF(0, 0, 120, 60), inset > 0), QRectF(inset, inset, 120 - 2 * inset, 60 - 2 * inset));
    const QImage image = paintItem(list, 1.0);
    // The border's pixel is its colour where the rows leave it free; the content is white.
    if (inset > 0)
        QVERIFY2(near(image.pixel(60, 0), kBorder, 10), qPrintable(describe(image.pixel(60, 0))));
    else
        QVERIFY2(near(image.pixel(60, 0), Qt::white, 2), qPrintable(describe(image.pixel(60, 0))));
    QVERIFY(near(image.pixel(60, 30), Qt::white, 2));
}

// The bird shrinks by the tighter of the two directions and is not enlarged when there is room to
// spare. In 60 x 300 the width gives 60 / 120 = 0.5, so the bird is 60 x 50 and starts at 300 - 50
// = 250. In 400 x 50 the height gives the same factor and the left edge is 400 - 60 = 340. Without
// a picture or without room the result is a null rectangle.
void TestSkins::birdSitsInTheLowerRightCorner_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QSizeF>("bird");
    QTest::addColumn<QRectF>("expected");
    QTest::newRow("room enough: flush with the corner") << QSizeF(375, 600) << QSizeF(120, 100) << QRectF(255, 500, 120, 100);
    QTest::newRow("exactly the bird's size") << QSizeF(120, 100) << QSizeF(120, 100) << QRectF(0, 0, 120, 100);
    QTest::newRow("too narrow: scaled down, proportions kept") << QSizeF(60, 300) << QSizeF(120, 100) << QRectF(0, 250, 60, 50);
    QTest::newRow("too low") << QSizeF(400, 50) << QSizeF(120, 100) << QRectF(340, 0, 60, 50);
    QTest::newRow("no picture") << QSizeF(375, 600) << QSizeF() << QRectF();
    QTest::newRow("no room") << QSizeF(0, 0) << QSizeF(120, 100) << QRectF();
}

void TestSkins::birdSitsInTheLowerRightCorner()
{
    QFETCH(QSizeF, size);
    QFETCH(QSizeF, bird);
    QFETCH(QRectF, expected);
    QCOMPARE(BirdSkin::birdRectFor(size, bird), expected);
}

// The bird belongs to the skin's own painting and the scene graph draws an item before its
// children, which is what puts it behind them although they fill the whole area.
void TestSkins::birdIsDrawnBehindChildrenThatCoverTheArea()
{
    BirdSkin skin;
    skin.setUnit(2);
    // Local children have to be declared after their parent, so that they are gone before the
    // parent deletes what is left of its children. One gets a size below and the other keeps none;
    // layoutChildren() must override both.
    QQuickItem first(&skin), second(&skin);
    first.setSize(QSizeF(10, 10));
    skin.setSize(QSizeF(300, 400));
    skin.layoutChildren();
    for (QQuickItem *child : {&first, &second})
        QCOMPARE(QRectF(child->position(), child->size()), QRectF(0, 0, 300, 400));
    // The drawing's own 120 × 100, doubled by the unit, in the corner.
    const QRectF bird = skin.birdRect();
    // 300 - 240 = 60 and 400 - 200 = 200 give the upper left corner.
    QCOMPARE(bird, QRectF(60, 200, 240, 200));
    const QImage image = paintItem(skin, 1.0);
    // Samples every fourth pixel both ways, about 3000 of them within the bird's rectangle.
    // Requiring more than 50 hits keeps the test from passing on an empty picture, for which the
    // check inside the loop would not run at all.
    int drawn = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            if (qAlpha(image.pixel(x, y)) > 0) {
                QVERIFY2(bird.contains(x, y), qPrintable(QStringLiteral("paint at %1,%2").arg(x).arg(y)));
                ++drawn;
            }
    QVERIFY(drawn > 50);
}

// Supplies main() with an application object, which the windows and fonts used above need. The
// generated file is included below because the Q_OBJECT class is defined in a source file instead
// of a header.
QTEST_MAIN(TestSkins)
#include "tst_skins.moc"
