/*
 * Sends toast requests through a fake platform and checks what ToastModel then shows, where and
 * for how long. init() makes the platform the app-wide one, and each test creates its model before
 * it sends a toast, so that the model is there to receive it. init() also shortens all times
 * through TimeScale, and the tests scale their own waits with the same factor to stay in step with
 * the toast.
 */
#include "FakePlatform.h"
#include "app/component/ToastModel.h"
#include "lib/util/TimeScale.h"
#include "platform/DeviceProfile.h"

#include <QSignalSpy>
#include <QtTest>

// The in-window toast, fed through the platform's toast request as the app's screens do.
class TestToastModel : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void showsAtItsPlaceForItsTime_data();
    void showsAtItsPlaceForItsTime();
    void newToastReplacesAndRestarts();
    void emptyTextHides();
    void takenBackOnlyWhileItShows();

private:
    std::unique_ptr<FakePlatform> m_platform;
};

void TestToastModel::init()
{
    TimeScale::setFactor(0.05);
    m_platform = std::make_unique<FakePlatform>(*DeviceProfile::named(QStringLiteral("android")));
    Platform::setInstance(m_platform.get());
}

void TestToastModel::cleanup()
{
    // The app-wide pointer is cleared first, so that it never points at a deleted platform. The
    // time factor is global too and would otherwise stay shortened.
    Platform::setInstance(nullptr);
    m_platform.reset();
    TimeScale::setFactor(1.0);
}

void TestToastModel::showsAtItsPlaceForItsTime_data()
{
    QTest::addColumn<int>("duration");
    QTest::addColumn<bool>("top");
    QTest::addColumn<int>("shownFor");
    QTest::newRow("bottom, 3000 ms") << 3000 << false << 3000;
    QTest::newRow("top, 1000 ms") << 1000 << true << 1000;
    QTest::newRow("no duration: the default") << 0 << false << ToastModel::DEFAULT_DURATION_MS;
    QTest::newRow("negative duration: the default") << -5 << true << ToastModel::DEFAULT_DURATION_MS;
}

void TestToastModel::showsAtItsPlaceForItsTime()
{
    QFETCH(int, duration);
    QFETCH(bool, top);
    QFETCH(int, shownFor);
    ToastModel model;
    m_platform->showToast(QStringLiteral("Waiting..."), duration,
                          top ? Platform::ToastPosition::Top : Platform::ToastPosition::Bottom);
    QVERIFY(model.isShowing());
    QCOMPARE(model.text(), QStringLiteral("Waiting..."));
    QCOMPARE(model.isAtTop(), top);
    QElapsedTimer clock;
    clock.start();
    // At factor 0.05 a 3000 ms toast should last 150 ms. The wait allows 2 x 150 + 500 = 800 ms
    // for a slow machine, and the check after it refuses an end before 145 ms. The 5 ms cover
    // timer rounding and the clock starting just after the toast.
    QTRY_VERIFY_WITH_TIMEOUT(!model.isShowing(), 2 * TimeScale::ms(shownFor) + 500);
    QVERIFY(clock.elapsed() >= TimeScale::ms(shownFor) - 5);
}

// Scaled, the second toast comes at about 35 ms and the check that it still shows at about 65 ms.
// The first would have ended at 50 ms, so a timer that was not restarted would have hidden the
// second by then. Its own end is due at about 85 ms.
void TestToastModel::newToastReplacesAndRestarts()
{
    ToastModel model;
    m_platform->showToast(QStringLiteral("first"), 1000, Platform::ToastPosition::Bottom);
    QTest::qWait(TimeScale::ms(700));
    m_platform->showToast(QStringLiteral("second"), 1000, Platform::ToastPosition::Top);
    QCOMPARE(model.text(), QStringLiteral("second"));
    QVERIFY(model.isAtTop());
    // The first toast's end no longer applies.
    QTest::qWait(TimeScale::ms(600));
    QVERIFY(model.isShowing());
    QTRY_VERIFY_WITH_TIMEOUT(!model.isShowing(), 2000);
}

void TestToastModel::emptyTextHides()
{
    ToastModel model;
    m_platform->showToast(QStringLiteral("x"), 3000, Platform::ToastPosition::Bottom);
    // The duration is a valid one, so only the empty text can be what hides the toast.
    m_platform->showToast(QString(), 3000, Platform::ToastPosition::Bottom);
    QVERIFY(!model.isShowing());
}

void TestToastModel::takenBackOnlyWhileItShows()
{
    ToastModel model;
    m_platform->showToast(QStringLiteral("Waiting for Location..."), 3000, Platform::ToastPosition::Top);
    // Taking back another text leaves the one showing.
    m_platform->cancelToast(QStringLiteral("Saved"));
    QVERIFY(model.isShowing());
    m_platform->cancelToast(QStringLiteral("Waiting for Location..."));
    QVERIFY(!model.isShowing());
    // A toast that replaced the notice stays when the notice is taken back.
    m_platform->showToast(QStringLiteral("Waiting for Location..."), 3000, Platform::ToastPosition::Top);
    m_platform->showToast(QStringLiteral("Picture saved"), 3000, Platform::ToastPosition::Bottom);
    m_platform->cancelToast(QStringLiteral("Waiting for Location..."));
    QVERIFY(model.isShowing());
    QCOMPARE(model.text(), QStringLiteral("Picture saved"));
}

QTEST_MAIN(TestToastModel)
#include "tst_toastmodel.moc"
