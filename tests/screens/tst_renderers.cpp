/*
 * Creates list rows as plain items, gives them a DPI, a density, a style and row data, and
 * compares the fonts, rectangles and pictures they report with the paddings and images of the
 * style table. Style and data are set before the size, because the height a row asks for follows
 * from them. One test goes through a QML engine instead, to see in which order pictures load, and
 * the last one paints a row's background into an image. All rows read one shared StyleSheet, which
 * cleanup() loads anew after each test since rowHighlight() puts a table of its own into it.
 */
#include "QmlTestEngine.h"
#include "app/model/vo/TourVo.h"
#include "app/renderers/HomeItemRenderer.h"
#include "app/renderers/LanguageItemRenderer.h"
#include "app/renderers/TourItemRenderer.h"
#include "app/skins/ListRowSkin.h"
#include "lib/view/StyleSheet.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTemporaryDir>
#include <QQmlComponent>
#include <QtTest>

#include <memory>

// The list rows measured and laid out by themselves, at each DPI class, against the built-in
// style table.
class TestRenderers : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void descriptionSizeByDpi_data();
    void descriptionSizeByDpi();
    void languageRowLayout();
    void unchangedSizeDoesNotLayOutAgain();
    void homeRowHoldsItsSymbol();
    void rowPicturesCompleteAtTheirLaidOutPlace();
    void tourRowHeightAndPlaces_data();
    void tourRowHeightAndPlaces();
    void tourRowShowsOnlyItsOwnKnownSymbols();
    void tourWithoutDistanceKeepsTheTimeOnTheSecondLine();
    void completedTourShowsTheTick();
    void rowHighlight_data();
    void rowHighlight();

private:
    static std::unique_ptr<TourVo> tour(const QStringList &icons, const QString &distance = QStringLiteral("1.6 km"));
};

void TestRenderers::cleanup()
{
    StyleSheet::instance()->loadFolder(StyleSheet::DEFAULT_PATH);
}

// The caller owns the tour, and the row is handed only the bare pointer. The tests declare the
// tour before the row, so the row is destroyed first and never outlives what it points to.
std::unique_ptr<TourVo> TestRenderers::tour(const QStringList &icons, const QString &distance)
{
    auto t = std::make_unique<TourVo>();
    t->setTourId(QStringLiteral("t001"));
    t->setTitle(QStringLiteral("The Shore Trail"));
    t->setDescription(QStringLiteral("An easy loop from Lindmoragården along the lake shore, on gravel path and boardwalk."));
    t->setDistance(distance);
    t->setTime(QStringLiteral("60 min"));
    t->setIcons(icons);
    return t;
}

void TestRenderers::descriptionSizeByDpi_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<double>("density");
    QTest::addColumn<int>("devicePixels"); // 0: the style's size applies
    QTest::newRow("160") << 160 << 1.0 << 12;
    QTest::newRow("240") << 240 << 1.5 << 18;
    QTest::newRow("320") << 320 << 2.0 << 24;
    // The size in device pixels depends on the DPI and not on the density: 24 again, which is 8
    // logical pixels at density 3 where the row above has 12 at density 2.
    QTest::newRow("320 on a denser screen") << 320 << 3.0 << 24;
    // 200 is not in the table, so the style's 12, written for 160 DPI, is scaled: 12 * 200 / 160 =
    // 15.
    QTest::newRow("other") << 200 << 1.0 << 0;
}

