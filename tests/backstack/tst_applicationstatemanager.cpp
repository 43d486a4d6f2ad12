/*
 * Drives one shared manager that keeps a stack of screens and a list of back actions, and checks
 * what a back step does with each. A case fills the stack or registers Owner methods, then goes
 * back by a direct call or by a sent key event. The outcome is read from three places: the stack
 * turned into text, the m_calls list that the owners write to, and the notifications kept by the
 * recorder. The manager and the facade are singletons, so cleanup destroys both and init binds the
 * recorder again for the next case.
 */
#include "app/ApplicationFacade.h"
#include "app/ApplicationNotification.h"
#include "app/util/ApplicationStateManager.h"

#include "NotificationRecorder.h"

#include <QKeyEvent>
#include <QPointer>
#include <QShortcut>
#include <QWindow>
#include <QtTest>

namespace {
// Asked for anew at each use instead of being kept, because destroyInstance would leave a kept
// pointer dangling. The first call after that brings a new manager into being, which
// backKeyIsTaken uses to choose when key handling starts.
ApplicationStateManager *manager() { return ApplicationStateManager::getInstance(); }

// The stack as "name=data" texts, bottom first.
QStringList stackText()
{
    QStringList out;
    for (const ApplicationStateManager::ViewEntry &e : manager()->viewStack())
        out << e.viewName + QLatin1Char('=') + e.data.toString();
    return out;
}

// Builds the stack through pushView itself, so its rules apply here too: a name listed twice would
// cut the stack back or leave it as it is instead of adding an entry.
void fillStack(const QStringList &entries)
{
    for (const QString &entry : entries) {
        // "mapsView=tour 3" gives the fields "mapsView" and "tour 3". An entry without an equals
        // sign gets an empty data text from value(1), where at(1) would be out of range.
        const QStringList fields = entry.split(QLatin1Char('='));
        manager()->pushView(fields.at(0), fields.value(1));
    }
}

// An owner of back actions that writes down every call.
class Owner : public QObject
{
    Q_OBJECT
public:
    explicit Owner(QString tag, QStringList *calls) : m_tag(std::move(tag)), m_calls(calls) {}
    // Back actions are registered by method name, so the methods need Q_INVOKABLE to be found in
    // the meta-object.
    Q_INVOKABLE void close() { m_calls->append(m_tag + QStringLiteral(".close")); }
    Q_INVOKABLE void other() { m_calls->append(m_tag + QStringLiteral(".other")); }
    Q_INVOKABLE void show(const QString &text, int n) { m_calls->append(QStringLiteral("%1.show %2 %3").arg(m_tag, text).arg(n)); }
    Q_INVOKABLE void takeAny(const QVariant &v) { m_calls->append(m_tag + QStringLiteral(".any ") + v.toString()); }

private:
    QString m_tag;
    QStringList *m_calls;
};

// A window that writes down which key events got through to it.
class KeyWindow : public QWindow
{
public:
    QStringList seen;

protected:
    void keyPressEvent(QKeyEvent *e) override { seen << QStringLiteral("press %1").arg(e->key()); }
    void keyReleaseEvent(QKeyEvent *e) override { seen << QStringLiteral("release %1").arg(e->key()); }
};
} // namespace

class TestApplicationStateManager : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls init and cleanup around each test function, and around each data row of a
    // function that has them.
    void init();
    void cleanup();

    void pushView_data();
    void pushView();
    void popViewAndIndex();
    void registerRefusals();
    void unregister();
    void backRunsLatestActionFirst();
    void backActionGetsItsArguments();
    void actionOfADestroyedOwnerIsDropped();
    void backGoesToThePreviousScreen();
    void backWithNothingToGoBackTo_data();
    void backWithNothingToGoBackTo();
    void backKeyIsTaken_data();
    void backKeyIsTaken();
    void heldBackKeyGoesBackOnce();
    void noShortcutStealsTheBackKey();

private:
    QStringList m_calls;
};

