/*
 * Exercises the notification hub: binding commands to names, running them, and registering,
 * finding and removing proxies and mediators. Small commands and hooks write their steps into one
 * shared list, which the tests compare with the expected order. Most tests build a hub of their
 * own on the stack, while the others use the application's single hub, which cleanup() destroys
 * after each test. Deletions that wait for an event loop are delivered by hand, so that the tests
 * can see when an object really ends.
 */
#include "app/ApplicationFacade.h"
#include "app/ApplicationNotification.h"
#include "lib/hub/Facade.h"

#include <QPointer>
#include <QtTest>

namespace {
// What the commands and hooks below did, in order.
QStringList &trace()
{
    // Built on first use and shared by all tests of the program, so init() has to empty it before
    // each one.
    static QStringList list;
    return list;
}

// Logs its start and end, and on "outer" sends a second notification between the two. A nested run
// therefore shows in the list as a start and an end inside the outer pair.
class TracingCommand : public Command
{
public:
    // Counts the living objects over all hubs, so a command that is never deleted shows up in
    // cleanup().
    static inline int alive = 0;
    TracingCommand() { ++alive; }
    ~TracingCommand() override { --alive; }
    void execute(const Notification &n) override
    {
        // An object reused for a second notification would show a count above 1.
        trace() << QStringLiteral("run %1").arg(++runs);
        trace() << QStringLiteral("start %1 %2 %3").arg(n.getName(), n.getBody().toString(), n.getType());
        if (n.getName() == QLatin1String("outer"))
            sendNotification(QStringLiteral("inner"), QStringLiteral("b"));
        trace() << QStringLiteral("end %1").arg(n.getName());
    }
    int runs = 0;
};

// Keeps itself after execute() as an asynchronous load would, and reports through the hub
// when its work is done.
class PendingCommand : public Command
{
public:
    // QPointer turns null when the object is deleted, so a test can ask whether the command still
    // exists without touching freed memory.
    static inline QPointer<PendingCommand> last;
    void execute(const Notification &) override
    {
        keepAlive();
        last = this;
    }
    // Sends before finish(), while the command is still kept by the hub; finish() gives up that
    // hold and leaves the object to be deleted.
    void complete()
    {
        sendNotification(QStringLiteral("done"));
        finish();
    }
};

// Logs its hooks with name and data, so two proxies of the same name can be told apart in the
// list.
class HookedProxy : public Proxy
{
    Q_OBJECT
public:
    using Proxy::Proxy;
    void onRegister() override
    {
        trace() << QStringLiteral("register %1 %2").arg(getProxyName(), getData().toString());
        // Looks itself up from inside the hook: the hub must have stored the proxy before it calls
        // onRegister(). The test for a null facade() comes first, so a missing hub gives false and
        // no crash.
        registeredAsSelf = facade() && facade()->retrieveProxy(getProxyName()) == this;
    }
    void onRemove() override { trace() << QStringLiteral("remove %1 %2").arg(getProxyName(), getData().toString()); }
    bool registeredAsSelf = false;
};

// The tag tells apart mediators that share a name, both in the list and when one is looked up.
class HookedMediator : public Mediator
{
    Q_OBJECT
public:
    HookedMediator(const QString &name, const QString &tag) : Mediator(name), tag(tag) {}
    void onRegister() override { trace() << QStringLiteral("register %1 %2").arg(getMediatorName(), tag); }
    void onRemove() override { trace() << QStringLiteral("remove %1 %2").arg(getMediatorName(), tag); }
    QString tag;
};

// Objects given to deleteLater() go when an event loop delivers the deletion, and no loop runs
// inside these tests. This delivers the waiting deletions for all objects at once.
void flushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

class TestHub : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void oneInstance();
    void commandTableBindsStartUpNames_data();
    void commandTableBindsStartUpNames();
    void nestedSendsRunAtOnce();
    void newCommandPerNotification();
    void unboundNameDoesNothing();
    void keptAliveCommandLivesUntilFinish();
    void keptAliveCommandEndsWithTheHub();
    void proxyReplacedWithoutNotice();
    void proxyHooksAndRemoval();
    void mediatorDuplicateIgnored();
    void mediatorRemovalHook();
    void missingNamesGiveNone();
};

void TestHub::init()
{
    trace().clear();
}

// The hub has to go first and the waiting deletions after it; only then must the count be zero. A
// tracing command left over makes the test that has just run fail.
void TestHub::cleanup()
{
    ApplicationFacade::destroyInstance();
    flushDeferredDeletes();
    QCOMPARE(TracingCommand::alive, 0);
}

