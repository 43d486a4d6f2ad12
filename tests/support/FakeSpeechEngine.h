#pragma once

#include "platform/SpeechEngine.h"

#include <QList>
#include <QStringList>

// A speech engine that speaks at once and only when told: it keeps what it was asked and
// reports the states a real engine does. finish() ends the text as a real one does at its end.
class FakeSpeechEngine : public SpeechEngine
{
public:
    explicit FakeSpeechEngine(QList<QLocale::Language> voices = {QLocale::Swedish, QLocale::English})
        : m_voices(std::move(voices))
    {
    }

    // The engine comes up later with these voices, as the real one does seconds after start.
    void comeUp(QList<QLocale::Language> voices)
    {
        starting = false;
        m_voices = std::move(voices);
        emit voicesChanged();
    }
    void finish() { setState(State::Ready); }
    void fail() { setState(State::Error); }

    void prepare() override { ++prepared; }
    bool isStarting() const override { return starting; }
    bool hasVoiceFor(const QLocale &locale) const override { return m_voices.contains(locale.language()); }
    void say(const QString &text, const QLocale &locale) override
    {
        said.append(text);
        m_voice = locale.language();
        setState(State::Speaking);
    }
    void pause() override
    {
        calls.append(QStringLiteral("pause"));
        if (m_state == State::Speaking)
            setState(State::Paused);
    }
    void resume() override
    {
        calls.append(QStringLiteral("resume"));
        if (m_state == State::Paused)
            setState(State::Speaking);
    }
    void stop() override
    {
        calls.append(QStringLiteral("stop"));
        setState(State::Ready);
    }
    State state() const override { return m_state; }
    QLocale::Language voiceLanguage() const override { return m_voice; }

    QStringList said;
    QStringList calls; // pause, resume, stop, in order
    int prepared = 0;
    bool starting = false; // made, not yet up

private:
    void setState(State state)
    {
        if (m_state == state)
            return;
        m_state = state;
        emit stateChanged(state);
    }

    QList<QLocale::Language> m_voices;
    State m_state = State::Ready;
    QLocale::Language m_voice = QLocale::AnyLanguage;
};
