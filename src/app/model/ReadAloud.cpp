/*
 * Keeps the phase the control shows apart from what the engine is really doing, as the two differ
 * while a screen reader speaks. Taps, engine reports, reader news and voice changes each arrive
 * through a slot or method of their own and meet in m_phase, m_heldForReader, m_said and
 * m_engineSpeaking. The text reaches the engine through say() in speak(), or in goOn() when a hold
 * came first. The text must be set before a reading starts, since an empty one is not read.
 */
#include "ReadAloud.h"

#include "app/Vildra.h"
#include "platform/Platform.h"

#include <QStringList>

ReadAloud::ReadAloud(SpeechEngine *engine, Platform *platform, Vildra *app, const QLocale &locale, Texts texts,
                     QObject *parent)
    : QObject(parent), m_engine(engine), m_platform(platform), m_locale(locale), m_texts(std::move(texts))
{
    if (m_engine) {
        connect(m_engine, &SpeechEngine::stateChanged, this, &ReadAloud::engineStateChanged);
        connect(m_engine, &SpeechEngine::voicesChanged, this, &ReadAloud::voicesChanged);
        m_engine->prepare();
    }
    if (m_platform)
        connect(m_platform, &Platform::screenReaderSpeakingChanged, this, &ReadAloud::screenReaderSpeakingChanged);
    if (app)
        connect(app, &Vildra::leftForeground, this, &ReadAloud::stop);
    // Taken after prepare(), as the baseline voicesChanged() compares with.
    m_wasAvailable = available();
    m_wasPending = pending();
}

QString ReadAloud::compose(const QStringList &parts)
{
    QStringList sentences;
    for (const QString &part : parts) {
        const QString text = part.trimmed();
        if (text.isEmpty())
            continue;
        const QChar last = text.back();
        const bool ended = last == u'.' || last == u'!' || last == u'?' || last == u':';
        // "Old Mill" and "Built in 1820." become "Old Mill." and "Built in 1820.", one per line.
        sentences.append(ended ? text : text + u'.');
    }
    return sentences.join(u'\n');
}

ReadAloud::~ReadAloud()
{
    stop();
}

bool ReadAloud::available() const
{
    return m_engine && m_engine->hasVoiceFor(m_locale);
}

bool ReadAloud::pending() const
{
    return m_engine && m_engine->isStarting();
}

// Follows the phase alone, so a reading held for the screen reader still offers "Pause".
QString ReadAloud::label() const
{
    switch (m_phase) {
    case Phase::Speaking:
        return m_texts.pause;
    case Phase::Paused:
        return m_texts.resume;
    case Phase::Idle:
        break;
    }
    return m_texts.listen;
}

void ReadAloud::toggle()
{
    if (!available())
        return;
    switch (m_phase) {
    case Phase::Idle:
        speak();
        break;
    case Phase::Speaking:
        // While held, the engine is already paused or has not been given the text, so only the
        // phase changes.
        if (!m_heldForReader)
            m_engine->pause();
        setPhase(Phase::Paused);
        break;
    case Phase::Paused:
        setPhase(Phase::Speaking);
        // Still held while the reader speaks; it goes on when the reader is done.
        if (!m_heldForReader)
            goOn();
        break;
    }
}

void ReadAloud::startWhenAvailable()
{
    if (available()) {
        if (m_phase == Phase::Idle)
            speak();
        return;
    }
    // Remembered for voicesChanged(); without an engine no voice can come, so there is nothing to
    // wait for.
    m_startWhenAvailable = m_engine != nullptr;
}

void ReadAloud::speak()
{
    if (m_text.trimmed().isEmpty())
        return;
    // Cleared before say(), so that a Ready coming ahead of the new Speaking report is not taken
    // for the end of this reading.
    m_engineSpeaking = false;
    m_said = false;
    if (m_platform && m_platform->screenReaderSpeaking()) {
        // Nothing over the screen reader: the reading starts when it is done.
        m_heldForReader = true;
        setPhase(Phase::Speaking);
        return;
    }
    m_said = true;
    m_engine->say(m_text, m_locale);
    setPhase(Phase::Speaking);
}

void ReadAloud::goOn()
{
    // False when the reading began under a hold: the engine has nothing to resume and needs the
    // text itself.
    if (m_said) {
        m_engine->resume();
        return;
    }
    m_said = true;
    m_engine->say(m_text, m_locale);
}

void ReadAloud::stop()
{
    // Dropped even when idle, or a voice arriving later would start reading after the page was
    // left.
    m_startWhenAvailable = false;
    m_heldForReader = false;
    if (m_phase == Phase::Idle)
        return;
    if (m_engine && m_said)
        m_engine->stop();
    m_said = false;
    m_engineSpeaking = false;
    setPhase(Phase::Idle);
}

void ReadAloud::setPhase(Phase phase)
{
    if (m_phase == phase)
        return;
    m_phase = phase;
    emit phaseChanged();
}

void ReadAloud::engineStateChanged(SpeechEngine::State state)
{
    switch (state) {
    case SpeechEngine::State::Speaking:
        m_engineSpeaking = true;
        break;
    case SpeechEngine::State::Ready:
        // The end of the text (or of a stop): the control offers to listen again.
        if (m_engineSpeaking && m_phase != Phase::Idle) {
            m_engineSpeaking = false;
            m_said = false;
            m_heldForReader = false;
            setPhase(Phase::Idle);
        }
        break;
    // Unlike Ready, an error ends the reading even if speech never began.
    case SpeechEngine::State::Error:
        m_engineSpeaking = false;
        m_said = false;
        m_heldForReader = false;
        setPhase(Phase::Idle);
        break;
    case SpeechEngine::State::Paused:
        break;
    }
}

void ReadAloud::screenReaderSpeakingChanged(bool speaking)
{
    if (!m_engine || m_phase == Phase::Idle)
        return;
    if (speaking) {
        if (m_heldForReader)
            return;
        m_heldForReader = true;
        // In the Paused phase the engine is already silent, and only the hold is noted.
        if (m_phase == Phase::Speaking)
            m_engine->pause();
        return;
    }
    if (!m_heldForReader)
        return;
    m_heldForReader = false;
    // A visitor's pause while the reader spoke stays a pause.
    if (m_phase == Phase::Speaking)
        goOn();
}

void ReadAloud::voicesChanged()
{
    const bool now = available();
    const bool stillPending = pending();
    // One signal serves both properties, so either change counts: pending turning false with no
    // voice found is still news to the page.
    if (now == m_wasAvailable && stillPending == m_wasPending)
        return;
    m_wasAvailable = now;
    m_wasPending = stillPending;
    emit availableChanged();
    if (now && m_startWhenAvailable) {
        m_startWhenAvailable = false;
        if (m_phase == Phase::Idle)
            speak();
    }
}
