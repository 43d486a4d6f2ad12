/*
 * Plays the visitor, the speech engine, the screen reader and the application state against a
 * ReadAloud control, then checks the stored switch behind ReadAloudSetting. For the control, a
 * test taps with toggle or moves one of the fakes, and looks at both sides: the phase, which is
 * what the visitor is shown, and the engine's state, spoken texts and calls, which are what the
 * voice does. The two may differ while a screen reader speaks. The setting tests work on a local
 * hub holding a stored JSON object.
 */
#include "FakePlatform.h"
#include "FakeSpeechEngine.h"
#include "NotificationRecorder.h"
#include "app/AppContext.h"
#include "app/ApplicationConst.h"
#include "app/ApplicationNotification.h"
#include "app/Vildra.h"
#include "app/model/ReadAloud.h"
#include "app/model/ReadAloudSetting.h"
#include "lib/hub/Facade.h"
#include "lib/hub/Proxy.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Phase = ReadAloud::Phase;

// The site page's Listen control over a fake engine: what the visitor's taps, the engine's own
// end, the screen reader and the app's leaving the foreground do to it.
class TestReadAloud : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void tapsListenPauseResume();
    void endOfTextOffersListenAgain();
    void engineErrorEndsIt();
    void availability_data();
    void availability();
    void engineComingUpLaterStartsAWaitingReading();
    void screenReaderHoldsTheVoice();
    void visitorPauseDuringScreenReaderStaysPaused();
    void tapWhileScreenReaderSpeaksWaitsForIt();
    void backgroundStopsIt();
    void goingAwayStopsIt();
    void composeEndsEachPartAsASentence_data();
    void composeEndsEachPartAsASentence();

    void settingIsOptionalInDataJson_data();
    void settingIsOptionalInDataJson();
    void settingIsKeptAndSaved();

private:
    // Returns a control with its three labels and a two-sentence text, ready to be tapped. It
    // holds plain pointers to the fixture's engine, platform and app, so it must be gone before
    // cleanup; as a local of the test it is.
    std::unique_ptr<ReadAloud> make(const QLocale &locale = QLocale(QLocale::Swedish, QLocale::Sweden))
    {
        auto aloud = std::make_unique<ReadAloud>(engine.get(), platform.get(), app, locale,
                                                 ReadAloud::Texts{QStringLiteral("Lyssna"), QStringLiteral("Pausa"),
                                                                  QStringLiteral("Fortsätt")});
        aloud->setText(QStringLiteral("Vårdkasen.\nRöset på toppen."));
        return aloud;
    }

    // Declared in the order they depend on each other: members are destroyed in reverse, so the
    // context would go before the engine and the platform, as in cleanup.
    std::unique_ptr<FakePlatform> platform;
    std::unique_ptr<FakeSpeechEngine> engine;
    std::unique_ptr<AppContext> context;
    // Borrowed from the context, so it is valid only between init and cleanup.
    Vildra *app = nullptr;
};

void TestReadAloud::init()
{
    platform = std::make_unique<FakePlatform>(*DeviceProfile::named(QStringLiteral("android")));
    engine = std::make_unique<FakeSpeechEngine>();
    // The platform gets its engine before the context is built on it, so the app finds a speech
    // engine from the start.
    platform->setSpeech(engine.get());
    context = std::make_unique<AppContext>(*platform);
    app = &context->app();
}

void TestReadAloud::cleanup()
{
    // The context goes first because it was built on the platform. The pointer into it is cleared
    // next, and the platform goes last.
    context.reset();
    app = nullptr;
    engine.reset();
    platform.reset();
}