void TestRenderers::descriptionSizeByDpi()
{
    QFETCH(int, dpi);
    QFETCH(double, density);
    QFETCH(int, devicePixels);
    QCOMPARE(ItemRenderer::descriptionPixelSizeFor(dpi), devicePixels);

    auto t = tour({QStringLiteral("icon_small_medium")});
    TourItemRenderer tourRow;
    HomeItemRenderer homeRow;
    // The factors are given to both rows through their common base before style and data, so the
    // fonts are worked out with them already in place.
    for (ItemRenderer *row : {static_cast<ItemRenderer *>(&tourRow), static_cast<ItemRenderer *>(&homeRow)}) {
        row->setApplicationDpi(dpi);
        row->setDensityFactor(density);
    }
    tourRow.setStyleName(QStringLiteral(".toursItem"));
    tourRow.setRowData(QVariant::fromValue(t.get()));
    homeRow.setStyleName(QStringLiteral(".homeItem"));
    homeRow.setRowData(QVariantMap{{"id", "map"}, {"title", "Map"}, {"description", "When you want to walk freely"}});

    // Logical pixels × density = the device pixels of the table.
    const auto device = [density](const QFont &f) { return qRound(f.pixelSize() * density); };
    if (devicePixels > 0) {
        QCOMPARE(device(tourRow.descriptionFont()), devicePixels);
        QCOMPARE(device(tourRow.distanceFont()), devicePixels);
        QCOMPARE(device(homeRow.descriptionFont()), devicePixels);
    } else {
        // The style's size, written for 160 DPI.
        const int style = qRound(12 * dpi / 160.0);
        QCOMPARE(device(tourRow.descriptionFont()), style);
        QCOMPARE(device(homeRow.descriptionFont()), style);
    }
    // Distance and description share one size and are told apart by weight alone.
    QVERIFY(tourRow.distanceFont().bold());
    QVERIFY(!tourRow.descriptionFont().bold());
}

void TestRenderers::languageRowLayout()
{
    LanguageItemRenderer row;
    row.setApplicationDpi(240);
    row.setDensityFactor(1.5);
    row.setStyleName(QStringLiteral(".languageItem"));
    row.setRowData(QVariantMap{{"id", "swedish"}, {"title", "Svenska"}});
    row.setWidth(300);
    // A row does not take its own implicit height here; whoever places it has to set it, as the
    // QML rows do with "height: implicitHeight".
    row.setHeight(row.implicitHeight());
    QCOMPARE(row.title(), QStringLiteral("Svenska"));
    QCOMPARE(row.iconSource(), StyleSheet::instance()->image(".languageItem", "iconswedish"));

    const qreal pl = row.styleSize("paddingLeft"), pt = row.styleSize("paddingTop");
    const qreal pr = row.styleSize("paddingRight"), pb = row.styleSize("paddingBottom");
    const QRectF icon = row.iconRect();
    QCOMPARE(icon.topLeft(), QPointF(pl, pt));
    QVERIFY(!icon.isEmpty());
    QCOMPARE(row.implicitHeight(), icon.bottom() + pb);
    const QRectF label = row.titleRect();
    // The left padding enters twice, since icon.left() already equals pl. With paddings of 10 and
    // an icon 40 wide, the label starts at 10 + 10 + 40 + 5 = 65 and is 300 - 10 - 10 - 40 - 10 =
    // 230 wide.
    QCOMPARE(label.left(), pl + icon.left() + icon.width() + 5);
    QCOMPARE(label.width(), 300 - pl - pr - icon.width() - 10);
    QCOMPARE(label.center().y(), icon.center().y());
    QCOMPARE(label.height(), QFontMetricsF(row.titleFont()).height() + 5);
    QVERIFY(row.titleFont().bold());
    QCOMPARE(row.textColor(), QColor(0x333333));
}

void TestRenderers::unchangedSizeDoesNotLayOutAgain()
{
    LanguageItemRenderer row;
    row.setStyleName(QStringLiteral(".languageItem"));
    row.setRowData(QVariantMap{{"id", "english"}, {"title", "English"}});
    row.setSize(QSizeF(320, row.implicitHeight()));
    // Taken after the first sizing, so only layouts caused by the calls below are counted.
    const int before = row.layoutCount();
    const QRectF label = row.titleRect();
    // Giving the same size again, as a whole or by its width, must cost no layout; the change from
    // 320 to 280 must cost exactly one.
    row.setSize(QSizeF(320, row.implicitHeight()));
    row.setWidth(320);
    QCOMPARE(row.layoutCount(), before);
    row.setWidth(280);
    QCOMPARE(row.layoutCount(), before + 1);
    QVERIFY(row.titleRect().width() < label.width());
}

