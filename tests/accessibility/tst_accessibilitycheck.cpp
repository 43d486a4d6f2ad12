/*
 * Runs AccessibilityCheck on small QML windows and on single names, and compares its answers with
 * fixed expectations. Qt Test calls each test function once per row that its _data partner adds.
 * controls() turns a row's QML into a shown window and matches the returned problem lines in
 * order, while namesFromTheTable() passes plain strings and needs no window.
 */
#include "app/scenario/AccessibilityCheck.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

// The walk over every screen relies on this check: each case is one window with one control,
// and what the check must say of it.
class TestAccessibilityCheck : public QObject
{
    Q_OBJECT
private slots:
    void controls_data();
    void controls();
    void namesFromTheTable_data();
    void namesFromTheTable();
};

void TestAccessibilityCheck::controls_data()
{
    // Column names and types must match the QFETCH lines in controls(). An empty expected list
    // means that the check must stay silent.
    QTest::addColumn<QString>("content");
    QTest::addColumn<QStringList>("expected"); // a part of each problem line, in order

    // The height equals the limit of 44, so only less than that is a fault. The MouseArea has no
    // name of its own and passes through the named button around it.
    QTest::newRow("named and large enough")
        << R"(Rectangle { width: 60; height: 44; Accessible.role: Accessible.Button; Accessible.name: "Information"
                          MouseArea { anchors.fill: parent } })" << QStringList();
    QTest::newRow("press area without a name")
        << R"(MouseArea { objectName: "row"; width: 200; height: 50 })" << QStringList{"\"row\" has no name"};
    QTest::newRow("a lone letter says nothing")
        << R"(MouseArea { objectName: "info"; width: 50; height: 50; Accessible.name: "i" })"
        << QStringList{"\"info\" is named only \"i\""};
    QTest::newRow("hit area too low")
        << R"(MouseArea { objectName: "back"; width: 61; height: 30; Accessible.name: "Back" })"
        << QStringList{"\"back\" is 61 × 30, under 44"};
    // What counts is the area that takes the press, not the 30 × 30 drawing in it.
    QTest::newRow("hit area larger than what it draws")
        << R"(MouseArea { width: 44; height: 44; Accessible.name: "Back"; Rectangle { anchors.centerIn: parent; width: 30; height: 30 } })"
        << QStringList();
    // The Flickable is large enough, so it could only be reported for its missing name. The last
    // MouseArea is shown and enabled, but at x 900 it lies outside the window, which is 400 wide.
    QTest::newRow("text, scrolling view and hidden or disabled controls are no controls")
        << R"(Item { Text { text: "read me"; width: 10; height: 10 }
                     Flickable { width: 200; height: 200 }
                     MouseArea { width: 10; height: 10; visible: false }
                     MouseArea { width: 10; height: 10; enabled: false }
                     MouseArea { width: 10; height: 10; x: 900 } })" << QStringList();
    QTest::newRow("an item that takes taps through a handler")
        << R"(Item { objectName: "row"; width: 200; height: 30; Accessible.name: "Trails"; TapHandler {} })"
        << QStringList{"\"row\" is 200 × 30"};
    QTest::newRow("a marker whose layer takes its presses: named, its own size no matter")
        << R"(Item { objectName: "marker"; width: 20; height: 20; Accessible.role: Accessible.Button; Accessible.name: "Jättestenen" })"
        << QStringList();
    QTest::newRow("a marker whose layer takes its presses, without a name")
        << R"(Item { objectName: "marker"; width: 20; height: 20; Accessible.role: Accessible.Button })"
        << QStringList{"\"marker\" has no name"};
    // The missing name comes before the size, and controls() compares by position, so this order
    // is part of what is tested.
    QTest::newRow("both faults of one control")
        << R"(MouseArea { objectName: "tiny"; width: 20; height: 20 })"
        << QStringList{"\"tiny\" has no name", "\"tiny\" is 20 × 20"};
}

void TestAccessibilityCheck::controls()
{
    QFETCH(QString, content);
    QFETCH(QStringList, expected);

    // Declared before the component and the root object, so that it is destroyed after both.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(("import QtQuick\nWindow { width: 400; height: 400; visible: true\n" + content + "\n}").toUtf8(), QUrl());
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));

    const QStringList problems = AccessibilityCheck::problems(window, 44);
    // The sizes are compared first: a surplus problem fails the row, and the loop below cannot
    // read past the end of the list.
    QVERIFY2(problems.size() == expected.size(), qPrintable(problems.join(QLatin1String("; "))));
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(problems.at(i).contains(expected.at(i)), qPrintable(problems.at(i)));
}

void TestAccessibilityCheck::namesFromTheTable_data()
{
    // A few texts of the Swedish table, as the Swedish walk hands them to the check.
    const QStringList swedish{"Ta bort", "Stäng", "Bild %1", "Väntar på att skickas", "Nästa plats: %1, %2, %3",
                              "%1 meter", "norrut", "Vårdkasen, vårdkasen på toppen", "av", "i", "Karta"};
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fromTheTable");

    QTest::newRow("a text as it is") << swedish << "Ta bort" << true;
    QTest::newRow("an English word written in the code") << swedish << "Delete" << false;
    QTest::newRow("a numbered text") << swedish << "Bild 3" << true;
    QTest::newRow("a numbered English name") << swedish << "Picture 3" << false;
    QTest::newRow("two texts joined") << swedish << "Bild 12, Väntar på att skickas" << true;
    // "Nästa plats: %1, %2, %3" is filled with a text that has a comma itself, with "100 meter"
    // out of "%1 meter", and with "norrut". Splitting the name at its commas would therefore not
    // be enough.
    QTest::newRow("texts filling a text's placeholders")
        << swedish << "Nästa plats: Vårdkasen, vårdkasen på toppen, 100 meter, norrut" << true;
    QTest::newRow("an English word in a placeholder") << swedish << "Nästa plats: Vårdkasen, 100 meter, north" << false;
    // "Favorit" contains both "av" and "i" from the table, yet neither stands there as a word.
    QTest::newRow("a short text hidden in a word counts not") << swedish << "Favorit" << false;
    QTest::newRow("a text's part counts not") << swedish << "Kart" << false;
    QTest::newRow("the English of a Swedish word") << swedish << "Close" << false;
}

void TestAccessibilityCheck::namesFromTheTable()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, name);
    QFETCH(bool, fromTheTable);
    QCOMPARE(AccessibilityCheck::madeOfTexts(name, texts), fromTheTable);
}

QTEST_MAIN(TestAccessibilityCheck)
#include "tst_accessibilitycheck.moc"
