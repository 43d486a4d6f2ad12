#pragma once

#include "SpeechEngine.h"

#include <QList>
#include <QThread>

class QTextToSpeech;

// The device's speech through Qt TextToSpeech (speech-dispatcher with espeak-ng on Linux). The
// engine connects to its service for seconds when it is made, so it is made and driven on a
// thread of its own, started by start(); until it is up it has no voices and the app offers no
// speech. The state it reports is the engine's own, passed over as it changes.
class QtSpeechEngine : public SpeechEngine
{
    Q_OBJECT
public:
    // How long the app's end waits for a speech service still connecting.
    static constexpr unsigned long EXIT_WAIT_MS = 3000;

    explicit QtSpeechEngine(QObject *parent = nullptr);
    ~QtSpeechEngine() override;

    // Makes the engine on its thread; calling it again does nothing.
    void prepare() override;
    bool isStarted() const { return m_thread.isRunning(); }
    bool isStarting() const override { return m_starting; }

    bool hasVoiceFor(const QLocale &locale) const override;
    void say(const QString &text, const QLocale &locale) override;
    void pause() override;
    void resume() override;
    void stop() override;
    State state() const override { return m_state; }
    QLocale::Language voiceLanguage() const override { return m_voiceLanguage; }

private:
    void engineUp(const QList<QLocale::Language> &languages);
    void engineState(SpeechEngine::State state, QLocale::Language voice);

    QThread m_thread;
    QObject *m_context = nullptr;      // lives on m_thread: what runs there runs through it
    QTextToSpeech *m_engine = nullptr; // lives on m_thread
    QList<QLocale::Language> m_languages;
    bool m_starting = false;
    State m_state = State::Ready;
    QLocale::Language m_voiceLanguage = QLocale::AnyLanguage;
};
