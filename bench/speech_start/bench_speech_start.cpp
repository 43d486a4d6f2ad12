// How long the site page's Listen tap takes to make the engine speak, against the engine's own
// start on a bare program: the same QTextToSpeech, asked directly to say the same text, in the
// same run. Both are timed from the call to the engine's "speaking" report on the UI thread,
// round after round, the two kinds taking turns. Prints both medians and slowest rounds and
// their ratio; fails when the tap's slowest round is past one second.
#include "app/model/ReadAloud.h"
#include "app/model/proxy/LanguagesVo.h"
#include "platform/QtSpeechEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextToSpeech>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int ROUNDS = 12;
constexpr qint64 LIMIT_MS = 1000;

// Runs the loop until `done` holds or the time is up; false on time-out.
template <class Done> bool waitFor(Done done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// Quiet again: ready, and still ready a while later (a stop's late reports have come in).
template <class IsReady> bool settle(IsReady ready)
{
    for (int tries = 0; tries < 50; ++tries) {
        if (!waitFor(ready, 5000))
            return false;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 150)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (ready())
            return true;
    }
    return false;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A real page: the beacon's heading, sub-heading and text in Swedish.
    LanguagesVo language;
    language.setLanguageLabel(QStringLiteral("swedish"));
    const QString text = ReadAloud::compose({language.label(QStringLiteral("title71")),
                                             language.label(QStringLiteral("subhead71")),
                                             language.label(QStringLiteral("description71"))});
    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);

    QTextToSpeech bare;
    if (bare.availableLocales().isEmpty() || !bare.availableLocales().contains(swedish)) {
        std::fprintf(stderr, "no Swedish voice on this machine\n");
        return 77;
    }
    bare.setLocale(swedish);

    QtSpeechEngine engine;
    engine.prepare();
    if (!waitFor([&] { return engine.hasVoiceFor(swedish); }, 30000)) {
        std::fprintf(stderr, "the app's engine did not come up\n");
        return 1;
    }
    ReadAloud listen(&engine, nullptr, nullptr, swedish, {QStringLiteral("Lyssna"), QStringLiteral("Pausa"), QStringLiteral("Fortsätt")});
    listen.setText(text);

    // Each kind's first "speaking" report after its call, caught as it comes.
    bool bareSpoke = false, appSpoke = false;
    QObject::connect(&bare, &QTextToSpeech::stateChanged, [&](QTextToSpeech::State state) {
        bareSpoke = bareSpoke || state == QTextToSpeech::Speaking;
    });
    QObject::connect(&engine, &SpeechEngine::stateChanged, [&](SpeechEngine::State state) {
        appSpoke = appSpoke || state == SpeechEngine::State::Speaking;
    });
    auto bareReady = [&] { return bare.state() == QTextToSpeech::Ready; };
    auto appReady = [&] { return engine.state() == SpeechEngine::State::Ready; };

    std::vector<double> bareMs, tapMs;
    for (int round = 0; round < ROUNDS; ++round) {
        {
            if (!settle(bareReady) || !settle(appReady)) {
                std::fprintf(stderr, "the engines did not fall quiet\n");
                return 1;
            }
            bareSpoke = false;
            QElapsedTimer clock;
            clock.start();
            bare.say(text);
            if (!waitFor([&] { return bareSpoke; }, 5000)) {
                std::fprintf(stderr, "the bare engine never spoke\n");
                return 1;
            }
            bareMs.push_back(clock.nsecsElapsed() / 1e6);
            bare.stop();
        }
        {
            if (!settle(bareReady) || !settle(appReady)) {
                std::fprintf(stderr, "the engines did not fall quiet\n");
                return 1;
            }
            appSpoke = false;
            QElapsedTimer clock;
            clock.start();
            listen.toggle(); // the tap
            if (!waitFor([&] { return appSpoke; }, 5000)) {
                std::fprintf(stderr, "the Listen tap never made the engine speak\n");
                return 1;
            }
            tapMs.push_back(clock.nsecsElapsed() / 1e6);
            listen.stop();
        }
    }
    const double bareMedian = median(bareMs), tapMedian = median(tapMs);
    const double bareSlowest = *std::max_element(bareMs.begin(), bareMs.end());
    const double tapSlowest = *std::max_element(tapMs.begin(), tapMs.end());
    std::printf("%d rounds of %lld characters\n", ROUNDS, static_cast<long long>(text.size()));
    std::printf("engine's own start (bare):  median %.1f ms, slowest %.1f ms\n", bareMedian, bareSlowest);
    std::printf("Listen tap to speech (app): median %.1f ms, slowest %.1f ms\n", tapMedian, tapSlowest);
    std::printf("ratio app/bare: median %.2f, slowest %.2f\n", tapMedian / bareMedian, tapSlowest / bareSlowest);
    if (tapSlowest > LIMIT_MS) {
        std::printf("FAILED: a tap took more than %lld ms to speak\n", static_cast<long long>(LIMIT_MS));
        return 1;
    }
    return 0;
}
