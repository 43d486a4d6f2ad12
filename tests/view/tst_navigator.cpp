/*
 * Drives a ViewNavigator through pushes, pops and clearing moves, and checks which view is active,
 * what stays on the stack and which views are destroyed. The QML views are written once to a
 * temporary directory; each test then gets a fresh engine and builds its own navigator from a
 * piece of QML text. Slides take time, so the tests let the event loop run before they look at the
 * end state. The hub is shared by the tests, so cleanup also takes the mediator out of it.
 */
#include "QmlTestEngine.h"
#include "lib/hub/Facade.h"
#include "lib/view/MediatedView.h"
#include "lib/view/MediatorFactory.h"
#include "lib/view/ViewNavigator.h"

#include <QQmlComponent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Remembers every view event it was given, in order.
class RecordingMediator : public Mediator
{
    Q_OBJECT
public:
    // Listens from construction on, so it hears what the view raises before its first activation
    // too. An event is stored as type, colon and property, for example action:true, and the last
    // test compares exactly that text.
    explicit RecordingMediator(QQuickItem *view) : Mediator(QStringLiteral("RecordingMediator"), view)
    {
        auto *mediated = qobject_cast<MediatedView *>(view);
        connect(mediated, &MediatedView::action, this, [this](const MediatedEvent &e) {
            events.append(e.type() + QLatin1Char(':') + e.property().toString());
        });
        // Both connections append to the same list, so the order of the entries shows which signal
        // came first.
        connect(mediated, &NavigatorView::activated, this, [this] { events.append(QStringLiteral("activated")); });
    }
    void onRegister() override { registered = true; }
    bool registered = false;
    QStringList events;
};
} // namespace

class TestNavigator : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstViewIsActiveAtOnce();
    void pushSlidesThenActivates();
    void autoViewIsRemadeWithItsData();
    void neverViewKeepsItsState();
    void clearingMoves_data();
    void clearingMoves();
    void brokenViewChangesNothing();
    void popOfTheLastViewDoesNothing();
    void mediatedViewRaisesItsMediatorAndEvents();

private:
    QUrl file(const QString &name) const { return QUrl::fromLocalFile(m_dir.filePath(name)); }
    void write(const QString &name, const QByteArray &qml);
    ViewNavigator *makeNavigator(const QUrl &first = {});
    // Runs the event loop so that the slide can proceed, and returns as soon as it has ended.
    // Without it the checks after a push would see the old view still active.
    void settle(ViewNavigator *nav) { QTRY_VERIFY(!nav->isMoving()); }

    QTemporaryDir m_dir;
    QQmlEngine *m_engine = nullptr;
    ViewNavigator *m_nav = nullptr;
    // Lives as long as the test object, unlike the engine and the navigator, which are made anew
    // for each test.
    Facade m_hub;
};