void TestHub::oneInstance()
{
    ApplicationFacade *hub = ApplicationFacade::getInstance();
    QVERIFY(hub);
    QCOMPARE(ApplicationFacade::getInstance(), hub);
    // Left behind on purpose, so that the next hub can be seen to start without it.
    hub->registerProxy(new Proxy(QStringLiteral("p")));
    ApplicationFacade::destroyInstance();
    // A fresh hub after the end of the old one, with nothing of it left.
    QVERIFY(!ApplicationFacade::getInstance()->hasProxy(QStringLiteral("p")));
}

void TestHub::commandTableBindsStartUpNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("initializeApp") << ApplicationNotification::INITIALIZE_APP;
    QTest::newRow("loadPersistedData") << ApplicationNotification::LOAD_PERSISTED_DATA;
    QTest::newRow("savePersistedData") << ApplicationNotification::SAVE_PERSISTED_DATA;
}

void TestHub::commandTableBindsStartUpNames()
{
    QFETCH(QString, name);
    // Checks the binding alone; the commands are not run.
    QVERIFY(ApplicationFacade::getInstance()->hasCommand(name));
}

void TestHub::nestedSendsRunAtOnce()
{
    Facade hub;
    hub.registerCommand<TracingCommand>(QStringLiteral("outer"));
    hub.registerCommand<TracingCommand>(QStringLiteral("inner"));
    hub.sendNotification(QStringLiteral("outer"), QStringLiteral("a"), QStringLiteral("t"));
    trace() << QStringLiteral("returned");
    // The filter leaves out the "run" entries. The sent type is empty in the nested call, which is
    // why "start inner b " ends in a space.
    QCOMPARE(trace().filter(QRegularExpression("^(start|end|returned)")),
             QStringList({"start outer a t", "start inner b ", "end inner", "end outer", "returned"}));
    // No deletion was delivered by hand, so a command that is not kept must be gone by the time
    // the send returns.
    QCOMPARE(TracingCommand::alive, 0); // neither was kept
}

void TestHub::newCommandPerNotification()
{
    Facade hub;
    hub.registerCommand<TracingCommand>(QStringLiteral("outer"));
    hub.registerCommand<TracingCommand>(QStringLiteral("inner"));
    hub.sendNotification(QStringLiteral("inner"));
    hub.sendNotification(QStringLiteral("inner"));
    hub.sendNotification(QStringLiteral("outer")); // and the nested one inside it
    // Four runs, two sent directly, the outer one and the one nested in it. Each must log 1, since
    // a reused object would log 2.
    QCOMPARE(trace().filter(QStringLiteral("run")), QStringList(4, QStringLiteral("run 1")));
    QCOMPARE(TracingCommand::alive, 0);
}

void TestHub::unboundNameDoesNothing()
{
    Facade hub;
    hub.registerCommand<TracingCommand>(QStringLiteral("inner"));
    // Names are compared with case, so "Inner" does not reach the command bound to "inner".
    hub.sendNotification(QStringLiteral("Inner")); // misspelt
    hub.sendNotification(QString());
    QVERIFY(trace().isEmpty());
    // The same name that was bound before must now do nothing.
    hub.removeCommand(QStringLiteral("inner"));
    hub.sendNotification(QStringLiteral("inner"));
    QVERIFY(trace().isEmpty());
}

void TestHub::keptAliveCommandLivesUntilFinish()
{
    Facade hub;
    hub.registerCommand<PendingCommand>(QStringLiteral("load"));
    hub.registerCommand<TracingCommand>(QStringLiteral("done"));
    hub.sendNotification(QStringLiteral("load"));
    QVERIFY(PendingCommand::last);
    // The hub counts the commands that called keepAlive() and have not finished.
    QCOMPARE(hub.pendingCommandCount(), 1);
    flushDeferredDeletes();
    QVERIFY(PendingCommand::last); // still there after the event loop ran

    PendingCommand::last->complete(); // the hub is still reachable from the kept command
    // The body and the type are both empty, which leaves the two spaces after "done".
    QCOMPARE(trace(), QStringList({"run 1", "start done  ", "end done"}));
    // The count falls at once, whereas the object need be gone only after the waiting deletions
    // are delivered below.
    QCOMPARE(hub.pendingCommandCount(), 0);
    flushDeferredDeletes();
    QVERIFY(!PendingCommand::last);
}

void TestHub::keptAliveCommandEndsWithTheHub()
{
    ApplicationFacade::getInstance()->registerCommand<PendingCommand>(QStringLiteral("load"));
    ApplicationFacade::getInstance()->sendNotification(QStringLiteral("load"));
    QVERIFY(PendingCommand::last);
    ApplicationFacade::destroyInstance();
    // No deletions are delivered in between: destroying the hub must itself delete a command that
    // never finished.
    QVERIFY(!PendingCommand::last);
}