void TestReadAloud::tapsListenPauseResume()
{
    auto aloud = make();
    QVERIFY(aloud->available());
    // Making the control and giving it text prepares the engine once, before any tap.
    QCOMPARE(engine->prepared, 1);
    QCOMPARE(aloud->label(), QStringLiteral("Lyssna"));

    aloud->toggle();
    QCOMPARE(aloud->phase(), Phase::Speaking);
    // The whole text goes to the engine as one utterance, line break included.
    QCOMPARE(engine->said, QStringList{aloud->text()});
    QCOMPARE(engine->voiceLanguage(), QLocale::Swedish);
    QCOMPARE(aloud->label(), QStringLiteral("Pausa"));

    aloud->toggle();
    QCOMPARE(aloud->phase(), Phase::Paused);
    QCOMPARE(engine->state(), SpeechEngine::State::Paused);
    QCOMPARE(aloud->label(), QStringLiteral("Fortsätt"));

    aloud->toggle();
    QCOMPARE(aloud->phase(), Phase::Speaking);
    QCOMPARE(engine->state(), SpeechEngine::State::Speaking);
    // Resumed where it was, not said again from the start.
    QCOMPARE(engine->said.size(), 1);
    // The fake lists pause, resume and stop here, in order, while spoken texts go to "said". Two
    // entries therefore mean one pause and one resume, with nothing else in between.
    QCOMPARE(engine->calls, (QStringList{QStringLiteral("pause"), QStringLiteral("resume")}));
}

void TestReadAloud::endOfTextOffersListenAgain()
{
    auto aloud = make();
    aloud->toggle();
    // The engine reaches the end by itself. The control must drop to Idle so that the next tap
    // speaks the text anew, giving two spoken texts; a resume would leave one.
    engine->finish();
    QCOMPARE(aloud->phase(), Phase::Idle);
    QCOMPARE(aloud->label(), QStringLiteral("Lyssna"));
    aloud->toggle();
    QCOMPARE(engine->said.size(), 2);
}

void TestReadAloud::engineErrorEndsIt()
{
    auto aloud = make();
    aloud->toggle();
    // Without the return to Idle the control would go on offering a pause for a voice that has
    // stopped.
    engine->fail();
    QCOMPARE(aloud->phase(), Phase::Idle);
}

// The control is available only with an engine that has a voice in the language of its locale.
// Otherwise a tap must leave it Idle and the engine silent.
void TestReadAloud::availability_data()
{
    QTest::addColumn<bool>("withEngine");
    QTest::addColumn<QList<QLocale::Language>>("voices");
    QTest::addColumn<bool>("available");
    QTest::newRow("Swedish voice") << true << QList<QLocale::Language>{QLocale::Swedish} << true;
    QTest::newRow("English only") << true << QList<QLocale::Language>{QLocale::English} << false;
    QTest::newRow("no voices yet") << true << QList<QLocale::Language>{} << false;
    // The voice list has Swedish here too, so only the missing engine can make the control
    // unavailable.
    QTest::newRow("no engine") << false << QList<QLocale::Language>{QLocale::Swedish} << false;
}

void TestReadAloud::availability()
{
    QFETCH(bool, withEngine);
    QFETCH(QList<QLocale::Language>, voices);
    QFETCH(bool, available);
    engine = std::make_unique<FakeSpeechEngine>(voices);
    // In the row without an engine the control gets null, while the fake still exists so that its
    // empty "said" can be checked at the end.
    ReadAloud aloud(withEngine ? engine.get() : nullptr, platform.get(), app, QLocale(QLocale::Swedish, QLocale::Sweden),
                    {QStringLiteral("Lyssna"), QStringLiteral("Pausa"), QStringLiteral("Fortsätt")});
    aloud.setText(QStringLiteral("Vårdkasen."));
    QCOMPARE(aloud.available(), available);
    aloud.toggle();
    QCOMPARE(aloud.phase(), available ? Phase::Speaking : Phase::Idle);
    QCOMPARE(engine->said.isEmpty(), !available);
}