void TestApplicationStateManager::init()
{
    m_calls.clear();
    NotificationRecorder::received().clear();
    // Bound anew each time because cleanup destroyed the facade that the last binding was made on.
    NotificationRecorder::bind(ApplicationFacade::getInstance(), ApplicationNotification::CHANGE_VIEW_WITHOUT_STATE);
}

void TestApplicationStateManager::cleanup()
{
    // backKeyIsTaken has already destroyed the manager when it gets here, so this call must also
    // work with no instance left.
    ApplicationStateManager::destroyInstance();
    ApplicationFacade::destroyInstance();
}

void TestApplicationStateManager::pushView_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("first screen") << QStringList{} << "homeView" << "" << QStringList{"homeView="};
    QTest::newRow("new screen appended") << QStringList{"homeView="} << "mapsView" << "m" << QStringList{"homeView=", "mapsView=m"};
    QTest::newRow("same on top keeps its data") << QStringList{"homeView=", "siteView=s1"} << "siteView" << "s2"
                                                << QStringList{"homeView=", "siteView=s1"};
    // mapsView is found at index 1, so siteView above it goes and "m1" is replaced by "m2".
    QTest::newRow("lower entry cuts back, takes new data") << QStringList{"homeView=", "mapsView=m1", "siteView=s"} << "mapsView" << "m2"
                                                          << QStringList{"homeView=", "mapsView=m2"};
    QTest::newRow("back to the bottom") << QStringList{"homeView=", "toursView=", "mapsView="} << "homeView" << "h"
                                        << QStringList{"homeView=h"};
}

void TestApplicationStateManager::pushView()
{
    QFETCH(QStringList, before);
    QFETCH(QString, name);
    QFETCH(QString, data);
    QFETCH(QStringList, after);
    fillStack(before);
    manager()->pushView(name, data);
    QCOMPARE(stackText(), after);
}

void TestApplicationStateManager::popViewAndIndex()
{
    fillStack({"homeView=", "toursView=t", "mapsView=m"});
    QCOMPARE(manager()->getViewIndex(QStringLiteral("homeView")), 0);
    QCOMPARE(manager()->getViewIndex(QStringLiteral("mapsView")), 2);
    QCOMPARE(manager()->getViewIndex(QStringLiteral("siteView")), -1);
    manager()->popView();
    QCOMPARE(stackText(), QStringList({"homeView=", "toursView=t"}));
    // Two entries are left, so two pops empty the stack. Unlike a back step, popView also removes
    // the bottom screen.
    manager()->popView();
    manager()->popView();
    manager()->popView(); // nothing left to pop
    QVERIFY(manager()->viewStack().isEmpty());
}

void TestApplicationStateManager::registerRefusals()
{
    Owner a(QStringLiteral("a"), &m_calls), b(QStringLiteral("b"), &m_calls);
    QVERIFY(manager()->registerItem("close", {}, &a));
    QVERIFY(!manager()->registerItem("close", {}, &a));                      // same method, same owner
    QVERIFY(!manager()->registerItem("close", {QStringLiteral("x")}, &a));  // other arguments make no difference
    QVERIFY(manager()->registerItem("close", {}, &b));                       // another owner
    QVERIFY(manager()->registerItem("other", {}, &a));                       // another method
    // Actions that could never run are refused at once.
    QVERIFY(!manager()->registerItem("close", {}, nullptr));
    QVERIFY(!manager()->registerItem("noSuchMethod", {}, &a));
    QVERIFY(!manager()->registerItem("show", {QStringLiteral("only one")}, &a));
    QVERIFY(!manager()->registerItem("", {}, &a));
    // The three accepted ones are close on a, close on b and other on a; a refusal leaves the
    // count as it was.
    QCOMPARE(manager()->backActionCount(), 3);
}

