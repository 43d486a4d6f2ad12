/*
 * Checks the zoom and scroll arithmetic of ZoomableScroller and the order in which its gestures
 * take effect. Most tests build a scroller from inline QML without a window and call the touch,
 * pinch and scroll methods directly; one sends touches through a real window and one a wheel
 * event. The rule behind the numbers is: content point = (viewport point + scroll) / scale. A
 * pinch update is not applied at once, so a test calls commitNow(), ends the pinch or lets the
 * event loop run before it reads the scale. Scrolling is off until a touch has been released and a
 * short delay has passed.
 */
#include "QmlTestEngine.h"
#include "lib/scroller/GroupContainer.h"
#include "lib/scroller/ZoomableScroller.h"
#include "lib/util/TimeScale.h"

#include <QQmlComponent>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
// A 200 × 100 viewport over a 1000 × 800 content.
const QByteArray kScroller = R"(
import QtQuick
import Vildra
ZoomableScroller {
    width: 200
    height: 100
    GroupContainer { width: 1000; height: 800 }
}
)";

// The scroll is measured in scaled content units and grows as the content moves left and up.
QPointF scroll(const ZoomableScroller &s)
{
    return {s.horizontalScrollPosition(), s.verticalScrollPosition()};
}
} // namespace

class TestZoomableScroller : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstChildMustBeAGroup();
    void doubleTapWindow_data();
    void doubleTapWindow();
    void doubleTapZoomsInOrOut_data();
    void doubleTapZoomsInOrOut();
    void resetClampsIntoTheContent_data();
    void resetClampsIntoTheContent();
    void scrollingWaitsForARelease();
    void pinchKeepsThePointUnderTheFingers();
    void pinchStaysWithinTheLimits_data();
    void pinchStaysWithinTheLimits();
    void pinchPhaseSequence();
    void pinchBeforeAnyTouchIsIgnored();
    void touchPinchKeepsTheMidpointHowEverTheFingersLand_data();
    void touchPinchKeepsTheMidpointHowEverTheFingersLand();
    void wheelZoomsAboutThePointer();

private:
    std::unique_ptr<ZoomableScroller> make(const QByteArray &qml = kScroller);
    void enableScrolling(ZoomableScroller &s);

    QQmlEngine m_engine;
    // The test's own time in milliseconds. It stands still unless a test moves it, so the gap
    // between two taps doesn't depend on how fast the machine runs.
    qint64 m_now = 10000;
};

void TestZoomableScroller::init()
{
    prepareEngine(m_engine);
    m_now = 10000;
    // The clock is static and the lambda holds this object's pointer, so it has to be taken out
    // again in cleanup().
    ZoomableScroller::setClock([this] { return m_now; });
}

void TestZoomableScroller::cleanup()
{
    ZoomableScroller::setClock({});
}

