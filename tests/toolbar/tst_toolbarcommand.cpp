/*
 * Sends "toolClicked" through the application's hub with one body after another and checks what is
 * sent on and whether the busy indicator shows. The recorder, the snapshot command and the
 * indicator are reached through statics, so init() resets them before it fetches the hub, and
 * cleanup() destroys that hub so the next test starts with its own. The routing checks follow
 * sendNotification() directly, so they rely on delivery before it returns.
 */
#include "NotificationRecorder.h"
#include "app/ApplicationConst.h"
#include "app/ApplicationFacade.h"
#include "app/ApplicationNotification.h"
#include "lib/util/IndicatorManager.h"
#include "lib/util/TimeScale.h"
#include "app/model/MapViewBody.h"
#include "app/model/ToolClickBody.h"

#include <QtTest>

using N = ApplicationNotification;

namespace {
// Remembers whether the busy indicator already showed when "takePicture" arrived.
class IndicatorSnapshot : public Command
{
public:
    // Static because registerCommand<IndicatorSnapshot>() is given only the type: the test holds
    // no object to ask afterwards.
    static inline int calls = 0;
    // Keeps its value between tests, since init() resets just the counter, so it means something
    // only once `calls` is above zero.
    static inline bool showing = false;
    void execute(const Notification &) override
    {
        ++calls;
        showing = IndicatorManager::instance()->isShowing();
    }
};
} // namespace

// "toolClicked" through the real hub, with what it sends recorded.
class TestToolbarCommand : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void routesEachButton_data();
    void routesEachButton();
    void cameraShowsTheIndicatorFirst();
    void cameraWithNothingToTakeThePictureFreesTheApp();

private:
    ApplicationFacade *m_hub = nullptr;
};

void TestToolbarCommand::init()
{
    NotificationRecorder::received().clear();
    IndicatorSnapshot::calls = 0;
    IndicatorManager::removeBusyIndicator();
    m_hub = ApplicationFacade::getInstance();
    NotificationRecorder::bind(m_hub, N::CHANGE_VIEW);
    NotificationRecorder::bind(m_hub, N::TAKE_PICTURE);
}

void TestToolbarCommand::cleanup()
{
    IndicatorManager::removeBusyIndicator();
    ApplicationFacade::destroyInstance();
}

void TestToolbarCommand::routesEachButton_data()
{
    QTest::addColumn<QVariant>("body");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("bodyKind"); // "none" or "plain map"
    const auto tool = [](const char *id) { return QVariant::fromValue(ToolClickBody{QString::fromLatin1(id)}); };
    QTest::newRow("home") << tool("homeLabel") << N::CHANGE_VIEW << ApplicationConst::VIEW_HOME << "none";
    QTest::newRow("map: a body without a tour opens the plain map") << tool("mapLabel") << N::CHANGE_VIEW << ApplicationConst::VIEW_MAPS << "plain map";
    QTest::newRow("camera") << tool("cameraLabel") << N::TAKE_PICTURE << QString() << "none";
    QTest::newRow("tours") << tool("tourLabel") << N::CHANGE_VIEW << ApplicationConst::VIEW_TOURS << "none";
    QTest::newRow("pics") << tool("picsLabel") << N::CHANGE_VIEW << ApplicationConst::VIEW_PICTURE << "none";
    // An empty name marks a row where nothing may be sent; routesEachButton() then returns before
    // it compares the last two columns.
    QTest::newRow("unknown id") << tool("infoLabel") << QString() << QString() << "";
    QTest::newRow("no id") << QVariant::fromValue(ToolClickBody{}) << QString() << QString() << "";
    QTest::newRow("no body") << QVariant() << QString() << QString() << "";
    // The id is the one that opens home in the first row, so what gets this body refused is its
    // type.
    QTest::newRow("a bare text is refused") << QVariant(QStringLiteral("homeLabel")) << QString() << QString() << "";
    QTest::newRow("a map with the right key is refused")
        << QVariant(QVariantMap{{QStringLiteral("toolId"), QStringLiteral("homeLabel")}}) << QString() << QString() << "";
}

void TestToolbarCommand::routesEachButton()
{
    QFETCH(QVariant, body);
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(QString, bodyKind);
    m_hub->sendNotification(N::TOOL_CLICKED, body);
    const auto &got = NotificationRecorder::received();
    if (name.isEmpty()) {
        QVERIFY(got.isEmpty());
        QVERIFY(!IndicatorManager::instance()->isShowing());
        return;
    }
    // A failed comparison returns from the test, so first() below is not reached on an empty list.
    QCOMPARE(got.size(), 1);
    QCOMPARE(got.first().getName(), name);
    QCOMPARE(got.first().getType(), type);
    if (bodyKind == QLatin1String("none")) {
        QVERIFY(!got.first().getBody().isValid());
    } else {
        // The type is compared before the value is read: value<MapViewBody>() on an unrelated type
        // gives a default-made body, whose empty tourId could pass the next check.
        QCOMPARE(got.first().getBody().metaType(), QMetaType::fromType<MapViewBody>());
        QVERIFY(got.first().getBody().value<MapViewBody>().tourId.isEmpty());
    }
}

void TestToolbarCommand::cameraShowsTheIndicatorFirst()
{
    m_hub->registerCommand<IndicatorSnapshot>(N::TAKE_PICTURE);
    m_hub->sendNotification(N::TOOL_CLICKED, QVariant::fromValue(ToolClickBody{QStringLiteral("cameraLabel")}));
    QCOMPARE(IndicatorSnapshot::calls, 1);
    QVERIFY(IndicatorSnapshot::showing);
    // No time-out: it stays past the automatic removal's time until the picture flow removes it.
    TimeScale::setFactor(0.1);
    QTest::qWait(TimeScale::ms(IndicatorManager::AUTO_REMOVE_MS) + 150);
    // Put back before the last check, which returns on failure and would otherwise leave the
    // shortened times to later tests.
    TimeScale::setFactor(1.0);
    QVERIFY(IndicatorManager::instance()->isShowing());
}

void TestToolbarCommand::cameraWithNothingToTakeThePictureFreesTheApp()
{
    // With no command left for "takePicture", no picture flow will run to remove the indicator, so
    // the click must not leave it showing.
    m_hub->removeCommand(N::TAKE_PICTURE);
    m_hub->sendNotification(N::TOOL_CLICKED, QVariant::fromValue(ToolClickBody{QStringLiteral("cameraLabel")}));
    QVERIFY(!IndicatorManager::instance()->isShowing());
}

QTEST_MAIN(TestToolbarCommand)
#include "tst_toolbarcommand.moc"