void TestApplicationStateManager::unregister()
{
    Owner a(QStringLiteral("a"), &m_calls), b(QStringLiteral("b"), &m_calls);
    manager()->registerItem("close", {}, &a);
    manager()->registerItem("close", {}, &b);
    QVERIFY(!manager()->unregisterItem("other", &a));
    QVERIFY(!manager()->unregisterItem("close", nullptr));
    QVERIFY(manager()->unregisterItem("close", &a));
    QVERIFY(!manager()->unregisterItem("close", &a)); // gone already
    QCOMPARE(manager()->backActionCount(), 1);
    QVERIFY(manager()->registerItem("close", {}, &a)); // and may come again
    // The second registration puts a's action after b's in the list, so it is now the latest and
    // runs first. Had it kept its old place, the call would have been "b.close".
    manager()->performBackOperation();
    QCOMPARE(m_calls, QStringList({"a.close"}));
}

void TestApplicationStateManager::backRunsLatestActionFirst()
{
    fillStack({"homeView=", "mapsView="});
    Owner a(QStringLiteral("a"), &m_calls), b(QStringLiteral("b"), &m_calls);
    manager()->registerItem("close", {}, &a);
    manager()->registerItem("close", {}, &b);
    manager()->registerItem("other", {}, &a);
    // Each back step runs one action and removes it: three steps use up the three actions, newest
    // first, whichever owner they belong to.
    for (int i = 0; i < 3; ++i)
        manager()->performBackOperation();
    QCOMPARE(m_calls, QStringList({"a.other", "b.close", "a.close"}));
    // The actions ran instead of going back.
    QCOMPARE(manager()->viewStack().size(), 2);
    QCOMPARE(NotificationRecorder::count(ApplicationNotification::CHANGE_VIEW_WITHOUT_STATE), 0);
    QCOMPARE(manager()->backActionCount(), 0);
    manager()->performBackOperation();
    QCOMPARE(manager()->viewStack().size(), 1);
}

void TestApplicationStateManager::backActionGetsItsArguments()
{
    Owner a(QStringLiteral("a"), &m_calls);
    QVERIFY(manager()->registerItem("show", {QStringLiteral("text"), 7}, &a));
    // Registered last, so it runs first and its line heads the list. Its parameter is a QVariant,
    // so the argument has to arrive wrapped rather than as a plain string.
    QVERIFY(manager()->registerItem("takeAny", {QStringLiteral("v")}, &a));
    manager()->performBackOperation();
    manager()->performBackOperation();
    QCOMPARE(m_calls, QStringList({"a.any v", "a.show text 7"}));
}

void TestApplicationStateManager::actionOfADestroyedOwnerIsDropped()
{
    fillStack({"homeView=h", "mapsView="});
    auto *gone = new Owner(QStringLiteral("gone"), &m_calls);
    manager()->registerItem("close", {}, gone);
    delete gone;
    QCOMPARE(manager()->backActionCount(), 0);
    manager()->performBackOperation(); // goes back instead of calling into a dead object
    QVERIFY(m_calls.isEmpty());
    QCOMPARE(stackText(), QStringList({"homeView=h"}));
}

void TestApplicationStateManager::backGoesToThePreviousScreen()
{
    fillStack({"homeView=", "mapsView=tour 3", "siteView=s"});
    manager()->performBackOperation();
    QCOMPARE(stackText(), QStringList({"homeView=", "mapsView=tour 3"}));
    // One step back gives one notification, with the screen now on top as its type and that
    // entry's stored data as its body.
    QCOMPARE(NotificationRecorder::received().size(), 1);
    const Notification &sent = NotificationRecorder::received().first();
    QCOMPARE(sent.getName(), ApplicationNotification::CHANGE_VIEW_WITHOUT_STATE);
    QCOMPARE(sent.getType(), QStringLiteral("mapsView"));
    QCOMPARE(sent.getBody().toString(), QStringLiteral("tour 3"));
}

void TestApplicationStateManager::backWithNothingToGoBackTo_data()
{
    QTest::addColumn<QStringList>("stack");
    QTest::newRow("only the home screen") << QStringList{"homeView="};
    QTest::newRow("nothing recorded") << QStringList{};
}