void TestRenderers::rowPicturesCompleteAtTheirLaidOutPlace()
{
    // A row's pictures load when they complete, which is before the row itself completes: the
    // size they complete with must already be the laid-out one, or each is decoded twice, first
    // at its own size. At 320 DPI the laid-out symbol is twice its own size, so a first decode
    // shows as a second change of the picture's size.
    QQmlEngine engine;
    prepareEngine(engine);
    QQmlComponent component(&engine);
    // The handler's parent.parent is the outer Item: the picture's parent is the row, and the
    // row's parent is that Item. The parentheses around the rowData literal make QML read it as an
    // object and not as a block of statements.
    component.setData(R"(
        import QtQuick
        import Vildra
        Item {
            width: 320; height: 400
            property int sizeChanges: 0
            property alias row: row
            property alias picture: picture
            HomeItemRenderer {
                id: row
                width: parent.width
                height: implicitHeight
                applicationDpi: 320
                styleName: ".homeItem"
                rowData: ({"id": "map", "title": "Map", "description": "The park's trails and sites on a map."})
                RowPicture {
                    id: picture
                    area: row.iconRect
                    source: row.iconSource
                    onImplicitWidthChanged: parent.parent.sizeChanges++
                }
            }
        })", QUrl());
    // Declared after the engine, so the objects are destroyed before the engine they were created
    // in.
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    const auto *row = root->property("row").value<HomeItemRenderer *>();
    const auto *picture = root->property("picture").value<QQuickItem *>();
    QVERIFY(row && picture);
    QVERIFY(!row->iconRect().isEmpty());
    QCOMPARE(picture->implicitWidth(), row->iconRect().width());
    // The one change is the step from 0 to the laid-out width. A symbol 40 wide by itself and 80
    // when laid out would go 0, 40, 80 if it were decoded at its own size first, and count 2.
    QCOMPARE(root->property("sizeChanges").toInt(), 1);
}

void TestRenderers::homeRowHoldsItsSymbol()
{
    HomeItemRenderer row;
    row.setStyleName(QStringLiteral(".homeItem"));
    row.setRowData(QVariantMap{{"id", "gallery"}, {"title", "Gallery"}, {"description", "Look"}});
    row.setSize(QSizeF(360, row.implicitHeight()));
    QCOMPARE(row.iconSource(), StyleSheet::instance()->image(".homeItem", "icongallery"));
    QCOMPARE(row.arrowSource(), StyleSheet::instance()->image(".homeItem", "arrow"));
    const qreal pl = row.styleSize("paddingLeft"), pr = row.styleSize("paddingRight");
    // Symbol, texts and arrow side by side, none over another, all inside the row.
    QVERIFY(row.iconRect().top() >= 0 && row.iconRect().bottom() <= row.height());
    QCOMPARE(row.titleRect().left(), row.iconRect().right() + pl);
    QCOMPARE(row.descriptionRect().top(), row.titleRect().bottom());
    // The arrow starts two right paddings and one left padding before the row's edge: with
    // paddings of 10 that is 360 - 30 = 330.
    QCOMPARE(row.arrowRect().left(), 360 - pl - pr - pr);
    QVERIFY(row.titleRect().right() <= row.arrowRect().left());
    // One middle line: the symbol's, the texts' (title top to description's last line) and the
    // arrow's centres meet, as they did not when the texts sat at the row's top.
    const qreal textMiddle = (row.titleRect().top() + row.descriptionRect().bottom() - 5) / 2;
    QCOMPARE(row.iconRect().center().y(), textMiddle);
    QCOMPARE(row.arrowRect().center().y(), textMiddle);
    // The taller of symbol and texts decides the height. A symbol of 50 beside texts of 60, with 8
    // above and 8 below, gives 76; a one-word description such as "Look" can leave the symbol as
    // the taller one.
    QCOMPARE(row.implicitHeight(), qMax(row.iconRect().height(), row.descriptionRect().bottom() - 5 - row.titleRect().top())
                                       + row.styleSize("paddingTop") + row.styleSize("paddingBottom"));
}