void TestHub::proxyReplacedWithoutNotice()
{
    Facade hub;
    QPointer<HookedProxy> first = new HookedProxy(QStringLiteral("languageVo"), QStringLiteral("1"));
    auto *second = new HookedProxy(QStringLiteral("languageVo"), QStringLiteral("2"));
    hub.registerProxy(first);
    hub.registerProxy(second);
    QCOMPARE(hub.retrieveProxy(QStringLiteral("languageVo")), second);
    QCOMPARE(hub.retrieveProxy(QStringLiteral("languageVo"))->getData().toString(), QStringLiteral("2"));
    // There is no "remove languageVo 1" entry: replacing a proxy does not call onRemove() on the
    // old one, unlike removeProxy().
    QCOMPARE(trace(), QStringList({"register languageVo 1", "register languageVo 2"}));
    QVERIFY(second->registeredAsSelf);
    flushDeferredDeletes();
    QVERIFY(!first); // the hub owned it, and let it go
}

void TestHub::proxyHooksAndRemoval()
{
    Facade hub;
    QPointer<HookedProxy> proxy = new HookedProxy(QStringLiteral("SiteList"), QStringLiteral("x"));
    hub.registerProxy(proxy);
    QVERIFY(hub.hasProxy(QStringLiteral("SiteList")));
    // The typed lookup must give the same object as its registered type.
    QCOMPARE(hub.retrieveProxy<HookedProxy>(QStringLiteral("SiteList")), proxy.data());
    hub.removeProxy(QStringLiteral("SiteList"));
    QVERIFY(!hub.hasProxy(QStringLiteral("SiteList")));
    QCOMPARE(trace(), QStringList({"register SiteList x", "remove SiteList x"}));
    hub.removeProxy(QStringLiteral("SiteList")); // a second removal has nothing to remove
    QCOMPARE(trace().size(), 2);
    flushDeferredDeletes();
    QVERIFY(!proxy);
}

void TestHub::mediatorDuplicateIgnored()
{
    Facade hub;
    auto *first = new HookedMediator(QStringLiteral("HOMEVIEWMEDIATOR"), QStringLiteral("first"));
    auto *second = new HookedMediator(QStringLiteral("HOMEVIEWMEDIATOR"), QStringLiteral("second"));
    QVERIFY(hub.registerMediator(first));
    // For mediators the first one wins, the opposite of proxies, where the later one replaces the
    // earlier. The result says whether the mediator was taken.
    QVERIFY(!hub.registerMediator(second));
    QVERIFY(!hub.registerMediator(first)); // the same one again changes nothing either
    QCOMPARE(hub.retrieveMediator(QStringLiteral("HOMEVIEWMEDIATOR")), first);
    // A refused registration calls no hook, so there is one entry for three calls.
    QCOMPARE(trace(), QStringList({"register HOMEVIEWMEDIATOR first"}));
    // Refusing the same mediator a second time must not have marked it for deletion; reading its
    // tag afterwards shows that it is still there.
    flushDeferredDeletes();
    QCOMPARE(hub.retrieveMediator<HookedMediator>(QStringLiteral("HOMEVIEWMEDIATOR"))->tag, QStringLiteral("first"));
}

void TestHub::mediatorRemovalHook()
{
    Facade hub;
    QPointer<HookedMediator> mediator = new HookedMediator(QStringLiteral("MapViewMediator"), QStringLiteral("m"));
    hub.registerMediator(mediator);
    QVERIFY(hub.hasMediator(QStringLiteral("MapViewMediator")));
    hub.removeMediator(QStringLiteral("MapViewMediator"));
    QVERIFY(!hub.hasMediator(QStringLiteral("MapViewMediator")));
    QCOMPARE(trace(), QStringList({"register MapViewMediator m", "remove MapViewMediator m"}));
    // Registering under the name again works once the old one is gone.
    QVERIFY(hub.registerMediator(new HookedMediator(QStringLiteral("MapViewMediator"), QStringLiteral("n"))));
    flushDeferredDeletes();
    QVERIFY(!mediator);
}

void TestHub::missingNamesGiveNone()
{
    Facade hub;
    QVERIFY(!hub.retrieveProxy(QStringLiteral("nothing")));
    // The typed lookup of an unknown name gives null, as the plain one does.
    QVERIFY(!hub.retrieveProxy<HookedProxy>(QStringLiteral("nothing")));
    QVERIFY(!hub.hasProxy(QStringLiteral("nothing")));
    QVERIFY(!hub.retrieveMediator(QStringLiteral("nothing")));
    QVERIFY(!hub.hasMediator(QStringLiteral("nothing")));
    hub.removeProxy(QStringLiteral("nothing"));
    hub.removeMediator(QStringLiteral("nothing"));
    // Null is ignored for a proxy and refused with false for a mediator, and neither calls a hook.
    hub.registerProxy(nullptr);
    QVERIFY(!hub.registerMediator(nullptr));
    QVERIFY(trace().isEmpty());
}

// Supplies a QCoreApplication without any GUI, which the delivery of waiting deletions needs.
QTEST_GUILESS_MAIN(TestHub)
#include "tst_hub.moc"
