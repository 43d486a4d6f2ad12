#pragma once

#include <QLocale>
#include <QObject>
#include <QString>

// A text-to-speech engine on the device, offline. Everything it does is asynchronous: say() asks,
// and the state it reports follows when the engine has started. An engine may still be starting
// when the app asks (then it has no voices yet, and says so when they come: voicesChanged).
class SpeechEngine : public QObject
{
    Q_OBJECT
public:
    enum class State { Ready, Speaking, Paused, Error };
    Q_ENUM(State)

    using QObject::QObject;

    // Gets the engine going where it is not yet; its voices come later (voicesChanged). An engine
    // is made only when a screen that offers speech first opens, not at every start.
    virtual void prepare() {}
    // Made but not yet up: whether it will have voices is not known yet.
    virtual bool isStarting() const { return false; }
    // Whether a voice of that language (the language alone, not the country) exists. False
    // while the engine is still starting, and where there is no engine at all.
    virtual bool hasVoiceFor(const QLocale &locale) const = 0;
    // Speaks the text in a voice of the locale's language, replacing whatever was being said.
    virtual void say(const QString &text, const QLocale &locale) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void stop() = 0;
    virtual State state() const = 0;
    // The language of the voice speaking (or last asked for); QLocale::AnyLanguage before any.
    virtual QLocale::Language voiceLanguage() const = 0;

signals:
    void stateChanged(SpeechEngine::State state);
    void voicesChanged();
};