void TestRenderers::tourRowHeightAndPlaces_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<double>("density");
    // Each density is the DPI divided by 160, so the extra height in the test, 4 * dpi / 160 /
    // density, comes to 4 logical pixels in all three rows: for 320 it is 8 / 2.
    QTest::newRow("160") << 160 << 1.0;
    QTest::newRow("240") << 240 << 1.5;
    QTest::newRow("320") << 320 << 2.0;
}

void TestRenderers::tourRowHeightAndPlaces()
{
    QFETCH(int, dpi);
    QFETCH(double, density);
    auto t = tour({QStringLiteral("icon_small_medium"), QStringLiteral("icon_small_handicap")});
    TourItemRenderer row;
    row.setApplicationDpi(dpi);
    row.setDensityFactor(density);
    row.setStyleName(QStringLiteral(".toursItem"));
    row.setRowData(QVariant::fromValue(t.get()));
    row.setSize(QSizeF(360, row.implicitHeight()));
    // The row gives back the same pointer and not a copy of the tour, which is why a later change
    // to the tour can reach it.
    QCOMPARE(row.rowData().value<TourVo *>(), t.get());

    const qreal pl = row.styleSize("paddingLeft"), pr = row.styleSize("paddingRight");
    const qreal pb = row.styleSize("paddingBottom");
    const qreal w = 360 - pl - pr;
    const QList<QRectF> icons = row.iconRects();
    QCOMPARE(icons.size(), 2);
    // Height: first symbol's bottom, bottom padding, and 4 pixels at 160 DPI.
    QCOMPARE(row.implicitHeight(), icons.first().bottom() + pb + 4 * dpi / 160.0 / density);
    QCOMPARE(icons.at(0).left(), pl);
    QCOMPARE(icons.at(1).left(), icons.at(0).right() + pl);
    QCOMPARE(icons.at(0).top(), row.descriptionRect().bottom() + 5);
    // w + pl is the same as 360 - pr, the right edge of the content, which the distance and the
    // arrow share.
    QCOMPARE(row.distanceRect().right(), w + pl);
    QCOMPARE(row.distanceRect().bottom(), icons.last().bottom());
    QCOMPARE(row.arrowRect().right(), w + pl);
    // The description leaves room for the distance block and one left padding between them. With
    // paddings of 10 and a distance 60 wide, w is 340 and the description gets 340 - 60 - 10 =
    // 270.
    QCOMPARE(row.descriptionRect().width(), w - row.distanceRect().width() - pl);
    // The implicit width comes from the title on one line and the paddings, not from the 360 the
    // row was given.
    QCOMPARE(row.implicitWidth(), ItemRenderer::textWidth(row.titleFont(), row.title()) + pl + pr);
}

void TestRenderers::tourRowShowsOnlyItsOwnKnownSymbols()
{
    auto first = tour({QStringLiteral("icon_small_park"), QStringLiteral("no_such_icon"), QStringLiteral("icon_small_swim")});
    auto second = tour({QStringLiteral("icon_small_hard")});
    TourItemRenderer row;
    row.setStyleName(QStringLiteral(".toursItem"));
    row.setRowData(QVariant::fromValue(first.get()));
    row.setSize(QSizeF(360, 120));
    // The name the style does not know is left out without a gap: three names give two symbols,
    // and the swimming one moves up to index 1.
    QCOMPARE(row.icons().size(), 2);
    QCOMPARE(row.icons().at(1).toMap().value("source").toUrl(), StyleSheet::instance()->image(".toursItem", "icon_small_swim"));
    // The same row now gets another tour, as happens when a list reuses its rows. The symbols of
    // the first tour must be replaced and not added to, hence 1 and not 3.
    row.setRowData(QVariant::fromValue(second.get()));
    QCOMPARE(row.icons().size(), 1);
    QCOMPARE(row.icons().at(0).toMap().value("source").toUrl(), StyleSheet::instance()->image(".toursItem", "icon_small_hard"));
}