std::unique_ptr<ZoomableScroller> TestZoomableScroller::make(const QByteArray &qml)
{
    // The component may go at the end of this method: the object it created lives on and belongs
    // to the returned pointer. The URL only serves as the base for imports and error messages. If
    // the QML doesn't load, or its root is not a ZoomableScroller, the result is null and the
    // component's errors are printed.
    QQmlComponent component(&m_engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/test/Scroller.qml")));
    std::unique_ptr<ZoomableScroller> s(qobject_cast<ZoomableScroller *>(component.create()));
    if (!s)
        qWarning() << component.errorString();
    return s;
}

void TestZoomableScroller::enableScrolling(ZoomableScroller &s)
{
    // A release alone isn't enough: scrolling comes on after a delay, so this waits until it has.
    s.touchReleased();
    QTRY_VERIFY(s.canScroll());
}

void TestZoomableScroller::firstChildMustBeAGroup()
{
    // Has to be set before the scroller is made, since the warning comes during creation. It also
    // makes the test fail if the warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("first child of the viewport must be a Group")));
    auto s = make(R"(
import QtQuick
import Vildra
ZoomableScroller { Item {} GroupContainer {} }
)");
    QVERIFY(s);
    // The scroller itself is still created; the wrong first child is reported as an error and
    // leaves it without a target, even though a group follows as the second child.
    QCOMPARE(s->creationError(), ZoomableScroller::GROUP_REQUIRED);
    QVERIFY(!s->scaleTarget());
    // Without a target every gesture does nothing, and nothing crashes.
    s->touchDown(QPointF(5, 5), m_now);
    s->touchDown(QPointF(5, 5), m_now + 10);
    s->pinchBegin(QPointF(20, 20));
    s->pinchUpdate(2, 2);
    s->commitNow();
    QCOMPARE(s->contentScale(), 1.0);
}

void TestZoomableScroller::doubleTapWindow_data()
{
    QTest::addColumn<int>("gapMs");
    QTest::addColumn<bool>("zooms");
    // The limit is inclusive: 500 ms still makes a double tap, 501 ms doesn't.
    QTest::newRow("500 ms apart") << 500 << true;
    QTest::newRow("501 ms apart") << 501 << false;
    QTest::newRow("1 ms apart") << 1 << true;
}

void TestZoomableScroller::doubleTapWindow()
{
    QFETCH(int, gapMs);
    QFETCH(bool, zooms);
    auto s = make();
    // Starting below 1 makes a double tap zoom in to 1.0, so the two outcomes are easy to tell
    // apart.
    s->setContentScale(0.8);
    s->touchDown(QPointF(50, 50), m_now);
    s->touchDown(QPointF(50, 50), m_now + gapMs);
    // The zoom is applied from the event loop; read before this, the scale could still be 0.8.
    QCoreApplication::processEvents();
    QCOMPARE(s->contentScale(), zooms ? 1.0 : 0.8);
}

void TestZoomableScroller::doubleTapZoomsInOrOut_data()
{
    QTest::addColumn<double>("startScale");
    QTest::addColumn<QPointF>("tap");
    QTest::addColumn<double>("endScale");
    QTest::addColumn<QPointF>("endScroll");
    // From 0.8 to 1: the tapped content point (unscaled 400 × 300 → tap at 320, 240 of the
    // content) goes to the centre of the stage (here the 200 × 100 viewport): 400 − 100, 300 − 50.
    QTest::newRow("0.8 zooms to 100 %") << 0.8 << QPointF(20, 40) << 1.0 << QPointF(300, 250);
    // The origin is (0, 0) on the way out, so the view ends at the top-left corner.
    QTest::newRow("1 zooms out") << 1.0 << QPointF(150, 80) << 0.3 << QPointF(0, 0);
    // Starting at 1 or above goes out to the minimum, which the test sets to 0.3; starting below 1
    // goes in to 1.
    QTest::newRow("2 zooms out") << 2.0 << QPointF(150, 80) << 0.3 << QPointF(0, 0);
    // Near the content's corner the centring is held inside the content.
    QTest::newRow("0.5 zooms in at the corner") << 0.5 << QPointF(1, 1) << 1.0 << QPointF(0, 0);
}

void TestZoomableScroller::doubleTapZoomsInOrOut()
{
    QFETCH(double, startScale);
    QFETCH(QPointF, tap);
    QFETCH(double, endScale);
    QFETCH(QPointF, endScroll);
    auto s = make();
    s->setMinimumScale(0.3);
    s->setContentScale(startScale);
    // Gives the first row its scroll: (300, 200) plus the tap at (20, 40) is the (320, 240) its
    // comment speaks of. The other rows start at (0, 0).
    if (startScale == 0.8) {
        s->setHorizontalScrollPosition(300);
        s->setVerticalScrollPosition(200);
    }
    // Attached after the scale and scroll are set up, so that it counts the double tap's zoom and
    // nothing from the preparation.
    QSignalSpy zooms(s.get(), &ZoomableScroller::zoom);
    s->touchDown(tap, m_now);
    s->touchDown(tap, m_now + 200);
    QTRY_COMPARE(zooms.size(), 1);
    QCOMPARE(s->contentScale(), endScale);
    // In the corner row the tap at (1, 1) shows content point (2, 2). Centring it would need a
    // scroll of (2 − 100, 2 − 50) = (−98, −48), which is held at (0, 0).
    QCOMPARE(scroll(*s), endScroll);
    const auto event = zooms.first().first().value<ZoomEvent>();
    // A double tap reports a single event, already in the end phase, while a pinch also reports a
    // begin.
    QCOMPARE(event.phase(), ZoomEvent::PHASE_END);
    QCOMPARE(event.scale(), endScale);
}

void TestZoomableScroller::resetClampsIntoTheContent_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::newRow("inside stays") << 1.0 << QPointF(300, 200) << QPointF(300, 200);
    QTest::newRow("negative to 0") << 1.0 << QPointF(-40, -1) << QPointF(0, 0);
    // Highest: content 1000 × 800 less the 200 × 100 viewport.
    QTest::newRow("beyond to the highest") << 1.0 << QPointF(5000, 5000) << QPointF(800, 700);
    // At half scale the content is 500 × 400, so the highest scroll is 500 − 200 = 300 and 400 −
    // 100 = 300.
    QTest::newRow("scaled content") << 0.5 << QPointF(5000, 5000) << QPointF(300, 300);
    // 100 × 80 content inside a 200 × 100 viewport: both forced to 0.
    QTest::newRow("content smaller than the viewport") << 0.1 << QPointF(50, 30) << QPointF(0, 0);
}

