/*
 * Checks what a ToastModel shows, where, for how long, and what ends it early. A test makes a
 * model, sends a request to the fake device's platform and reads the model back; nothing in the
 * test joins the two, so the model has to pick the request up by itself. init() shortens time
 * through the global TimeScale and makes a new device for each test function and data row, and
 * cleanup() undoes both. One test also gives the model a navigator, to tie toasts to screens.
 */
#include "FakeDeviceContext.h"
#include "FakePlatform.h"
#include "QmlTestEngine.h"
#include "lib/view/NavigatorView.h"
#include "lib/view/ViewNavigator.h"
#include "app/component/ToastModel.h"
#include "lib/util/TimeScale.h"
#include "platform/DeviceProfile.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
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
    void goesWithItsScreen();

private:
    std::unique_ptr<FakeDeviceContext> m_app;
};

void TestToastModel::init()
{
    // At factor 0.05 a 3000 ms toast should end after about 150 ms. The 60000 ms toasts still have
    // some 3 seconds, so in goesWithItsScreen() it is the change of screen that ends them, not
    // their own time.
    TimeScale::setFactor(0.05);
    m_app = std::make_unique<FakeDeviceContext>(QStringLiteral("android"));
}

void TestToastModel::goesWithItsScreen()
{
    QTemporaryDir dir;
    {
        // The inner block closes the file, and so flushes it, before the engine loads it by its
        // URL.
        QFile f(dir.filePath(QStringLiteral("Plain.qml")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("import Vildra\nNavigatorView {}\n");
    }
    const QUrl plain = QUrl::fromLocalFile(dir.filePath(QStringLiteral("Plain.qml")));
    QQmlEngine engine;
    prepareEngine(engine);
    QQmlComponent component(&engine);
    component.setData("import Vildra\nViewNavigator { width: 300; height: 500; slideDuration: 40; firstView: \""
                          + plain.toString().toUtf8() + "\" }\n",
                      QUrl());
    // Locals are destroyed in reverse order: the model first, then the navigator, then the engine.
    // The model's plain pointer to the navigator thus stays valid for as long as the model lives.
    std::unique_ptr<ViewNavigator> navigator(qobject_cast<ViewNavigator *>(component.create()));
    QVERIFY(navigator && navigator->activeView());
    ToastModel model;
    model.setNavigator(navigator.get());

    // Shown on the first screen: gone once the next one is there.
    m_app->platform().showToast(QStringLiteral("There are no images to display"), 60000, Platform::ToastPosition::Bottom);
    QVERIFY(navigator->pushView(plain));
    QVERIFY(model.isShowing()); // still while the old screen slides out
    QTRY_VERIFY(!navigator->isMoving());
    QVERIFY(!model.isShowing());

    // Shown by the next screen as it becomes active: that screen's own, it stays.
    QVERIFY(navigator->pushView(plain));
    // topView() is already the pushed screen while it slides in, so the test can connect before
    // the slide's end. The toast sent on activation must count as the new screen's, not go with
    // the old one.
    NavigatorView *next = navigator->topView();
    connect(next, &NavigatorView::activated, this, [this] {
        m_app->platform().showToast(QStringLiteral("Waiting for Location..."), 60000, Platform::ToastPosition::Top);
    });
    QTRY_VERIFY(!navigator->isMoving());
    QVERIFY(model.isShowing());
    QCOMPARE(model.text(), QStringLiteral("Waiting for Location..."));

    // Back: the screen it was shown on has gone.
    QVERIFY(navigator->popView());
    QTRY_VERIFY(!navigator->isMoving());
    QVERIFY(!model.isShowing());

    // The app's own news (a waiting picture has arrived) outlives the screen it came over.
    m_app->platform().showToast(QStringLiteral("Your picture has been sent to the park."), 60000,
                          Platform::ToastPosition::Bottom, Platform::ToastScope::App);
    QVERIFY(navigator->pushView(plain));
    QTRY_VERIFY(!navigator->isMoving());
    QVERIFY(model.isShowing());
    // The pop is tried as well as the push, since a screen's own toast ends on either.
    QVERIFY(navigator->popView());
    QTRY_VERIFY(!navigator->isMoving());
    QVERIFY(model.isShowing());
    QCOMPARE(model.text(), QStringLiteral("Your picture has been sent to the park."));
}

// Qt Test runs this after a failed check too, so a failing test does not leave the shortened time
// to the next one.
void TestToastModel::cleanup()
{
    m_app.reset();
    TimeScale::setFactor(1.0);
}

// duration is what the request carries and shownFor the lifetime expected of it. They differ for 0
// and -5, which both stand for the model's default.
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
    m_app->platform().showToast(QStringLiteral("Waiting..."), duration,
                          top ? Platform::ToastPosition::Top : Platform::ToastPosition::Bottom);
    QVERIFY(model.isShowing());
    QCOMPARE(model.text(), QStringLiteral("Waiting..."));
    QCOMPARE(model.isAtTop(), top);
    QElapsedTimer clock;
    clock.start();
    // The upper limit is loose for slow machines: 3000 ms scales to 150, so up to 800 ms is
    // accepted. The lower limit is the strict one, less 5 ms because the clock starts only after
    // the toast was shown.
    QTRY_VERIFY_WITH_TIMEOUT(!model.isShowing(), 2 * TimeScale::ms(shownFor) + 500);
    QVERIFY(clock.elapsed() >= TimeScale::ms(shownFor) - 5);
}

void TestToastModel::newToastReplacesAndRestarts()
{
    ToastModel model;
    m_app->platform().showToast(QStringLiteral("first"), 1000, Platform::ToastPosition::Bottom);
    // In unscaled time the first toast would end at 1000 ms and the second, sent at 700, at 1700.
    // The check after 600 more falls at 1300, between the two, so a timer left over from the first
    // would show.
    QTest::qWait(TimeScale::ms(700));
    m_app->platform().showToast(QStringLiteral("second"), 1000, Platform::ToastPosition::Top);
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
    m_app->platform().showToast(QStringLiteral("x"), 3000, Platform::ToastPosition::Bottom);
    // An empty text hides the toast at once, whatever duration comes with it: no event loop runs
    // before the check.
    m_app->platform().showToast(QString(), 3000, Platform::ToastPosition::Bottom);
    QVERIFY(!model.isShowing());
}

void TestToastModel::takenBackOnlyWhileItShows()
{
    ToastModel model;
    m_app->platform().showToast(QStringLiteral("Waiting for Location..."), 3000, Platform::ToastPosition::Top);
    // Taking back another text leaves the one showing.
    m_app->platform().cancelToast(QStringLiteral("Saved"));
    QVERIFY(model.isShowing());
    m_app->platform().cancelToast(QStringLiteral("Waiting for Location..."));
    QVERIFY(!model.isShowing());
    // A toast that replaced the notice stays when the notice is taken back.
    m_app->platform().showToast(QStringLiteral("Waiting for Location..."), 3000, Platform::ToastPosition::Top);
    m_app->platform().showToast(QStringLiteral("Picture saved"), 3000, Platform::ToastPosition::Bottom);
    m_app->platform().cancelToast(QStringLiteral("Waiting for Location..."));
    QVERIFY(model.isShowing());
    QCOMPARE(model.text(), QStringLiteral("Picture saved"));
}

QTEST_MAIN(TestToastModel)
#include "tst_toastmodel.moc"