// The file is closed when f goes out of scope, so its bytes are on disk before a component loads
// it.
void TestNavigator::write(const QString &name, const QByteArray &qml)
{
    QFile f(m_dir.filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(qml);
}

// The counter property is the state to watch: a view made anew starts at 0 again. Plain and Kept
// differ only in the destruction policy. The class name registered here must equal the
// mediatedClass in Mediated.qml, and the facade must be set before that view is created.
void TestNavigator::initTestCase()
{
    write(QStringLiteral("Plain.qml"), "import Vildra\nNavigatorView { property int counter: 0 }\n");
    write(QStringLiteral("Kept.qml"),
          "import Vildra\nNavigatorView { destructionPolicy: NavigatorView.Never; property int counter: 0 }\n");
    write(QStringLiteral("Broken.qml"), "import Vildra\nNavigatorView { this is not qml }\n");
    write(QStringLiteral("Mediated.qml"), "import Vildra\nMediatedView { mediatedClass: \"RecordingMediator\" }\n");
    MediatorFactory::registerClass<RecordingMediator>(QStringLiteral("RecordingMediator"));
    MediatorFactory::setFacade([this] { return &m_hub; });
}

void TestNavigator::init()
{
    m_engine = new QQmlEngine;
    prepareEngine(*m_engine);
}

// Runs after a failed test as well, so either pointer may still be null, which delete accepts. The
// navigator goes before the engine that made it.
void TestNavigator::cleanup()
{
    delete m_nav;
    m_nav = nullptr;
    delete m_engine;
    m_engine = nullptr;
    if (m_hub.hasMediator(QStringLiteral("RecordingMediator")))
        m_hub.removeMediator(QStringLiteral("RecordingMediator"));
}

// Call it once per test, since m_nav holds a single navigator for cleanup to delete. An empty URL
// leaves firstView out of the QML, so the navigator starts without a view. The result is null if
// the QML cannot be created.
ViewNavigator *TestNavigator::makeNavigator(const QUrl &first)
{
    QQmlComponent component(m_engine);
    QByteArray qml = "import Vildra\nViewNavigator { width: 300; height: 500; slideDuration: 40 ";
    if (first.isValid())
        qml += "; firstView: \"" + first.toString().toUtf8() + "\"";
    qml += "}\n";
    component.setData(qml, QUrl());
    m_nav = qobject_cast<ViewNavigator *>(component.create());
    return m_nav;
}

// No settle here: the first view has to be in place without a slide, and as wide as the
// navigator's 300.
void TestNavigator::firstViewIsActiveAtOnce()
{
    ViewNavigator *nav = makeNavigator(file(QStringLiteral("Plain.qml")));
    QVERIFY(nav);
    QCOMPARE(nav->depth(), 1);
    QVERIFY(nav->activeView());
    QVERIFY(nav->activeView()->isActive());
    QCOMPARE(nav->activeView()->width(), 300.0);
}

void TestNavigator::pushSlidesThenActivates()
{
    ViewNavigator *nav = makeNavigator(file(QStringLiteral("Plain.qml")));
    NavigatorView *first = nav->activeView();
    // Made after the first view became active, so it counts the push alone.
    QSignalSpy activeChanged(nav, &ViewNavigator::activeViewChanged);

    nav->pushView(file(QStringLiteral("Plain.qml")), QVariantMap{{QStringLiteral("id"), 7}});
    QVERIFY(nav->isMoving());
    QPointer<NavigatorView> leaving = first;
    QVERIFY(first->isActive()); // the old view stays active while it slides out
    NavigatorView *second = nav->topView();
    QVERIFY(second && second != first);
    QVERIFY(!second->isActive()); // the new one only when it has arrived
    QCOMPARE(activeChanged.count(), 0);

    // The spy has to exist before settle, because the signal comes during that wait.
    QSignalSpy deactivated(first, &NavigatorView::deactivated);
    settle(nav);
    QCOMPARE(nav->activeView(), second);
    QVERIFY(second->isActive());
    QCOMPARE(deactivated.count(), 1); // and stops being active when the slide has ended
    QVERIFY(!leaving || !leaving->isActive());
    QCOMPARE(second->x(), 0.0);
    QCOMPARE(second->viewData().toMap().value(QStringLiteral("id")).toInt(), 7);
    QCOMPARE(activeChanged.count(), 1);
    QCOMPARE(nav->depth(), 2);
}

void TestNavigator::autoViewIsRemadeWithItsData()
{
    ViewNavigator *nav = makeNavigator();
    // NoSlide makes this view active at once, so its counter can be set without waiting.
    nav->pushView(file(QStringLiteral("Plain.qml")), QStringLiteral("first data"), ViewNavigator::NoSlide);
    QPointer<NavigatorView> first = nav->activeView();
    first->setProperty("counter", 5);
    nav->pushView(file(QStringLiteral("Plain.qml")));
    settle(nav);
    // The object may be deleted a little after the move has ended, hence a check that waits. The
    // stack entry stays with its address and data, from which popView makes the view again.
    QTRY_VERIFY(first.isNull()); // "auto": gone once it stopped being the active view
    QVERIFY(!nav->viewAt(0));

    nav->popView();
    settle(nav);
    QCOMPARE(nav->depth(), 1);
    NavigatorView *again = nav->activeView();
    QVERIFY(again);
    QCOMPARE(again->viewData().toString(), QStringLiteral("first data"));
    QCOMPARE(again->property("counter").toInt(), 0); // made anew, its state not kept
}

void TestNavigator::neverViewKeepsItsState()
{
    ViewNavigator *nav = makeNavigator(file(QStringLiteral("Kept.qml")));
    QPointer<NavigatorView> kept = nav->activeView();
    kept->setProperty("counter", 5);
    nav->pushView(file(QStringLiteral("Plain.qml")));
    settle(nav);
    QVERIFY(kept);
    QVERIFY(!kept->isVisible());
    QVERIFY(!kept->isActive());

    nav->popView();
    settle(nav);
    QCOMPARE(nav->activeView(), kept.data());
    QCOMPARE(kept->property("counter").toInt(), 5);
    QVERIFY(kept->isVisible());
}

// Both rows start from two views. Dropping both and pushing one leaves 1; keeping the first and
// pushing one leaves 2.
void TestNavigator::clearingMoves_data()
{
    QTest::addColumn<bool>("toFirst");
    QTest::addColumn<int>("depthAfter");
    QTest::newRow("pop all, push") << false << 1;
    QTest::newRow("pop to first, push") << true << 2;
}

// Uses views that are never destroyed for being covered, so a vanished view shows that it was
// taken off the stack.
void TestNavigator::clearingMoves()
{
    QFETCH(bool, toFirst);
    QFETCH(int, depthAfter);
    ViewNavigator *nav = makeNavigator(file(QStringLiteral("Kept.qml")));
    QPointer<NavigatorView> bottom = nav->activeView();
    nav->pushView(file(QStringLiteral("Kept.qml")));
    settle(nav);
    QPointer<NavigatorView> middle = nav->activeView();
    QSignalSpy activeChanged(nav, &ViewNavigator::activeViewChanged);

    if (toFirst)
        nav->popToFirstAndPush(file(QStringLiteral("Plain.qml")), 3);
    else
        nav->popAllAndPush(file(QStringLiteral("Plain.qml")), 3);
    settle(nav);

    QCOMPARE(nav->depth(), depthAfter);
    QCOMPARE(activeChanged.count(), 1); // one move, straight to the new view
    QCOMPARE(nav->activeView()->viewData().toInt(), 3);
    QTRY_VERIFY(middle.isNull());
    QCOMPARE(bool(bottom), toFirst);
    if (toFirst)
        QCOMPARE(nav->viewAt(0), bottom.data());
}

// Checked directly after pushView, so the failure must be reported, and the stack be as before,
// when the call returns.
void TestNavigator::brokenViewChangesNothing()
{
    ViewNavigator *nav = makeNavigator(file(QStringLiteral("Plain.qml")));
    NavigatorView *first = nav->activeView();
    QSignalSpy failed(nav, &ViewNavigator::viewFailed);
    nav->pushView(file(QStringLiteral("Broken.qml")));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(nav->depth(), 1);
    QCOMPARE(nav->activeView(), first);
    QVERIFY(first->isActive());
    QVERIFY(!nav->isMoving());
}

void TestNavigator::popOfTheLastViewDoesNothing()
{
    ViewNavigator *nav = makeNavigator(file(QStringLiteral("Plain.qml")));
    NavigatorView *first = nav->activeView();
    nav->popView();
    nav->popToFirstView();
    QCOMPARE(nav->depth(), 1);
    QCOMPARE(nav->activeView(), first);
    QVERIFY(first->isActive());
}

void TestNavigator::mediatedViewRaisesItsMediatorAndEvents()
{
    ViewNavigator *nav = makeNavigator(file(QStringLiteral("Mediated.qml")));
    auto *mediator = m_hub.retrieveMediator<RecordingMediator>(QStringLiteral("RecordingMediator"));
    QVERIFY(mediator);
    QVERIFY(mediator->registered);
    QCOMPARE(mediator->getViewComponent(), nav->activeView());
    // The mediator exists before the view's first activation, and hears the event before
    // the view's own handling.
    QCOMPARE(mediator->events, QStringList({QStringLiteral("action:true"), QStringLiteral("activated")}));

    // The push makes the mediated view leave, and its last recorded event must be the action with
    // the value false.
    nav->pushView(file(QStringLiteral("Kept.qml")));
    settle(nav);
    QCOMPARE(mediator->events.last(), QStringLiteral("action:false"));
}

QTEST_MAIN(TestNavigator)
#include "tst_navigator.moc"