void TestZoomableScroller::resetClampsIntoTheContent()
{
    QFETCH(double, scale);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    auto s = make();
    // The 0.1 of the last row must be taken as given, though a pinch stops at 0.5. Held at 0.5,
    // the highest scroll would be (300, 300) and the row's (50, 30) would stay where it is.
    s->setContentScale(scale);
    s->setHorizontalScrollPosition(from.x());
    s->setVerticalScrollPosition(from.y());
    s->reset();
    QCOMPARE(scroll(*s), to);
    // The content sits where the scroll says.
    QCOMPARE(s->scaleTarget()->position(), -to);
}

void TestZoomableScroller::scrollingWaitsForARelease()
{
    // The factor is shared by the whole process; 1 is set here because the test measures real
    // delays, a 5 ms wait against the 20 ms one.
    TimeScale::setFactor(1);
    auto s = make();
    QSignalSpy moved(s.get(), &ZoomableScroller::moved);
    QVERIFY(!s->canScroll());
    // A refused drag or fling returns false, leaves the scroll alone and sends no moved signal.
    QVERIFY(!s->dragBy(QPointF(-30, -20)));
    QVERIFY(!s->fling(QPointF(-2000, 0)));
    QCOMPARE(scroll(*s), QPointF(0, 0));
    QCOMPARE(moved.size(), 0);

    s->touchReleased();
    QTest::qWait(5);
    QVERIFY(!s->canScroll()); // not before 20 ms
    QTRY_VERIFY(s->canScroll());
    QVERIFY(s->dragBy(QPointF(-30, -20)));
    // Dragging by a negative amount pushes the content left and up, so the scroll rises by the
    // same amount.
    QCOMPARE(scroll(*s), QPointF(30, 20));
    QCOMPARE(moved.size(), 1);

    // A pinch stops scrolling until the next release.
    s->touchDown(QPointF(10, 10), m_now);
    // The first finger comes from touchDown() and the second from this call; a pinch without the
    // first is ignored.
    s->pinchBegin(QPointF(60, 60));
    QVERIFY(!s->canScroll());
    QVERIFY(!s->dragBy(QPointF(-30, 0)));
    s->pinchEnd();
    // Ending the pinch doesn't bring scrolling back. That takes a release and its delay, which
    // enableScrolling() goes through.
    QVERIFY(!s->canScroll());
    enableScrolling(*s);

    QSignalSpy ended(s.get(), &ZoomableScroller::flingEnded);
    QVERIFY(s->fling(QPointF(-3000, 0)));
    // The fling signals its move as it starts, before any event loop has run, which makes two with
    // the earlier drag.
    QCOMPARE(moved.size(), 2);
    QTRY_VERIFY(ended.size() == 1);
    // The fling sets out from 30, where the one accepted drag left the scroll. It may run up to
    // 1000 − 200 = 800 and no further.
    QVERIFY(s->horizontalScrollPosition() > 30);
    QVERIFY(s->horizontalScrollPosition() <= 800);
}