void TestRenderers::tourWithoutDistanceKeepsTheTimeOnTheSecondLine()
{
    auto t = tour({QStringLiteral("icon_small_view")}, QString());
    TourItemRenderer row;
    row.setStyleName(QStringLiteral(".toursItem"));
    row.setRowData(QVariant::fromValue(t.get()));
    // Distance and time are two lines of one text. The line break stays when the distance is
    // empty, so the time keeps its place at the bottom, level with rows that show both.
    QCOMPARE(row.distanceText(), QStringLiteral("\n60 min"));
    // A distance that is not set at all must read the same as an empty one.
    t->setDistance(std::nullopt);
    row.setRowData(QVariant::fromValue(t.get()));
    QCOMPARE(row.distanceText(), QStringLiteral("\n60 min"));
}

void TestRenderers::completedTourShowsTheTick()
{
    auto t = tour({QStringLiteral("icon_small_medium")});
    TourItemRenderer row;
    row.setStyleName(QStringLiteral(".toursItem"));
    row.setRowData(QVariant::fromValue(t.get()));
    row.setSize(QSizeF(360, row.implicitHeight()));
    QVERIFY(!row.completed());
    const int before = row.layoutCount();
    // Same size, flag changed: the row is laid out again with the mark.
    t->setCompleted(true);
    row.refresh();
    QVERIFY(row.completed());
    // One more layout for setCompleted() and refresh() together, although the size is unchanged.
    // The tour pointer is the same as before, so refresh() is what makes the row read it again.
    QCOMPARE(row.layoutCount(), before + 1);
    const qreal pl = row.styleSize("paddingLeft"), pr = row.styleSize("paddingRight");
    // The tick ends one left padding before the content's right edge at 360 - pr, and stands on
    // the bottom line of the symbols.
    QCOMPARE(row.tickRect().right(), 360 - pl - pr);
    QCOMPARE(row.tickRect().bottom(), row.iconRects().last().bottom());
    QVERIFY(!row.tickRect().isEmpty());
}

void TestRenderers::rowHighlight_data()
{
    QTest::addColumn<bool>("withDownColor");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("expected"); // empty: no highlight
    QTest::newRow("idle") << true << false << false << QString();
    QTest::newRow("pressed") << true << true << false << "#aa0000";
    QTest::newRow("pressed and selected") << true << true << true << "#aa0000";
    QTest::newRow("selected") << true << false << true << "#00aa00";
    // Without a down colour a press has nothing to show, and the selection colour applies only if
    // the row is selected as well. With a down colour the press wins over the selection.
    QTest::newRow("pressed, no down colour") << false << true << false << QString();
    QTest::newRow("pressed and selected, no down colour") << false << true << true << "#00aa00";
}

void TestRenderers::rowHighlight()
{
    QFETCH(bool, withDownColor);
    QFETCH(bool, pressed);
    QFETCH(bool, selected);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QFile style(dir.filePath("rows.json"));
    QVERIFY(style.open(QIODevice::WriteOnly));
    style.write(withDownColor ? R"({".row": {"downColor": "#aa0000", "selectionColor": "#00aa00"}})"
                              : R"({".row": {"selectionColor": "#00aa00"}})");
    // Closing writes out what is still buffered; load() opens the file by its name and could
    // otherwise find it empty or cut short.
    style.close();
    QVERIFY(StyleSheet::instance()->load(style.fileName()));

    ListRowSkin skin;
    skin.setStyleName(QStringLiteral(".row"));
    skin.setPressed(pressed);
    skin.setSelected(selected);
    // An invalid colour stands for no highlight. It is turned into an empty string first because
    // name() of an invalid QColor gives "#000000", which would look like black.
    QCOMPARE(skin.highlight().isValid() ? skin.highlight().name() : QString(), expected);

    // Painted: an idle row over nothing stays clear; a highlighted one is tinted.
    skin.setSize(QSizeF(40, 20));
    // Starts fully transparent, so any alpha at the centre pixel (20, 10) of the 40 by 20 image
    // comes from the skin. Only alpha above 0 is asked for, which leaves the strength of the tint
    // open.
    QImage image(40, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    skin.paint(&painter);
    // The painter must let go of the image before its pixels are read.
    painter.end();
    QCOMPARE(qAlpha(image.pixel(20, 10)) > 0, !expected.isEmpty());
}

// Measuring text needs a running GUI application, which this macro creates before it runs the test
// slots.
QTEST_MAIN(TestRenderers)
#include "tst_renderers.moc"