// A wish to start is remembered until a fitting voice turns up. The first comeUp brings English
// only: the waiting for the engine ends, but nothing is said. The second adds Swedish, and the
// reading begins without a tap.
void TestReadAloud::engineComingUpLaterStartsAWaitingReading()
{
    engine = std::make_unique<FakeSpeechEngine>(QList<QLocale::Language>{});
    // Set before the control is made, so that it meets an engine still starting up. An empty voice
    // list from an engine that is not starting means unavailable, not pending.
    engine->starting = true;
    auto aloud = make();
    QVERIFY(aloud->pending()); // the page keeps the control's room meanwhile
    QSignalSpy availableChanged(aloud.get(), &ReadAloud::availableChanged);
    aloud->startWhenAvailable();
    QCOMPARE(aloud->phase(), Phase::Idle);
    QVERIFY(engine->said.isEmpty());

    engine->comeUp({QLocale::English});
    QCOMPARE(aloud->available(), false); // still no Swedish voice
    QVERIFY(!aloud->pending());
    QVERIFY(engine->said.isEmpty());
    engine->comeUp({QLocale::English, QLocale::Swedish});
    QVERIFY(aloud->available());
    // How often the signal comes is left open; at least one must arrive, or a page bound to it
    // would not show the control.
    QVERIFY(availableChanged.count() >= 1);
    QCOMPARE(aloud->phase(), Phase::Speaking);
    // The remembered wish leads to one reading only.
    QCOMPARE(engine->said.size(), 1);
}

void TestReadAloud::screenReaderHoldsTheVoice()
{
    auto aloud = make();
    aloud->toggle();
    platform->setScreenReaderSpeaking(true);
    QCOMPARE(engine->state(), SpeechEngine::State::Paused);
    QVERIFY(aloud->heldForScreenReader());
    // To the visitor it is still reading: the voice goes on by itself.
    QCOMPARE(aloud->phase(), Phase::Speaking);
    platform->setScreenReaderSpeaking(false);
    QCOMPARE(engine->state(), SpeechEngine::State::Speaking);
    QVERIFY(!aloud->heldForScreenReader());
    // Still one spoken text: the voice was resumed after the hold, not started over.
    QCOMPARE(engine->said.size(), 1);
}

void TestReadAloud::visitorPauseDuringScreenReaderStaysPaused()
{
    auto aloud = make();
    aloud->toggle();
    platform->setScreenReaderSpeaking(true);
    // The engine is already paused by the hold, so this tap has to be kept in the control itself.
    // If it were lost, the end of the hold would set the voice going against the visitor's wish.
    aloud->toggle(); // the visitor pauses while the reader speaks
    QCOMPARE(aloud->phase(), Phase::Paused);
    platform->setScreenReaderSpeaking(false);
    QCOMPARE(aloud->phase(), Phase::Paused);
    QCOMPARE(engine->state(), SpeechEngine::State::Paused);
    aloud->toggle();
    QCOMPARE(engine->state(), SpeechEngine::State::Speaking);
}

// Nothing has been said when the hold begins, so its end must start the text, not resume it. The
// phase is Speaking right after the tap, which makes the control show that the tap was taken.
void TestReadAloud::tapWhileScreenReaderSpeaksWaitsForIt()
{
    auto aloud = make();
    platform->setScreenReaderSpeaking(true);
    aloud->toggle();
    QVERIFY(engine->said.isEmpty());
    QCOMPARE(aloud->phase(), Phase::Speaking);
    platform->setScreenReaderSpeaking(false);
    QCOMPARE(engine->said.size(), 1);
    QCOMPARE(engine->state(), SpeechEngine::State::Speaking);
}

void TestReadAloud::backgroundStopsIt()
{
    auto aloud = make();
    // Puts the app in the foreground first, so the next state is a real change from active to
    // inactive.
    app->handleApplicationState(Qt::ApplicationActive);
    aloud->toggle();
    app->handleApplicationState(Qt::ApplicationInactive);
    QCOMPARE(aloud->phase(), Phase::Idle);
    QCOMPARE(engine->state(), SpeechEngine::State::Ready);
    // Leaving the foreground stops the voice and does not pause it, so the next tap begins from
    // the start.
    QCOMPARE(engine->calls, QStringList{QStringLiteral("stop")});
}

void TestReadAloud::goingAwayStopsIt()
{
    auto aloud = make();
    aloud->toggle();
    aloud.reset(); // the page went
    QCOMPARE(engine->state(), SpeechEngine::State::Ready);
    // A control that never spoke stops nothing of anyone else's.
    engine->calls.clear();
    // Made and destroyed without a tap. A destructor that stopped the engine regardless would
    // leave "stop" in the list and cut off another control using the same engine.
    make().reset();
    QVERIFY(engine->calls.isEmpty());
}

