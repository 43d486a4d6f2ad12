/*
 * Drives the one shared pop-up window through its public calls and checks, after each step, what
 * the handler was told, which action bar states were notified and how many back actions are
 * registered. As popup() hands every case the same object, init() starts each with a new device
 * context and an empty notification list, and cleanup() closes a window the case left open.
 * Answers records the handler's side, while activeStates() reads the action bar's side from
 * NotificationRecorder. The back key cases also use the view stack of ApplicationStateManager,
 * because an open window has to take the first back step before the screen does.
 */
#include "FakeDeviceContext.h"
#include "app/ApplicationFacade.h"
#include "app/ApplicationNotification.h"
#include "app/util/ApplicationStateManager.h"
#include "lib/util/PopUpUtil.h"
#include "app/model/ActionBarStateBody.h"

#include "NotificationRecorder.h"

#include <QtTest>

namespace {
PopUpUtil *popup() { return PopUpUtil::getInstance(); }

// The action bar states of every APPLICATION_ACTIVE_STATE sent so far, in order.
QList<bool> activeStates()
{
    // The cases compare this whole list, so a repeated notification fails as well as a lost one:
    // one opening and one closing must give {false, true}, not {false, false, true}.
    QList<bool> states;
    for (const Notification &n : NotificationRecorder::received())
        if (n.getName() == ApplicationNotification::APPLICATION_ACTIVE_STATE)
            states << n.getBody().value<ActionBarStateBody>().enable;
    return states;
}

// What a handler heard, and what the window looked like when it was called.
struct Answers
{
    QList<int> values;
    // Sampled inside the handler, since a check made after pressButton() returns could not tell
    // whether the window closed before or after the call.
    QList<bool> openDuringCall;
    // The returned handler holds a plain pointer to this object, so an Answers must stay in place
    // for as long as a window may still call it.
    PopUpUtil::Handler handler()
    {
        return [this](int answer) {
            values << answer;
            openDuringCall << popup()->isOpen();
        };
    }
};
} // namespace

class TestPopUpUtil : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void buttonsAreNumberedWithWidths_data();
    void buttonsAreNumberedWithWidths();
    void openAndCloseToggleTheActionBar();
    void pressedButtonAnswers_data();
    void pressedButtonAnswers();
    void namesNotOfThisWindowAreIgnored_data();
    void namesNotOfThisWindowAreIgnored();
    void closeControlOnlyWithoutButtons();
    void backKeyClosesWithoutAnswer_data();
    void backKeyClosesWithoutAnswer();
    void handlerMayOpenANewWindow();
    void secondShowIsDropped();
    void staleCloseDoesNothing();

private:
    std::unique_ptr<FakeDeviceContext> m_app;
};

void TestPopUpUtil::init()
{
    m_app = std::make_unique<FakeDeviceContext>(QStringLiteral("iphone"));
    // The recorder's list is shared by the cases. Without clearing it, states sent earlier, such
    // as those from the last cleanup(), would stand in front of the ones a case compares.
    NotificationRecorder::received().clear();
    // The first name feeds activeStates(); the second is needed to count screen changes in
    // backKeyClosesWithoutAnswer().
    NotificationRecorder::bind(ApplicationFacade::getInstance(), ApplicationNotification::APPLICATION_ACTIVE_STATE);
    NotificationRecorder::bind(ApplicationFacade::getInstance(), ApplicationNotification::CHANGE_VIEW_WITHOUT_STATE);
}

// Some cases end with their window open and their Answers already destroyed. The plain
// handlePopUpEvent() closes such a window without calling its handler, so the dangling pointer is
// not used. The window goes first, while the device context still exists.
void TestPopUpUtil::cleanup()
{
    popup()->handlePopUpEvent(); // no window left open for the next case
    m_app.reset();
}

// Each width is 100 / count rounded to a whole number, so a row of buttons need not add up to 100:
// three give 99, six give 102 and eight give 104, as 12.5 becomes 13.
void TestPopUpUtil::buttonsAreNumberedWithWidths_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("percent");
    QTest::newRow("1") << 1 << 100;
    QTest::newRow("2") << 2 << 50;
    QTest::newRow("3") << 3 << 33;
    QTest::newRow("4") << 4 << 25;
    QTest::newRow("5") << 5 << 20;
    QTest::newRow("6") << 6 << 17; // 16.67 rounds up
    QTest::newRow("7") << 7 << 14; // 14.29 rounds down
    QTest::newRow("8, a half rounds up") << 8 << 13;
}

void TestPopUpUtil::buttonsAreNumberedWithWidths()
{
    QFETCH(int, count);
    QFETCH(int, percent);
    QStringList labels;
    for (int i = 0; i < count; ++i)
        labels << QStringLiteral("label %1").arg(i);
    const PopUpUtil::Content content = PopUpUtil::createPopupContent(QStringLiteral("T"), QStringLiteral("M"), labels);
    QCOMPARE(content.title, QStringLiteral("T"));
    QCOMPARE(content.message, QStringLiteral("M"));
    QVERIFY(content.hasButtons);
    QCOMPARE(content.buttons.size(), count);
    for (int i = 0; i < count; ++i) {
        const QVariantMap button = content.buttons.at(i).toMap();
        QCOMPARE(button.value("label").toString(), labels.at(i));
        // Names count from 1 while the labels here count from 0, so "label 0" belongs to button
        // "1". The same number is what the handler later receives.
        QCOMPARE(button.value("name").toString(), QString::number(i + 1));
        QCOMPARE(button.value("widthPercent").toInt(), percent);
    }
    // Building does not show.
    QVERIFY(!popup()->isOpen());
    QVERIFY(activeStates().isEmpty());
}

