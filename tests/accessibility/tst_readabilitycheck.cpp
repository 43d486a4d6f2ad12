/*
 * Shows small QML windows, asks ReadabilityCheck which texts in them are hard to read, and matches
 * the problem lines in order against fixed expectations. The rows of texts_data() go from
 * contrast, through texts that are cut or too large for their box, to controls that lie over
 * texts. texts() builds a fresh window for each row, waits until it is exposed and only then runs
 * the check. The contrast formula is also tested alone, on pairs of colours without a window.
 */
#include "app/scenario/ReadabilityCheck.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

// The walk over every screen in both languages relies on this check: each case is one small
// window, and what the check must say of the texts in it.
class TestReadabilityCheck : public QObject
{
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
    void contrastRatio_data();
    void contrastRatio();
};

void TestReadabilityCheck::texts_data()
{
    // The names and types must match the QFETCH lines in texts(). The unit is handed to the check
    // beside the window; the rows with large letters show that it scales the pixel size at which
    // letters count as large.
    QTest::addColumn<QString>("content");
    QTest::addColumn<double>("unit");
    QTest::addColumn<QStringList>("expected"); // a part of each problem line, in order

    // Comes first in the window, so everything after it is drawn on top, and the texts get a known
    // background of #ffffff.
    const QString white = QStringLiteral("Rectangle { anchors.fill: parent; color: \"#ffffff\" }\n");
    QTest::newRow("dark on light")
        << white + R"(Text { x: 20; y: 20; text: "Strandstigen"; color: "#2f4a2b"; font.pixelSize: 16 })" << 1.0
        << QStringList();
    // The grey has a relative luminance of about 0.319, so the ratio is (1 + 0.05) / (0.319 +
    // 0.05), or 2.85.
    QTest::newRow("grey #999 on white")
        << white + R"(Text { objectName: "grey"; x: 20; y: 20; text: "Strandstigen"; color: "#999999"; font.pixelSize: 16 })"
        << 1.0 << QStringList{"grey \"Strandstigen\" is #999999 on #ffffff, 2.85:1, under 4.5:1"};
    // Light letters on a dark ground must pass as well: white on this green is about 6.4:1.
    QTest::newRow("white on the park green")
        << R"(Rectangle { anchors.fill: parent; color: "#2f6b2b" }
              Text { x: 20; y: 20; text: "Tranmyrslingan"; color: "white"; font.pixelSize: 16 })" << 1.0 << QStringList();
    // Away from the window's corner, so that pixels looked up at the wrong scale miss the panel.
    QTest::newRow("white on a green panel in the lower right")
        << white + R"(Rectangle { x: 200; y: 200; width: 200; height: 200; color: "#2f6b2b"
                                  Text { x: 20; y: 20; text: "Tranmyrslingan"; color: "white"; font.pixelSize: 16 } })"
        << 1.0 << QStringList();
    // The letters differ from the background by one step per channel, yet the line must still name
    // both colours.
    QTest::newRow("text on its own colour")
        << white + R"(Text { objectName: "unseen"; x: 20; y: 20; text: "Kartan"; color: "#fefefe"; font.pixelSize: 16 })"
        << 1.0 << QStringList{"unseen \"Kartan\" is #fefefe on #ffffff, 1.01:1"};
    // QML puts the alpha first: 4d is 77 of 255, or 30%. Over white such black looks like #b2b2b2,
    // though its own colour alone would give the highest contrast there is.
    QTest::newRow("translucent black over white")
        << white + R"(Text { objectName: "faint"; x: 20; y: 20; text: "Bilder"; color: "#4d000000"; font.pixelSize: 16 })"
        << 1.0 << QStringList{"faint \"Bilder\" is #000000 at 30% on #ffffff"};
    // The text itself is opaque black; the 30% comes from the item around it, so the opacity of
    // parents has to count.
    QTest::newRow("dark text at a third of its opacity")
        << white + R"(Item { opacity: 0.3; Text { objectName: "faded"; x: 20; y: 20; text: "Bilder"; color: "black"; font.pixelSize: 16 } })"
        << 1.0 << QStringList{"faded \"Bilder\" is #000000 at 30%"};
    // The same grey at 3.23:1 is used in four rows, so that only size, weight and unit decide.
    // Bold letters of 19 pixels are large enough for a lower limit than 4.5:1.
    QTest::newRow("large bold text at 3.2:1")
        << white + R"(Text { x: 20; y: 20; text: "Välkommen"; color: "#8f8f8f"; font.pixelSize: 19; font.bold: true })"
        << 1.0 << QStringList();
    QTest::newRow("large regular text at 3.2:1")
        << white + R"(Text { x: 20; y: 20; text: "Välkommen"; color: "#8f8f8f"; font.pixelSize: 24 })" << 1.0
        << QStringList();
    // Same size as the bold row that passes, but regular letters of 19 pixels are not yet large,
    // while those of 24 are.
    QTest::newRow("regular text at 3.2:1")
        << white + R"(Text { objectName: "small"; x: 20; y: 20; text: "Välkommen"; color: "#8f8f8f"; font.pixelSize: 19 })"
        << 1.0 << QStringList{"small \"Välkommen\" is #8f8f8f on #ffffff, 3.23:1, under 4.5:1"};
    // At unit 2, 28 pixels count as 14, less than the 19 that pass in bold at unit 1, so the limit
    // of 4.5:1 holds again.
    QTest::newRow("bold letters large only at a low density")
        << white + R"(Text { objectName: "dense"; x: 20; y: 20; text: "Välkommen"; color: "#8f8f8f"; font.pixelSize: 28; font.bold: true })"
        << 2.0 << QStringList{"dense \"Välkommen\" is #8f8f8f on #ffffff, 3.23:1, under 4.5:1"};
    // On the white of the window this text would have more than 11:1. It fails only if the check
    // takes the colour behind the letters, the dark strip from y 0 to 60.
    QTest::newRow("dark text over a picture's dark part")
        << R"(Rectangle { anchors.fill: parent; color: "#ffffff"
                          Rectangle { x: 0; y: 0; width: 400; height: 60; color: "#1b2b19" } }
              Text { objectName: "caption"; x: 20; y: 20; text: "Älg & kalv"; color: "#333a30"; font.pixelSize: 16 })"
        << 1.0 << QStringList{"caption \"Älg & kalv\" is #333a30 on #1b2b19"};

    QTest::newRow("elided text")
        << white + R"(Text { objectName: "row"; x: 20; y: 20; width: 60; text: "Lindmorabergets topp"; elide: Text.ElideRight; font.pixelSize: 16 })"
        << 1.0 << QStringList{"row \"Lindmorabergets topp\" is cut: elided at width 60"};
    // The quoted text is shortened to 40 characters: 39 of its own and the ellipsis. The text of
    // exactly 40 characters in the row for lines taller than their box is quoted whole.
    QTest::newRow("more lines than it may show")
        << white + R"(Text { objectName: "lines"; x: 20; y: 20; width: 120; wrapMode: Text.WordWrap; maximumLineCount: 2
                              text: "Stigen går längs stranden genom tallskog och över hällar"; font.pixelSize: 16 })"
        << 1.0 << QStringList{"lines \"Stigen går längs stranden genom tallsko…\" is cut: more than 2 lines"};
    // WordWrap breaks only between words, so the second word stays in one piece and is wider than
    // the 80 pixels it has.
    QTest::newRow("a long word in a narrow wrapping text")
        << white + R"(Text { objectName: "word"; x: 20; y: 20; width: 80; wrapMode: Text.WordWrap; text: "Naturum Lindmorabergsstigen"; font.pixelSize: 16 })"
        << 1.0 << QStringList{"word \"Naturum Lindmorabergsstigen\" runs past its width"};
    // Without wrapping, eliding or clipping every letter is still drawn, but outside the text's
    // own box, and that is a fault too.
    QTest::newRow("a line wider than its box")
        << white + R"(Text { objectName: "wide"; x: 20; y: 20; width: 60; text: "Lindmorabergets topp"; font.pixelSize: 16 })"
        << 1.0 << QStringList{"wide \"Lindmorabergets topp\" runs past its width"};
    QTest::newRow("lines taller than their box")
        << white + R"(Text { objectName: "tall"; x: 20; y: 20; width: 120; height: 20; wrapMode: Text.WordWrap
                              text: "Stigen går längs stranden genom tallskog"; font.pixelSize: 16 })"
        << 1.0 << QStringList{"tall \"Stigen går längs stranden genom tallskog\" runs past its height"};
    // The second text may be elided but has room enough: the setting alone is no fault, only a
    // text that is really shortened.
    QTest::newRow("text that fits")
        << white + R"(Text { x: 20; y: 20; width: 200; wrapMode: Text.WordWrap; text: "Stigen går längs stranden genom tallskog och över hällar"; font.pixelSize: 16 }
                      Text { x: 20; y: 200; width: 300; text: "Lindmorabergets topp"; elide: Text.ElideRight; font.pixelSize: 16 })"
        << 1.0 << QStringList();
    QTest::newRow("text running past the window's edge")
        << white + R"(Text { objectName: "edge"; x: 340; y: 20; text: "Lindmorabergets topp"; font.pixelSize: 16 })"
        << 1.0 << QStringList{"edge \"Lindmorabergets topp\" is cut off at the edge"};
    // The panel ends 60 pixels after the text begins. The problem line also names the panel, the
    // named item around the text.
    QTest::newRow("text cut by an item that clips")
        << white + R"(Item { objectName: "panel"; x: 20; y: 20; width: 100; height: 40; clip: true
                              Text { objectName: "clipped"; x: 40; text: "Tranmyren"; font.pixelSize: 16 } })"
        << 1.0 << QStringList{"clipped \"Tranmyren\" in panel is cut off at the edge"};
    // Only 10 pixels of the row show, but the list can scroll it into view, so it is not cut. The
    // other two texts would fail on contrast if they were judged at all.
    QTest::newRow("row half scrolled out of a list, hidden and far-off texts")
        << white + R"(Flickable { x: 20; y: 20; width: 200; height: 100; clip: true; contentHeight: 400
                                  Text { y: 90; text: "Sandviksslingan"; font.pixelSize: 16 } }
                      Text { visible: false; text: "hidden"; color: "#999999" }
                      Text { x: 900; text: "far off"; color: "#999999" })" << 1.0 << QStringList();
    // The panel comes later and is opaque, so nobody sees the grey text and its low contrast must
    // not be reported.
    QTest::newRow("grey text beneath a panel drawn over it")
        << white + R"(Text { x: 20; y: 20; text: "Kommentar"; color: "#999999"; font.pixelSize: 16 }
                      Rectangle { x: 10; y: 10; width: 200; height: 60; color: "#f4f1e6" })" << 1.0 << QStringList();
    // The second panel is drawn over its text too, but with alpha 80, about half, so the text
    // still shows and is still judged. Its expected part leaves out the background.
    QTest::newRow("grey text over a panel, and beside a translucent one")
        << white + R"(Rectangle { x: 10; y: 10; width: 200; height: 60; color: "#f4f1e6" }
                      Text { objectName: "over"; x: 20; y: 20; text: "Kommentar"; color: "#999999"; font.pixelSize: 16 }
                      Text { objectName: "under"; x: 20; y: 200; text: "Ladda upp"; color: "#999999"; font.pixelSize: 16 }
                      Rectangle { x: 10; y: 190; width: 200; height: 60; color: "#80f4f1e6" })"
        << 1.0 << QStringList{"over \"Kommentar\" is #999999 on #f4f1e6", "under \"Ladda upp\" is #999999"};
    // The shaded text has the same poor grey as the message. As the number of lines must match, a
    // report on it would fail the row.
    QTest::newRow("beneath an open message window only its own texts count")
        << white + R"(Text { objectName: "shaded"; x: 20; y: 300; text: "Kartan"; color: "#999999"; font.pixelSize: 16 }
                      Popup { x: 50; y: 50; width: 300; height: 120; modal: true; visible: true
                              background: Rectangle { color: "#ffffff" }
                              Text { objectName: "message"; text: "Tjärdalen"; color: "#999999"; font.pixelSize: 16 } })"
        << 1.0 << QStringList{"message \"Tjärdalen\""};
    // Unlike a row half scrolled out at the bottom, the end of this text cannot be brought into
    // view, because only the height of the content exceeds the list.
    QTest::newRow("text wider than a list that scrolls only down")
        << white + R"(Flickable { x: 20; y: 20; width: 100; height: 100; clip: true; contentHeight: 400
                                  Text { objectName: "across"; y: 10; text: "Sandviksslingan runt"; font.pixelSize: 16 } })"
        << 1.0 << QStringList{"across \"Sandviksslingan runt\" is cut off at the edge"};

    // Controls over texts. A bar like the action bar: a title centred over the whole width and a
    // back button drawn over its left end.
    const auto bar = [&white](const QString &title, const QString &backButton) {
        // The title's box runs from 13 to 387, so its centre is 200, the middle of the window. The
        // button follows the title in the bar and is therefore drawn over it.
        return white + QStringLiteral(R"(Rectangle { objectName: "bar"; width: 400; height: 44; color: "#2f4a2b"
                Text { objectName: "title"; x: 13; width: 374; height: 44; text: "%1"; color: "white"
                       font.pixelSize: 17; font.bold: true; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                %2 })").arg(title, backButton);
    };
    // Covers x 6 to 76 over the full height of the bar, and so overlaps the title's box whatever
    // the title says. Only the place of the letters can tell the rows apart.
    const QString back = QStringLiteral(R"(MouseArea { objectName: "back"; x: 6; width: 70; height: 44 })");
    // Centred at 200, a line reaches under the button's right end at 76 only when it is wider than
    // 2 × 124 = 248 pixels.
    const QString longTitle = QStringLiteral("Norrskogen, the old forest, Lindmora");
    QTest::newRow("a back button over a long title's first letters")
        << bar(longTitle, back) << 1.0 << QStringList{"title \"Norrskogen, the old forest, Lindmora\" in bar lies under QQuickMouseArea back"};
    QTest::newRow("a short title clear of the back button over the title's box")
        << bar(QStringLiteral("Kartan"), back) << 1.0 << QStringList();
    // A control that takes no presses does not count as lying over the text; the same goes for the
    // hidden one in the next row.
    QTest::newRow("a disabled back button over a long title")
        << bar(longTitle, QStringLiteral(R"(MouseArea { x: 6; width: 70; height: 44; enabled: false })")) << 1.0 << QStringList();
    QTest::newRow("a hidden back button over a long title")
        << bar(longTitle, QStringLiteral(R"(MouseArea { x: 6; width: 70; height: 44; visible: false })")) << 1.0 << QStringList();
    // The same overlap in the other order: the area comes before the text, so the letters are on
    // top.
    QTest::newRow("a button drawn beneath the title")
        << white + QStringLiteral(R"(MouseArea { x: 6; width: 70; height: 44 }
              Text { x: 13; width: 374; height: 44; text: "%1"; font.pixelSize: 17; horizontalAlignment: Text.AlignHCenter })").arg(longTitle)
        << 1.0 << QStringList();
    // A plain Item counts as a control once it has a TapHandler, and the problem line then gives
    // its class as QQuickItem.
    QTest::newRow("a tap handler's item over part of a text")
        << white + R"(Text { objectName: "caption"; x: 20; y: 20; text: "Bäverdammen vid Svarttjärn"; font.pixelSize: 16 }
                      Item { objectName: "star"; x: 60; y: 10; width: 44; height: 44; TapHandler {} })"
        << 1.0 << QStringList{"caption \"Bäverdammen vid Svarttjärn\" lies under QQuickItem star"};
    QTest::newRow("a text on its own button")
        << white + R"(Item { x: 20; y: 20; width: 200; height: 48; TapHandler {}
                              Text { anchors.centerIn: parent; text: "Slutför"; font.pixelSize: 16 } })" << 1.0 << QStringList();
    // The area is drawn over the label but covers all of it, so it is taken for the label's own
    // press area. The back button and the star cover only a part of their texts.
    QTest::newRow("a label with a press area laid over it whole")
        << white + R"(Item { x: 20; y: 20; width: 200; height: 48
                              Text { anchors.centerIn: parent; text: "Läs mer"; font.pixelSize: 16 }
                              MouseArea { anchors.fill: parent } })" << 1.0 << QStringList();
    // Each text has two press areas beneath it, that of its row and the outer one around the list,
    // and neither may be reported.
    QTest::newRow("a row's text over the row's press area, in a list with a pressable parent")
        << white + R"(MouseArea { x: 20; y: 20; width: 300; height: 200
                          ListView { anchors.fill: parent; model: 3
                              delegate: Item { width: 300; height: 48
                                  MouseArea { anchors.fill: parent }
                                  Text { x: 10; y: 12; text: "Strandstigen " + index; font.pixelSize: 16 } } } })"
        << 1.0 << QStringList();
    // The area ends at 14 + 48 = 62, two pixels into a text box that starts at 60. That strip lies
    // above the letters, so the overlap of the boxes alone must not count.
    QTest::newRow("a hit area grazing the top of a line's box")
        << white + R"(Text { x: 20; y: 60; text: "Dela en bild från din dag"; font.pixelSize: 16 }
                      MouseArea { x: 10; y: 14; width: 70; height: 48 })" << 1.0 << QStringList();
}