void TestZoomableScroller::pinchKeepsThePointUnderTheFingers()
{
    auto s = make();
    s->setHorizontalScrollPosition(100);
    s->setVerticalScrollPosition(50);
    // Fingers at viewport (40, 20) and (80, 60): the origin is their middle, (60, 40) in the
    // viewport, which shows the content point (160, 90) at scale 1.
    s->touchDown(QPointF(40, 20), m_now);
    s->pinchBegin(QPointF(80, 60));
    // The middle (60, 40) plus the scroll (100, 50), at scale 1, gives (160, 90).
    QCOMPARE(s->originZoomPoint(), QPointF(160, 90));
    s->pinchUpdate(2, 2.5); // the smaller factor counts
    // Applies the pending update now instead of waiting for the event loop.
    s->commitNow();
    QCOMPARE(s->contentScale(), 2.0);
    // The content point (160, 90) is now at (320, 180) scaled; it stays at viewport (60, 40).
    QCOMPARE(scroll(*s), QPointF(260, 140));
    s->pinchEnd();
    // Ending the pinch must not shift the view. At scale 2 the scroll may reach (1800, 1500), so
    // (260, 140) needs no clamping.
    QCOMPARE(scroll(*s), QPointF(260, 140));
}

void TestZoomableScroller::pinchStaysWithinTheLimits_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("endScale");
    // No minimum is set in this test, so 0.5 is the scroller's own default.
    QTest::newRow("below the minimum") << 0.1 << 0.5;
    QTest::newRow("beyond 5") << 20.0 << 5.0;
}

void TestZoomableScroller::pinchStaysWithinTheLimits()
{
    QFETCH(double, factor);
    QFETCH(double, endScale);
    auto s = make();
    s->setHorizontalScrollPosition(400);
    s->setVerticalScrollPosition(300);
    s->touchDown(QPointF(100, 50), m_now);
    s->pinchBegin(QPointF(120, 60));
    s->pinchUpdate(factor, factor);
    // Each factor multiplies the scale reached so far, so a repeated update must stay at the limit
    // and not carry on past it.
    s->pinchUpdate(factor, factor);
    s->pinchEnd();
    // There is no commitNow() before this: pinchEnd() has to apply what is still pending.
    QCOMPARE(s->contentScale(), endScale);
    // Whatever the scale, the scroll ends inside the content.
    QVERIFY(s->horizontalScrollPosition() >= 0 && s->verticalScrollPosition() >= 0);
    // The max() covers content narrower than the viewport, where the difference is negative and
    // the highest scroll is 0.
    QVERIFY(s->horizontalScrollPosition() <= std::max(0.0, s->contentWidth() - s->width()));
    QVERIFY(s->verticalScrollPosition() <= std::max(0.0, s->contentHeight() - s->height()));
}

void TestZoomableScroller::pinchPhaseSequence()
{
    auto s = make();
    QSignalSpy zooms(s.get(), &ZoomableScroller::zoom);
    s->touchDown(QPointF(10, 10), m_now);
    s->pinchBegin(QPointF(50, 50));
    s->pinchUpdate(1.5, 1.5);
    QCoreApplication::processEvents(); // one commit
    s->pinchUpdate(1.2, 1.2);
    s->pinchUpdate(1.1, 1.1); // two updates in one frame: one commit
    QCoreApplication::processEvents();
    s->pinchEnd();
    QStringList phases;
    QList<double> scales;
    for (const auto &args : zooms) {
        const auto e = args.first().value<ZoomEvent>();
        QCOMPARE(e.type(), ZoomEvent::ZOOM);
        phases << e.phase();
        scales << e.scale();
    }
    // The four events are the begin at the starting scale, one for each of the two commits, and
    // the one from pinchEnd(). Commits report the end phase too, so a listener can't take "end" to
    // mean that the fingers are up.
    QCOMPARE(phases, QStringList({"begin", "end", "end", "end"}));
    QCOMPARE(scales.first(), 1.0);
    QCOMPARE(scales.at(1), 1.5);
    // The updates add up by multiplication, 1.5 × 1.2 × 1.1 = 1.98, and rounding makes an exact
    // comparison unsuitable.
    QVERIFY(qFuzzyCompare(scales.at(2), 1.5 * 1.2 * 1.1));
    QVERIFY(qFuzzyCompare(scales.at(3), 1.5 * 1.2 * 1.1));
}

void TestZoomableScroller::pinchBeforeAnyTouchIsIgnored()
{
    auto s = make();
    QSignalSpy zooms(s.get(), &ZoomableScroller::zoom);
    // No touchDown() came first, so there is no first finger to take a middle from. The updates
    // and the end that follow must be ignored as well.
    s->pinchBegin(QPointF(50, 50));
    s->pinchUpdate(2, 2);
    s->pinchEnd();
    QCoreApplication::processEvents();
    QCOMPARE(zooms.size(), 0);
    QCOMPARE(s->contentScale(), 1.0);
}

