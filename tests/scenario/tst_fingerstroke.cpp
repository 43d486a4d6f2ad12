#include "app/scenario/FingerStroke.h"

#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTouchEvent>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(FingerStroke::Pointer)

namespace {
// What reached the window, as the window system handed it over.
struct Seen
{
    QEvent::Type type;
    ulong timestamp;
};

class EventLog : public QObject
{
public:
    QList<Seen> events;
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            events.append({event->type(), static_cast<QPointerEvent *>(event)->timestamp()});
            break;
        default:
            break;
        }
        return false;
    }
};
} // namespace

// The scenario driver's finger: a list under it must scroll as under a real one, which only
// happens when the moves are spread over time and say when they happened.
class TestFingerStroke : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void stroke_data();
    void stroke();

private:
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QQuickItem *m_list = nullptr;
    EventLog m_log;
};

void TestFingerStroke::init()
{
    m_engine = std::make_unique<QQmlEngine>();
    QQmlComponent component(m_engine.get());
    component.setData(R"(
        import QtQuick
        Window {
            width: 300; height: 500; visible: true
            Flickable {
                objectName: "list"
                anchors.fill: parent
                contentHeight: 6000
                property int taps: 0
                Rectangle {
                    width: 300; height: 6000; color: "#dde8d0"
                    TapHandler { onTapped: parent.parent.parent.taps++ }
                }
            }
        })",
                      QUrl());
    m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
    QVERIFY2(m_window, qPrintable(component.errorString()));
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_list = m_window->findChild<QQuickItem *>(QStringLiteral("list"));
    QVERIFY(m_list);
    m_log.events.clear();
    m_window->installEventFilter(&m_log);
}

void TestFingerStroke::cleanup()
{
    m_window.reset();
    m_engine.reset();
}

void TestFingerStroke::stroke_data()
{
    QTest::addColumn<FingerStroke::Pointer>("pointer");
    QTest::addColumn<double>("dy");      // the finger's way up the list
    QTest::addColumn<int>("frames");     // moves one frame apart
    QTest::addColumn<int>("restMs");     // still before the lift
    QTest::addColumn<double>("leastScroll");
    QTest::addColumn<double>("mostScroll");
    QTest::addColumn<int>("taps");

    for (const auto pointer : {FingerStroke::Pointer::Touch, FingerStroke::Pointer::Mouse}) {
        const char *name = pointer == FingerStroke::Pointer::Touch ? "touch" : "mouse";
        // A tap: held as long as a finger's press, it taps and scrolls nothing.
        QTest::addRow("%s tap", name) << pointer << 0.0 << 0 << 90 << 0.0 << 0.0 << 1;
        // A drag that stops before the lift moves the list by about its way (less the
        // distance a drag takes to start) and no further.
        QTest::addRow("%s drag", name) << pointer << 300.0 << 38 << 150 << 250.0 << 305.0 << 0;
        // The same way in six frames, lifted while moving: the list flies on.
        QTest::addRow("%s fling", name) << pointer << 300.0 << 6 << 0 << 600.0 << 6000.0 << 0;
    }
}

void TestFingerStroke::stroke()
{
    QFETCH(FingerStroke::Pointer, pointer);
    QFETCH(double, dy);
    QFETCH(int, frames);
    QFETCH(int, restMs);
    QFETCH(double, leastScroll);
    QFETCH(double, mostScroll);
    QFETCH(int, taps);

    const QPointF from(150, 400);
    const QList<QPointF> path = frames > 0 ? FingerStroke::line(from, QPointF(0, -dy), dy / frames, frames)
                                           : QList<QPointF>{from};
    QCOMPARE(path.size(), frames + 1);
    FingerStroke finger(m_window.get(), pointer);
    bool done = false;
    QElapsedTimer clock;
    clock.start();
    finger.play(path, restMs, [&done] { done = true; });
    QVERIFY(!done); // the finger takes its time: the caller's loop goes on meanwhile
    QTRY_VERIFY_WITH_TIMEOUT(done, 5000);
    // Real time went by: a frame for each move and the rest.
    QVERIFY2(clock.elapsed() >= frames * FingerStroke::FRAME_MS + restMs - 5, qPrintable(QString::number(clock.elapsed())));

    // One press, the moves, one release, each stamped when it happened.
    const QList<Seen> &seen = m_log.events;
    QVERIFY(!seen.isEmpty());
    const bool touch = pointer == FingerStroke::Pointer::Touch;
    QCOMPARE(seen.first().type, touch ? QEvent::TouchBegin : QEvent::MouseButtonPress);
    QCOMPARE(seen.last().type, touch ? QEvent::TouchEnd : QEvent::MouseButtonRelease);
    const auto moveType = touch ? QEvent::TouchUpdate : QEvent::MouseMove;
    QCOMPARE(std::count_if(seen.begin(), seen.end(), [&](const Seen &s) { return s.type == moveType; }), qsizetype(frames));
    for (qsizetype i = 1; i < seen.size(); ++i)
        QVERIFY2(seen.at(i).timestamp >= seen.at(i - 1).timestamp + FingerStroke::FRAME_MS / 2,
                 qPrintable(QStringLiteral("event %1 at %2 ms, the one before at %3 ms")
                                .arg(i).arg(seen.at(i).timestamp).arg(seen.at(i - 1).timestamp)));
    QVERIFY(seen.last().timestamp - seen.first().timestamp >= ulong(frames * FingerStroke::FRAME_MS + restMs - 5));

    // Let a flick run out before measuring.
    QTRY_VERIFY_WITH_TIMEOUT(!m_list->property("moving").toBool(), 8000);
    const double scrolled = m_list->property("contentY").toDouble();
    QVERIFY2(scrolled >= leastScroll && scrolled <= mostScroll,
             qPrintable(QStringLiteral("scrolled %1, expected %2 to %3").arg(scrolled).arg(leastScroll).arg(mostScroll)));
    QCOMPARE(m_list->property("taps").toInt(), taps);
}

QTEST_MAIN(TestFingerStroke)
#include "tst_fingerstroke.moc"