void TestApplicationStateManager::backWithNothingToGoBackTo()
{
    QFETCH(QStringList, stack);
    fillStack(stack);
    manager()->performBackOperation();
    QCOMPARE(manager()->viewStack().size(), stack.size());
    QVERIFY(NotificationRecorder::received().isEmpty());
}

void TestApplicationStateManager::backKeyIsTaken_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("taken");
    QTest::newRow("back") << int(Qt::Key_Back) << true;
    QTest::newRow("escape") << int(Qt::Key_Escape) << true;
    QTest::newRow("a letter") << int(Qt::Key_A) << false;
    QTest::newRow("return") << int(Qt::Key_Return) << false;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << false;
}

void TestApplicationStateManager::backKeyIsTaken()
{
    QFETCH(int, key);
    QFETCH(bool, taken);
    KeyWindow window;
    Owner a(QStringLiteral("a"), &m_calls);

    // Before the manager exists the key is the window's.
    QKeyEvent early(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &early);
    QCOMPARE(window.seen.size(), 1);
    window.seen.clear();

    // This first use of manager() in the test creates it, and from here on keys pass through it
    // before the window.
    manager()->registerItem("close", {}, &a);
    QKeyEvent override(QEvent::ShortcutOverride, key, Qt::NoModifier);
    // A new event starts out accepted. Without ignore() a key that the manager leaves alone would
    // look as if it had been taken.
    override.ignore();
    QCoreApplication::sendEvent(&window, &override);
    QCOMPARE(override.isAccepted(), taken);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &release);

    // One click of a taken key counts once: the press runs the action, and the release is
    // swallowed without running anything.
    QCOMPARE(m_calls, taken ? QStringList{"a.close"} : QStringList{});
    QCOMPARE(window.seen, taken ? QStringList{} : QStringList({QStringLiteral("press %1").arg(key), QStringLiteral("release %1").arg(key)}));

    // Gone with the manager.
    ApplicationStateManager::destroyInstance();
    QKeyEvent late(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &late);
    // A taken key left the list empty, so the late press makes 1. Another key had its press and
    // release there already, which makes 3.
    QCOMPARE(window.seen.size(), taken ? 1 : 3);
}

void TestApplicationStateManager::heldBackKeyGoesBackOnce()
{
    fillStack({"homeView=", "toursView=", "mapsView="});
    QObject target;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Back, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &press);
    for (int i = 0; i < 3; ++i) {
        // The last argument marks the event as auto-repeat. One real press and three repeats must
        // take off mapsView alone, leaving two entries.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Back, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(&target, &repeat);
    }
    QCOMPARE(stackText(), QStringList({"homeView=", "toursView="}));
    // Even with nothing left to go back to, the key is still taken.
    manager()->performBackOperation();
    QKeyEvent last(QEvent::KeyPress, Qt::Key_Back, Qt::NoModifier);
    // A plain QObject does nothing with keys, so a true result can come only from the manager
    // having taken the event.
    QVERIFY(QCoreApplication::sendEvent(&target, &last));
    QCOMPARE(stackText(), QStringList({"homeView="}));
}

void TestApplicationStateManager::noShortcutStealsTheBackKey()
{
    KeyWindow window;
    window.resize(100, 100);
    window.show();
    window.requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QShortcut shortcut(QKeySequence(Qt::Key_Escape), &window);
    QSignalSpy fired(&shortcut, &QShortcut::activated);

    QTest::keyClick(&window, Qt::Key_Escape); // no manager yet: the shortcut has it
    QCOMPARE(fired.count(), 1);

    fillStack({"homeView=", "mapsView="});
    QTest::keyClick(&window, Qt::Key_Escape);
    QCOMPARE(fired.count(), 1);
    QCOMPARE(stackText(), QStringList({"homeView="}));
    // Looks at presses alone, since a shortcut consumes the press of the first click but not its
    // release.
    QVERIFY(window.seen.filter(QStringLiteral("press")).isEmpty());
}

QTEST_MAIN(TestApplicationStateManager)
#include "tst_applicationstatemanager.moc"