void TestPopUpUtil::openAndCloseToggleTheActionBar()
{
    // The handler is left empty on purpose: the press below must still close the window when
    // nobody waits for the answer.
    popup()->showPopup(QStringLiteral("Title"), QStringLiteral("Message"), {}, {QStringLiteral("Ok")});
    QVERIFY(popup()->isOpen());
    QCOMPARE(popup()->title(), QStringLiteral("Title"));
    QCOMPARE(popup()->message(), QStringLiteral("Message"));
    QCOMPARE(activeStates(), QList<bool>{false});
    // An open window registers exactly one back action, and closing it by a button must take that
    // action away again; one left behind would swallow a later back key.
    QCOMPARE(ApplicationStateManager::getInstance()->backActionCount(), 1);

    popup()->pressButton(QStringLiteral("1"));
    QVERIFY(!popup()->isOpen());
    QCOMPARE(activeStates(), (QList<bool>{false, true}));
    QCOMPARE(ApplicationStateManager::getInstance()->backActionCount(), 0);
}

// The answer is the position of the pressed button counted from 1, whatever its label says and
// however many buttons there are.
void TestPopUpUtil::pressedButtonAnswers_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<int>("answer");
    QTest::newRow("third of three") << QStringList{"a", "b", "c"} << "3" << 3;
    QTest::newRow("first of three") << QStringList{"a", "b", "c"} << "1" << 1;
    QTest::newRow("second of two") << QStringList{"Read more", "Close"} << "2" << 2;
    QTest::newRow("only one") << QStringList{"Ok"} << "1" << 1;
}

void TestPopUpUtil::pressedButtonAnswers()
{
    QFETCH(QStringList, labels);
    QFETCH(QString, pressed);
    QFETCH(int, answer);
    Answers answers;
    popup()->showPopup(QStringLiteral("T"), QStringLiteral("M"), answers.handler(), labels);
    QVERIFY(popup()->hasButtons());
    popup()->pressButton(pressed);
    QCOMPARE(answers.values, QList<int>{answer});
    // The window was gone, and the action bar back on, before the handler ran.
    QCOMPARE(answers.openDuringCall, QList<bool>{false});
    QCOMPARE(activeStates(), (QList<bool>{false, true}));
}

void TestPopUpUtil::namesNotOfThisWindowAreIgnored_data()
{
    // The window under test has the buttons "1" to "3", so "0" and "4" lie just outside the range
    // on either side.
    QTest::addColumn<QString>("name");
    QTest::newRow("zero") << "0";
    QTest::newRow("past the last") << "4";
    QTest::newRow("not a number") << "Ok";
    QTest::newRow("empty") << "";
    QTest::newRow("negative") << "-1";
}

void TestPopUpUtil::namesNotOfThisWindowAreIgnored()
{
    QFETCH(QString, name);
    Answers answers;
    popup()->showPopup(QStringLiteral("T"), QStringLiteral("M"), answers.handler(), {"a", "b", "c"});
    // Both ways in get the bad name. With a name given, handlePopUpEvent() must not fall back to
    // the plain close that cleanup() relies on.
    popup()->pressButton(name);
    popup()->handlePopUpEvent(name);
    QVERIFY(popup()->isOpen());
    QVERIFY(answers.values.isEmpty());
    QCOMPARE(activeStates(), QList<bool>{false});
}

// The close control and the buttons exclude each other: with buttons the control is ignored, and
// without them it is the control that closes and answers.
void TestPopUpUtil::closeControlOnlyWithoutButtons()
{
    Answers answers;
    popup()->showPopup(QStringLiteral("T"), QStringLiteral("M"), answers.handler(), {"a", "b"});
    popup()->closeControl(); // nothing listens to it on a window with buttons
    QVERIFY(popup()->isOpen());
    QVERIFY(answers.values.isEmpty());
    popup()->pressButton(QStringLiteral("2"));

    popup()->showPopup(QStringLiteral("T"), QStringLiteral("M"), answers.handler());
    QVERIFY(!popup()->hasButtons());
    QVERIFY(popup()->buttons().isEmpty());
    popup()->pressButton(QStringLiteral("1")); // no buttons to press
    QVERIFY(popup()->isOpen());
    popup()->closeControl();
    QVERIFY(!popup()->isOpen());
    // One Answers listens to both windows: the 2 is the second button of the first window, the 1
    // is what the close control answers on the window without buttons. The ignored calls left no
    // trace in between.
    QCOMPARE(answers.values, (QList<int>{2, 1}));
}