void TestReadabilityCheck::texts()
{
    QFETCH(QString, content);
    QFETCH(double, unit);
    QFETCH(QStringList, expected);

    QQmlEngine engine;
    QQmlComponent component(&engine);
    // QtQuick.Controls is needed for the Popup in one of the rows. The content becomes the
    // window's children, in the order in which it is written, which decides what is drawn over
    // what.
    component.setData(("import QtQuick\nimport QtQuick.Controls\nWindow { width: 400; height: 400; visible: true\n" + content + "\n}").toUtf8(), QUrl());
    // create() hands over ownership and returns null when the QML has an error, which the next
    // line then prints.
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    QVERIFY(window);
    // The check looks up pixels of the window, so the window has to be on the screen before it
    // runs.
    QVERIFY(QTest::qWaitForWindowExposed(window));

    const QStringList problems = ReadabilityCheck::problems(window, unit);
    // On a mismatch all the problem lines are printed, as the count alone would not tell which
    // text was reported or missed.
    QVERIFY2(problems.size() == expected.size(), qPrintable(problems.join(QLatin1String("; "))));
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(problems.at(i).contains(expected.at(i)), qPrintable(problems.at(i)));
}

void TestReadabilityCheck::contrastRatio_data()
{
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");

    // The two ends of the scale: (1 + 0.05) / (0 + 0.05) = 21 is the highest ratio there can be,
    // and equal colours give 1, the lowest.
    QTest::newRow("black on white") << QColor("#000000") << QColor("#ffffff") << 21.0;
    // The lighter colour has to go on top of the fraction whichever argument it is; otherwise this
    // row would give about 0.05.
    QTest::newRow("either way round") << QColor("#ffffff") << QColor("#000000") << 21.0;
    QTest::newRow("same colour") << QColor("#2f6b2b") << QColor("#2f6b2b") << 1.0;
    // One step darker than #777777, which reaches only 4.48:1 on white and so misses the 4.5:1
    // asked of small text.
    QTest::newRow("the least grey that passes on white") << QColor("#767676") << QColor("#ffffff") << 4.54;
    // Below 0.04045 the channel is linear: a plain power curve would put this at 1.02.
    QTest::newRow("dark channels on black") << QColor("#0a0a0a") << QColor("#000000") << 1.06;
}

void TestReadabilityCheck::contrastRatio()
{
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    // The expected ratios are rounded to two decimals, so an exact comparison would fail.
    QVERIFY2(std::abs(ReadabilityCheck::contrastRatio(a, b) - ratio) < 0.01,
             qPrintable(QString::number(ReadabilityCheck::contrastRatio(a, b))));
}

QTEST_MAIN(TestReadabilityCheck)
#include "tst_readabilitycheck.moc"
