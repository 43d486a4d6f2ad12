#pragma once

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "platform/SpeechEngine.h"

class Platform;
class Vildra;

// The site page's "Listen" control: reads the page's text aloud in the language's own voice,
// pauses and resumes on the visitor's taps, stops when the page goes or the app leaves the
// foreground, and holds its voice while the system's screen reader speaks (going on by itself
// when the reader is done, unless the visitor paused it meanwhile). Where the device has no
// engine, or no voice for the language, it is not available and the page shows no control.
class ReadAloud : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the site page")
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    // The engine is still coming up: the page keeps the control's room, so that nothing moves
    // when it appears.
    Q_PROPERTY(bool pending READ pending NOTIFY availableChanged)
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    // What the control says it will do on the next tap: "Listen", "Pause" or "Resume".
    Q_PROPERTY(QString label READ label NOTIFY phaseChanged)
public:
    enum class Phase { Idle, Speaking, Paused };
    Q_ENUM(Phase)

    struct Texts {
        QString listen; // "Listen"
        QString pause;  // "Pause"
        QString resume; // "Resume"
    };

    // The engine, the platform and the app may be null (no speech; no screen-reader news; no
    // stop when the app leaves the foreground).
    ReadAloud(SpeechEngine *engine, Platform *platform, Vildra *app, const QLocale &locale, Texts texts,
              QObject *parent = nullptr);
    ~ReadAloud() override;

    // The parts read one after another (a heading, a sub-heading, a text), each ended as a
    // sentence so that the voice pauses between them; empty parts are left out.
    static QString compose(const QStringList &parts);

    void setText(const QString &text) { m_text = text; }
    QString text() const { return m_text; }

    bool available() const;
    bool pending() const;
    Phase phase() const { return m_phase; }
    QString label() const;
    // Whether the voice waits for the screen reader to finish.
    bool heldForScreenReader() const { return m_heldForReader; }

    // The control's tap: listen, pause or resume.
    Q_INVOKABLE void toggle();
    // Starts reading from the beginning, now or as soon as a voice is there (an engine still
    // starting); nothing where there will be none.
    void startWhenAvailable();
    // Silence: the page is left, the app went to the background.
    void stop();

signals:
    void availableChanged();
    void phaseChanged();

private:
    void speak();
    // Speaking again after a pause or a hold: resumed when the engine has the text, else said.
    void goOn();
    void setPhase(Phase phase);
    void engineStateChanged(SpeechEngine::State state);
    void screenReaderSpeakingChanged(bool speaking);
    void voicesChanged();

    QPointer<SpeechEngine> m_engine;
    QPointer<Platform> m_platform;
    QLocale m_locale;
    Texts m_texts;
    QString m_text;
    Phase m_phase = Phase::Idle;
    bool m_heldForReader = false;
    // The engine has reported speaking since the last say(): its next Ready means the end.
    bool m_engineSpeaking = false;
    // say() has gone to the engine for the current reading.
    bool m_said = false;
    bool m_startWhenAvailable = false;
    bool m_wasAvailable = false;
    bool m_wasPending = false;
};
