/*
 * Loads a real QML window holding a MessageWindow and checks what the user sees and can do: sizes,
 * visible parts, mouse clicks and the back key. Each case opens the popup through PopUpUtil in
 * C++, waits until it is open, finds the items by object name and measures or clicks them. Engine
 * and window are made once and shared by the cases; cleanup closes the popup after each.
 */
#include "QmlTestEngine.h"
#include "app/ApplicationFacade.h"
#include "app/util/ApplicationStateManager.h"
#include "lib/util/PopUpUtil.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {
// Searches depth first, the root itself included, so the first match in child order wins. A null
// root or a missing name gives null.
QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

// The alias makes the panel readable as a property of the root, which is how initTestCase gets at
// it. The sizes checked below follow from the width of 400.
const QByteArray kWindow = R"(
import QtQuick
import QtQuick.Controls
import Vildra
ApplicationWindow {
    width: 400
    height: 700
    visible: true
    property alias messageWindow: mw
    MessageWindow { id: mw }
}
)";
} // namespace

// The window as laid out on screen, bound to the one PopUpUtil.
class TestMessageWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void threeButtonsShareTheBar();
    void emptyMessageLeavesNoBand();
    void manyButtonsStayInsideThePanel();
    void closeControlWithoutButtons();
    void backKeyClosesTheWindow();

private:
    // The panel is held as a plain QObject, so the search starts at the item in its contentItem
    // property; m_panel must be set by then.
    QQuickItem *item(const QString &name) const { return findItem(m_panel->property("contentItem").value<QQuickItem *>(), name); }
    // Polls, because a popup's opened property turns true only when any enter transition is over,
    // some time after the show call returns.
    void waitOpened(bool opened) { QTRY_COMPARE(m_panel->property("opened").toBool(), opened); }

    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;
    QObject *m_panel = nullptr;
};

void TestMessageWindow::initTestCase()
{
    // The hub, when made, hands the window its way to the back stack.
    ApplicationFacade::getInstance();
    m_engine = new QQmlApplicationEngine(this);
    prepareEngine(*m_engine);
    m_engine->loadData(kWindow, QUrl(QStringLiteral("qrc:/tst_messagewindow.qml")));
    QVERIFY(!m_engine->rootObjects().isEmpty());
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
    QVERIFY(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_panel = m_window->property("messageWindow").value<QObject *>();
    QVERIFY(m_panel);
    QVERIFY(!m_panel->property("visible").toBool());
}

void TestMessageWindow::cleanup()
{
    // Called without a name, this closes the popup and answers nothing. It comes first, while the
    // back stack and the facade it works with still exist.
    PopUpUtil::getInstance()->handlePopUpEvent();
    ApplicationStateManager::destroyInstance();
    ApplicationFacade::destroyInstance();
}

void TestMessageWindow::threeButtonsShareTheBar()
{
    int answer = 0;
    PopUpUtil::getInstance()->showPopup(QStringLiteral("Site reached"), QStringLiteral("A long message that has to wrap inside the panel"),
                                        [&answer](int a) { answer = a; }, {"One", "Two", "Three"});
    waitOpened(true);
    const double panelWidth = m_panel->property("width").toDouble();
    // 0.7 of 400 is 280, which makes the text 252 and each of the three buttons 92.4 wide.
    QCOMPARE(panelWidth, 0.7 * m_window->width());
    QTRY_COMPARE(item("messageText")->width(), 0.9 * panelWidth);
    QVERIFY(!item("messageClose")->isVisible());

    QQuickItem *third = nullptr;
    for (int i = 1; i <= 3; ++i) {
        QQuickItem *button = item(QStringLiteral("messageButton%1").arg(i));
        QVERIFY2(button, qPrintable(QStringLiteral("button %1").arg(i)));
        QTRY_COMPARE(button->width(), 0.33 * panelWidth);
        QVERIFY(button->isVisible());
        third = button;
    }
    QCOMPARE(third->property("text").toString(), QStringLiteral("Three"));

    // A real click on the third button answers 3 and closes the window.
    const QPointF centre = third->mapToScene(QPointF(third->width() / 2, third->height() / 2));
    // Scene coordinates are what mouseClick expects for a window; the item's own would miss the
    // button.
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    QTRY_COMPARE(answer, 3);
    waitOpened(false);
}

void TestMessageWindow::emptyMessageLeavesNoBand()
{
    PopUpUtil::getInstance()->showPopup(QStringLiteral("The summit of Lindmoraberget"), QString(), {}, {"Read more", "Close"});
    waitOpened(true);
    QQuickItem *title = item(QStringLiteral("messageTitleBar"));
    QQuickItem *bar = item(QStringLiteral("messageButtonBar"));
    QVERIFY(title && bar);
    QVERIFY(!item(QStringLiteral("messageText"))->isVisible());
    // The buttons follow the title directly.
    QTRY_COMPARE(bar->y(), title->y() + title->height());
}

void TestMessageWindow::manyButtonsStayInsideThePanel()
{
    // Six buttons of 17 % would need 102 % of the bar: the bar squeezes them to fit.
    PopUpUtil::getInstance()->showPopup(QStringLiteral("T"), QStringLiteral("M"), {}, {"1", "2", "3", "4", "5", "6"});
    waitOpened(true);
    const double panelWidth = m_panel->property("width").toDouble();
    QQuickItem *last = item(QStringLiteral("messageButton6"));
    QVERIFY(last);
    // Squeezed to equal shares, six buttons get about 46.7 of 280 each; the bound of 42 leaves
    // room for spacing, yet fails if the last one is crushed.
    QTRY_VERIFY(last->width() > 0.15 * panelWidth);
    QVERIFY(last->x() + last->width() <= panelWidth + 0.5);
}

void TestMessageWindow::closeControlWithoutButtons()
{
    int answer = 0;
    // No labels are passed, so the window gets the close control in place of the button bar.
    PopUpUtil::getInstance()->showPopup(QStringLiteral("Notice"), QStringLiteral("M"), [&answer](int a) { answer = a; });
    waitOpened(true);
    QQuickItem *close = item(QStringLiteral("messageClose"));
    QVERIFY(close && close->isVisible());
    QCOMPARE(close->property("text").toString(), QStringLiteral("\u00d7"));
    QVERIFY(!item(QStringLiteral("messageButtonBar"))->isVisible());
    const QPointF centre = close->mapToScene(QPointF(close->width() / 2, close->height() / 2));
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    // The control answers 1, the same as a first button would.
    QTRY_COMPARE(answer, 1);
    waitOpened(false);
}

void TestMessageWindow::backKeyClosesTheWindow()
{
    // The key reaches the window while the popup has the focus; no answer is given.
    int calls = 0;
    PopUpUtil::getInstance()->showPopup(QStringLiteral("T"), QStringLiteral("M"), [&calls](int) { ++calls; }, {"Ok", "Cancel"});
    waitOpened(true);
    QTest::keyClick(m_window, Qt::Key_Back);
    waitOpened(false);
    // The C++ side must be closed as well, or the next show would be dropped.
    QVERIFY(!PopUpUtil::getInstance()->isOpen());
    QCOMPARE(calls, 0);
}

QTEST_MAIN(TestMessageWindow)
#include "tst_messagewindow.moc"
