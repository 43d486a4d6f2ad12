/*
 * Checks the rules of the single busy indicator against real but shortened timers: it goes away by
 * itself when asked to, a show while one is up changes nothing, and a removal with none up is
 * silent. The cases share the one instance, so each starts by taking down what the case before may
 * have left. State is read through isShowing, isModal and the showingChanged signal.
 */
#include "lib/util/IndicatorManager.h"
#include "lib/util/TimeScale.h"

#include <QSignalSpy>
#include <QtTest>

// The 2000 ms timer runs 20 times faster here; the rules are the same.
class TestIndicatorManager : public QObject
{
    Q_OBJECT
    static int autoRemoveMs() { return TimeScale::ms(IndicatorManager::AUTO_REMOVE_MS); }
    static IndicatorManager *im() { return IndicatorManager::instance(); }

private slots:
    void initTestCase() { TimeScale::setFactor(0.05); }
    void init() { IndicatorManager::removeBusyIndicator(); }

    void autoRemovalAfterItsTime();
    void anEarlierTimerRemovesALaterIndicator();
    void secondShowIsIgnored_data();
    void secondShowIsIgnored();
    void removeWithNoneShowingDoesNothing();
};

void TestIndicatorManager::autoRemovalAfterItsTime()
{
    QElapsedTimer clock;
    clock.start();
    IndicatorManager::showBusyIndicator();
    QVERIFY(im()->isShowing());
    QVERIFY(im()->isModal()); // both flags default to true
    // The wait ends as soon as the indicator goes; 20 times 100 ms, or 2 s, is only the limit for
    // a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(!im()->isShowing(), 20 * autoRemoveMs());
    // Guards the other side: removal must not come early. The 5 ms of slack lets a 100 ms timer
    // fire at 95.
    QVERIFY(clock.elapsed() >= autoRemoveMs() - 5);
}

void TestIndicatorManager::anEarlierTimerRemovesALaterIndicator()
{
    // show(auto) at 0, remove, show(no auto) later: the first call's timer, never cancelled,
    // takes the second indicator away.
    IndicatorManager::showBusyIndicator(true, true);
    QTest::qWait(autoRemoveMs() / 4);
    IndicatorManager::removeBusyIndicator();
    QVERIFY(!im()->isShowing());
    // Two quarter waits put the second show near 50 ms, while the first timer still has about half
    // its time to run.
    QTest::qWait(autoRemoveMs() / 4);
    IndicatorManager::showBusyIndicator(false, true);
    QVERIFY(im()->isShowing());
    QTRY_VERIFY_WITH_TIMEOUT(!im()->isShowing(), 20 * autoRemoveMs());
}

void TestIndicatorManager::secondShowIsIgnored_data()
{
    QTest::addColumn<bool>("firstModal");
    QTest::addColumn<bool>("secondModal");
    QTest::newRow("modal, then non-modal") << true << false;
    QTest::newRow("non-modal, then modal") << false << true;
}

void TestIndicatorManager::secondShowIsIgnored()
{
    // show(no auto) then show(auto): the second call starts no timer and keeps the first's mode.
    QFETCH(bool, firstModal);
    QFETCH(bool, secondModal);
    IndicatorManager::showBusyIndicator(false, firstModal);
    // The spy starts after the first show, so it counts only what the second one emits.
    QSignalSpy changed(im(), &IndicatorManager::showingChanged);
    IndicatorManager::showBusyIndicator(true, secondModal);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(im()->isModal(), firstModal);
    // 300 ms is long enough for a wrongly started 100 ms timer to show itself.
    QTest::qWait(3 * autoRemoveMs());
    QVERIFY(im()->isShowing());
    IndicatorManager::removeBusyIndicator();
    QVERIFY(!im()->isShowing());
}

void TestIndicatorManager::removeWithNoneShowingDoesNothing()
{
    QSignalSpy changed(im(), &IndicatorManager::showingChanged);
    IndicatorManager::removeBusyIndicator();
    QCOMPARE(changed.count(), 0);
    QVERIFY(!im()->isShowing());
}

QTEST_GUILESS_MAIN(TestIndicatorManager)
#include "tst_indicatormanager.moc"
