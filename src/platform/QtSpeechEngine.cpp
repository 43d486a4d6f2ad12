/*
 * Runs Qt's text-to-speech on a thread of its own and mirrors what it reports into members read on
 * this object's thread. Requests travel as calls queued on m_context, which lives on the speech
 * thread; states and languages come back as calls queued on this object. So m_engine is used only
 * over there, the mirrored members only here, and no lock is needed. Until prepare() has run and
 * its answer has arrived, say() does nothing.
 */
#include "QtSpeechEngine.h"

#include <QTextToSpeech>
#include <QVoice>

namespace {
SpeechEngine::State fromQt(QTextToSpeech::State state)
{
    switch (state) {
    case QTextToSpeech::Speaking:
        return SpeechEngine::State::Speaking;
    case QTextToSpeech::Paused:
        return SpeechEngine::State::Paused;
    case QTextToSpeech::Error:
        return SpeechEngine::State::Error;
    case QTextToSpeech::Ready:
        break;
    }
    // Also the answer for a state that has no counterpart here.
    return SpeechEngine::State::Ready;
}

// A locale of the engine's with that language: the one asked for when the engine has it, else
// the first of the language (a Swedish text read by a Finland-Swedish voice beats silence).
QLocale engineLocaleFor(const QTextToSpeech &engine, const QLocale &wanted)
{
    const QList<QLocale> locales = engine.availableLocales();
    if (locales.contains(wanted))
        return wanted;
    for (const QLocale &locale : locales)
        if (locale.language() == wanted.language())
            return locale;
    return QLocale(QLocale::C);
}
} // namespace

QtSpeechEngine::QtSpeechEngine(QObject *parent) : SpeechEngine(parent)
{
    m_thread.setObjectName(QStringLiteral("speech"));
}

QtSpeechEngine::~QtSpeechEngine()
{
    if (!m_thread.isRunning())
        return;
    // The engine is deleted on its own thread, after whatever it is doing there; then the
    // thread ends. A speech service that never answers must not hold the app's end for ever.
    QMetaObject::invokeMethod(m_context, [this] {
        delete m_engine;
        m_engine = nullptr;
    });
    m_thread.quit();
    if (!m_thread.wait(EXIT_WAIT_MS)) {
        m_thread.terminate();
        m_thread.wait();
    }
    delete m_context;
}

void QtSpeechEngine::prepare()
{
    if (m_thread.isRunning())
        return;
    // Holds until engineUp() answers, even when there turns out to be no engine.
    m_starting = true;
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    m_thread.start(QThread::LowPriority);
    // Waits in the queue until the thread's event loop runs; the engine must be made there to
    // belong to that thread.
    QMetaObject::invokeMethod(m_context, [this] {
        QList<QLocale::Language> languages;
        if (!QTextToSpeech::availableEngines().isEmpty()) {
            m_engine = new QTextToSpeech;
            if (m_engine->state() != QTextToSpeech::Error) {
                for (const QLocale &locale : m_engine->availableLocales())
                    if (!languages.contains(locale.language()))
                        languages.append(locale.language());
            }
            // With m_context as receiver this runs on the speech thread, where the engine's voice
            // can be read; only plain values cross over.
            connect(m_engine, &QTextToSpeech::stateChanged, m_context, [this](QTextToSpeech::State state) {
                const State mine = fromQt(state);
                const QLocale::Language voice = m_engine->voice().locale().language();
                QMetaObject::invokeMethod(this, [this, mine, voice] { engineState(mine, voice); });
            });
        }
        // Sent even with an empty list, since this is what ends the starting state.
        QMetaObject::invokeMethod(this, [this, languages] { engineUp(languages); });
    });
}

void QtSpeechEngine::engineUp(const QList<QLocale::Language> &languages)
{
    m_languages = languages;
    m_starting = false;
    emit voicesChanged();
}

void QtSpeechEngine::engineState(SpeechEngine::State state, QLocale::Language voice)
{
    // An unset or C voice tells no language, so the one say() noted stays. This precedes the
    // unchanged-state return, so a new voice still counts.
    if (voice != QLocale::AnyLanguage && voice != QLocale::C)
        m_voiceLanguage = voice;
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

bool QtSpeechEngine::hasVoiceFor(const QLocale &locale) const
{
    // With only sv_FI on offer, sv_SE is accepted too; engineLocaleFor() then picks the voice.
    return m_languages.contains(locale.language());
}

void QtSpeechEngine::say(const QString &text, const QLocale &locale)
{
    // Also guards m_context: languages are listed only after prepare() has made it.
    if (!hasVoiceFor(locale))
        return;
    m_voiceLanguage = locale.language();
    QMetaObject::invokeMethod(m_context, [this, text, locale] {
        if (!m_engine)
            return;
        const QLocale engineLocale = engineLocaleFor(*m_engine, locale);
        if (m_engine->locale() != engineLocale)
            m_engine->setLocale(engineLocale);
        m_engine->say(text);
    });
}

void QtSpeechEngine::pause()
{
    if (m_context)
        QMetaObject::invokeMethod(m_context, [this] {
            if (m_engine)
                m_engine->pause();
        });
}

void QtSpeechEngine::resume()
{
    if (m_context)
        QMetaObject::invokeMethod(m_context, [this] {
            if (m_engine)
                m_engine->resume();
        });
}

void QtSpeechEngine::stop()
{
    if (m_context)
        QMetaObject::invokeMethod(m_context, [this] {
            if (m_engine)
                m_engine->stop();
        });
}