// Each part is trimmed, empty ones are dropped, a full stop is added where no end mark stands, and
// the rest is joined with line breaks. " Vårdkasen " becomes "Vårdkasen.", while "Var är den?"
// keeps its question mark.
void TestReadAloud::composeEndsEachPartAsASentence_data()
{
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QString>("text");
    QTest::newRow("heading without a stop") << QStringList{QStringLiteral("Vårdkasen"), QStringLiteral("Röset.")}
                                            << QStringLiteral("Vårdkasen.\nRöset.");
    QTest::newRow("empty parts left out") << QStringList{QStringLiteral(" Vårdkasen "), QString(), QStringLiteral("Var är den?")}
                                          << QStringLiteral("Vårdkasen.\nVar är den?");
    // Parts with nothing but spaces must not leave a lone full stop or line break behind.
    QTest::newRow("nothing") << QStringList{QString(), QStringLiteral("  ")} << QString();
}

void TestReadAloud::composeEndsEachPartAsASentence()
{
    QFETCH(QStringList, parts);
    QFETCH(QString, text);
    QCOMPARE(ReadAloud::compose(parts), text);
}

// Only the JSON value true switches the setting on. A missing key reads as off, and so do the text
// "true" and the number 1, which are not converted.
void TestReadAloud::settingIsOptionalInDataJson_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("an older file") << QByteArray(R"({"language":"english","imagesInfo":[],"sites":[]})") << false;
    QTest::newRow("on") << QByteArray(R"({"language":"english","readAloudOnArrival":true})") << true;
    QTest::newRow("off") << QByteArray(R"({"language":"english","readAloudOnArrival":false})") << false;
    QTest::newRow("a text is no switch") << QByteArray(R"({"language":"english","readAloudOnArrival":"true"})") << false;
    QTest::newRow("a number is no switch") << QByteArray(R"({"language":"english","readAloudOnArrival":1})") << false;
}

void TestReadAloud::settingIsOptionalInDataJson()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, enabled);
    Facade hub;
    hub.registerProxy(new Proxy(ApplicationConst::PROXY_PERSIST_DATA,
                                QVariant::fromValue(QJsonDocument::fromJson(file).object())));
    QCOMPARE(ReadAloudSetting::enabled(&hub), enabled);
    // Asking without a hub is allowed and reads as off.
    QVERIFY(!ReadAloudSetting::enabled(nullptr));
}

void TestReadAloud::settingIsKeptAndSaved()
{
    Facade hub;
    // The recorder's list is static and outlives a single test, so it is emptied before anything
    // is counted.
    NotificationRecorder::received().clear();
    // Bound ahead of the change, since a notification sent before this would not be counted.
    NotificationRecorder::bind(&hub, ApplicationNotification::SAVE_PERSISTED_DATA);
    const QJsonObject old = QJsonDocument::fromJson(R"({"language":"swedish","imagesInfo":[],"sites":[]})").object();
    hub.registerProxy(new Proxy(ApplicationConst::PROXY_PERSIST_DATA, QVariant::fromValue(old)));
    // The stored object has no such key yet, so this adds it to the registered data and asks for
    // one save.
    ReadAloudSetting::setEnabled(&hub, true);
    QVERIFY(ReadAloudSetting::enabled(&hub));
    QCOMPARE(NotificationRecorder::count(ApplicationNotification::SAVE_PERSISTED_DATA), 1);
    const QJsonObject now = hub.retrieveProxy(ApplicationConst::PROXY_PERSIST_DATA)->getData().toJsonObject();
    // Everything else the file held is kept as it was.
    QCOMPARE(now.value(QStringLiteral("language")).toString(), QStringLiteral("swedish"));
    QVERIFY(now.value(QStringLiteral("sites")).isArray());
    // Compared as a JSON value: the switch has to be stored as a boolean, because a text would
    // read back as off.
    QCOMPARE(now.value(QStringLiteral("readAloudOnArrival")), QJsonValue(true));
    ReadAloudSetting::setEnabled(&hub, false);
    QVERIFY(!ReadAloudSetting::enabled(&hub));
}

QTEST_MAIN(TestReadAloud)
#include "tst_readaloud.moc"