// A back answer of 0 means none. Any other number reaches the handler only if the window has that
// button: with two buttons, 2 is passed on, while 3 closes the window silently.
void TestPopUpUtil::backKeyClosesWithoutAnswer_data()
{
    QTest::addColumn<int>("backAnswer");
    QTest::addColumn<QList<int>>("answered");
    QTest::newRow("no back answer") << 0 << QList<int>{};
    QTest::newRow("back stands for the second button") << 2 << QList<int>{2};
    QTest::newRow("a button the window does not have") << 3 << QList<int>{};
}

void TestPopUpUtil::backKeyClosesWithoutAnswer()
{
    QFETCH(int, backAnswer);
    QFETCH(QList<int>, answered);
    ApplicationStateManager *stack = ApplicationStateManager::getInstance();
    // Two screens are needed so that going back is possible at all. Otherwise an unchanged stack
    // after the first back step would prove nothing.
    stack->pushView(QStringLiteral("homeView"), {});
    stack->pushView(QStringLiteral("mapsView"), {});
    Answers answers;
    popup()->showPopup(QStringLiteral("T"), QStringLiteral("M"), answers.handler(), {"Ok", "Cancel"}, backAnswer);

    // The window's back action takes this step, so the view stack keeps its two entries and no
    // screen change is notified.
    stack->performBackOperation();
    QVERIFY(!popup()->isOpen());
    QCOMPARE(answers.values, answered);
    QCOMPARE(activeStates(), (QList<bool>{false, true}));
    QCOMPARE(stack->viewStack().size(), 2); // the screen stayed
    QCOMPARE(NotificationRecorder::count(ApplicationNotification::CHANGE_VIEW_WITHOUT_STATE), 0);

    stack->performBackOperation(); // the next one goes back a screen
    QCOMPARE(stack->viewStack().size(), 1);
    QCOMPARE(NotificationRecorder::count(ApplicationNotification::CHANGE_VIEW_WITHOUT_STATE), 1);
    QCOMPARE(answers.values, answered);
    // The next window without a back answer does not inherit this one's.
    Answers next;
    popup()->showPopup(QStringLiteral("T"), QStringLiteral("M"), next.handler(), {"Ok", "Cancel"});
    popup()->handlePopUpEvent();
    QVERIFY(next.values.isEmpty());
}

void TestPopUpUtil::handlerMayOpenANewWindow()
{
    Answers second;
    // The handler opens the next window from inside the press that closes the first. This works
    // only if the first is fully closed by then, as a show during an open window is dropped.
    popup()->showPopup(QStringLiteral("First"), QStringLiteral("M"), [&second](int) {
        popup()->showPopup(QStringLiteral("Second"), QStringLiteral("M2"), second.handler(), {"x", "y"});
    }, {"Ok"});
    popup()->pressButton(QStringLiteral("1"));
    QVERIFY(popup()->isOpen());
    QCOMPARE(popup()->title(), QStringLiteral("Second"));
    QCOMPARE(popup()->buttons().size(), 2);
    QCOMPARE(ApplicationStateManager::getInstance()->backActionCount(), 1);
    // The order shows that the first window's closing state was sent before its handler ran. Sent
    // afterwards, the list would end in true, with the action bar on behind an open second window.
    QCOMPARE(activeStates(), (QList<bool>{false, true, false}));
    popup()->pressButton(QStringLiteral("2"));
    QCOMPARE(second.values, QList<int>{2});
}

// The later show must leave everything of the open window as it was: title, buttons, action bar
// state and the single back action. Its own handler is not called, even when the first window is
// answered.
void TestPopUpUtil::secondShowIsDropped()
{
    Answers first, dropped;
    popup()->showPopup(QStringLiteral("First"), QStringLiteral("M"), first.handler(), {"a"});
    popup()->showPopup(QStringLiteral("Dropped"), QStringLiteral("M"), dropped.handler(), {"x", "y", "z"});
    QCOMPARE(popup()->title(), QStringLiteral("First"));
    QCOMPARE(popup()->buttons().size(), 1);
    QCOMPARE(activeStates(), QList<bool>{false});
    QCOMPARE(ApplicationStateManager::getInstance()->backActionCount(), 1);
    popup()->pressButton(QStringLiteral("1"));
    QCOMPARE(first.values, QList<int>{1});
    QVERIFY(dropped.values.isEmpty());
}

void TestPopUpUtil::staleCloseDoesNothing()
{
    // A second press arriving after the window closed must not answer twice.
    Answers answers;
    popup()->showPopup(QStringLiteral("T"), QStringLiteral("M"), answers.handler(), {"Delete", "Cancel"});
    popup()->pressButton(QStringLiteral("1"));
    popup()->pressButton(QStringLiteral("1"));
    popup()->handlePopUpEvent(QStringLiteral("1"));
    // The plain close is tried on the closed window too; it must not send another true to the
    // action bar.
    popup()->handlePopUpEvent();
    QCOMPARE(answers.values, QList<int>{1});
    QCOMPARE(activeStates(), (QList<bool>{false, true}));
}

QTEST_MAIN(TestPopUpUtil)
#include "tst_popuputil.moc"