void TestZoomableScroller::touchPinchKeepsTheMidpointHowEverTheFingersLand_data()
{
    QTest::addColumn<bool>("together");
    QTest::newRow("one finger, then the other") << false;
    QTest::newRow("both in one touch event") << true;
}

void TestZoomableScroller::touchPinchKeepsTheMidpointHowEverTheFingersLand()
{
    QFETCH(bool, together);
    // A 400 × 400 window over a 2000 × 2000 content, touched through the window as a screen is.
    QQuickWindow window;
    window.resize(400, 400);
    window.show();
    // The window has to be on screen before touches are sent to it.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto s = make(R"(
import QtQuick
import Vildra
ZoomableScroller {
    width: 400
    height: 400
    GroupContainer { width: 2000; height: 2000 }
}
)");
    QVERIFY(s);
    // This sets the visual parent and not the owner: s still deletes the scroller, and does so
    // before the window because it is declared after it.
    s->setParentItem(window.contentItem());
    QPointingDevice *screen = QTest::createTouchDevice();

    // An earlier tap elsewhere: its touch-down must not become the pinch's.
    QTest::touchEvent(&window, screen).press(0, QPoint(50, 50), &window);
    QTest::touchEvent(&window, screen).release(0, QPoint(50, 50), &window);
    // Moves the clock well past the 500 ms double-tap window, so the next touch isn't taken as the
    // second tap of a pair.
    m_now += 2000;

    if (together) {
        // Each touchEvent() statement sends its event when the temporary object goes away at the
        // semicolon, so chaining both presses puts them in one event.
        QTest::touchEvent(&window, screen).press(1, QPoint(250, 300), &window).press(2, QPoint(350, 300), &window);
    } else {
        QTest::touchEvent(&window, screen).press(1, QPoint(250, 300), &window);
        // The finger already down is listed as stationary, because a touch event names the points
        // still held as well as the new one.
        QTest::touchEvent(&window, screen).stationary(1).press(2, QPoint(350, 300), &window);
    }
    QVERIFY(s->pinching());
    // The fingers go from 100 to 200 apart, a factor of 2, while their midpoint stays at (300,
    // 300).
    QTest::touchEvent(&window, screen).move(1, QPoint(200, 300), &window).move(2, QPoint(400, 300), &window);
    s->commitNow();
    QTest::touchEvent(&window, screen).stationary(1).release(2, QPoint(400, 300), &window);
    QTest::touchEvent(&window, screen).release(1, QPoint(200, 300), &window);

    QCOMPARE(s->contentScale(), 2.0);
    // The content point under the fingers' midpoint, (300, 300), is still under it.
    const QPointF underMidpoint = (QPointF(300, 300) + scroll(*s)) / s->contentScale();
    // With scale 2 this asks for a scroll of (300, 300), since (300 + 300) / 2 = 300. Taking the
    // earlier tap at (50, 50) as the first finger would give another origin and so another scroll.
    QCOMPARE(underMidpoint, QPointF(300, 300));
}

void TestZoomableScroller::wheelZoomsAboutThePointer()
{
    auto s = make();
    s->setHorizontalScrollPosition(100);
    s->setVerticalScrollPosition(100);
    const QPointF pointer(50, 40);
    const QPointF contentBefore = (pointer + scroll(*s)) / s->contentScale();
    // An angle delta of 120 is one notch of a common mouse wheel, and it multiplies the scale by
    // 1.2.
    QWheelEvent wheel(pointer, pointer, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(s.get(), &wheel);
    // No event loop runs between the wheel event and this check, so a wheel zoom has to be applied
    // at once.
    QCOMPARE(s->contentScale(), 1.2);
    const QPointF contentAfter = (pointer + scroll(*s)) / s->contentScale();
    // The point under the pointer is (150, 140) before; after the zoom the scroll should be (130,
    // 128), as 180 − 50 and 168 − 40. The small tolerance allows for rounding in the division by
    // 1.2.
    QVERIFY(qAbs(contentAfter.x() - contentBefore.x()) < 1e-9);
    QVERIFY(qAbs(contentAfter.y() - contentBefore.y()) < 1e-9);
}

QTEST_MAIN(TestZoomableScroller)
#include "tst_zoomablescroller.moc"
