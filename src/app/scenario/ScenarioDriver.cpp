/*
 * Plays a JSON script of steps against the running window, acting on it as a visitor would and
 * checking what it shows or stores. start() loads the script, next() takes one step at a time once
 * the screen is at rest, and runStep() picks the code for its verb. An empty text means the step
 * held; a text is the problem, and fail() then ends the application with exit code 1. A step that
 * needs time sets its async flag and takes over the duty of calling next() later. Such waits share
 * one timer, so only one can be under way.
 */
#include "ScenarioDriver.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ScriptedCameraFrameSource.h"

#include "AccessibilityCheck.h"
#include "CoverCheck.h"
#include "FingerStroke.h"
#include "ReadabilityCheck.h"
#include "StatusBarPainter.h"
#include "app/AppContext.h"
#include "app/ApplicationFacade.h"
#include "app/ApplicationNotification.h"
#include "app/model/ToolClickBody.h"
#include "app/Vildra.h"
#include "app/skins/ApplicationSkin.h"
#include "app/model/PersistedDataFile.h"
#include "lib/util/BackgroundFileWriter.h"
#include "app/model/proxy/LanguagesVo.h"
#include "lib/util/DataStorage.h"
#include "lib/util/GeoLocationFinder.h"
#include "platform/DesktopCameraCapture.h"
#include "platform/DesktopPhotoLibrary.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextStream>
#include <QTouchEvent>
#include <QtTest/qtesttouch.h>

#include <cmath>
#include <limits>

namespace {
// One handler for the whole process, held in a function's static so that it is built on first use,
// whatever order other statics start in. It is empty until setPositionHandler() fills it, and the
// "position" step tests for that.
ScenarioDriver::PositionHandler &positionHandler()
{
    static ScenarioDriver::PositionHandler h;
    return h;
}

// Walks from the item up to the root, as an ancestor's opacity hides its children without changing
// their own. Each opacity is tested alone, not the product: 0.1 inside 0.05 still counts as shown,
// while a single 0.01 does not.
bool effectivelyShown(const QQuickItem *item)
{
    for (const QQuickItem *i = item; i; i = i->parentItem())
        if (!i->isVisible() || i->opacity() <= 0.01)
            return false;
    return true;
}

// A partial overlap with the window is enough, so a caller that needs a certain point on screen
// must test it itself, as the "tap" step does. An item of width 0 never intersects anything in
// QRectF's sense, so its top left corner decides instead.
bool onScreen(const QQuickItem *item, const QQuickWindow *window)
{
    const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRectF screen(0, 0, window->width(), window->height());
    return r.intersects(screen) || (item->width() == 0 && screen.contains(r.topLeft()));
}

// Depth first, parent before children and siblings by rising z, which follows the order of
// painting: callers take the last match as the one on top. A hidden item ends the walk there, so
// nothing below it is found.
void collect(QQuickItem *item, const std::function<bool(QQuickItem *)> &pick, QList<QQuickItem *> &found)
{
    if (!item || !item->isVisible() || item->opacity() <= 0.01)
        return;
    if (pick(item))
        found.append(item);
    auto children = item->childItems();
    // The sort must be stable: siblings of equal z are painted in the order they were added.
    // Children A (z 1), B (z 0) and C (z 0) are visited as B, C, A.
    std::stable_sort(children.begin(), children.end(),
                     [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
    for (QQuickItem *child : std::as_const(children))
        collect(child, pick, found);
}

// Prints a value as compact JSON for a problem text, so that the text "1" and the number 1 look
// different there.
QString jsonText(const QJsonValue &v)
{
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    if (v.isArray())
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    // QJsonDocument takes only an object or an array at its top, so a plain value is wrapped in an
    // array and the brackets are cut off again: [true] becomes true. A missing value prints as
    // null.
    return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}
} // namespace

// The app and the platform are kept as plain pointers into the context, which must therefore
// outlive the driver. Nothing runs until start().
ScenarioDriver::ScenarioDriver(QQmlApplicationEngine &engine, QString file, AppContext &context, QObject *parent)
    : QObject(parent), m_engine(engine), m_app(&context.app()), m_platform(&context.platform()), m_file(std::move(file))
{
    // The pace of every pollUntil() wait. A time-out is noticed only at a tick: one of 120 ms is
    // reported at about 150 ms.
    m_poll.setInterval(50);
}

// Replaces the handler for every driver in the process. An empty handler makes a "position" step
// fail with its own message.
void ScenarioDriver::setPositionHandler(PositionHandler handler)
{
    positionHandler() = std::move(handler);
}

// The first root object of the engine, or null when nothing is loaded or that root is no window.
// runStep() refuses to run any verb without it, and the helpers it calls directly rely on that.
QQuickWindow *ScenarioDriver::window() const
{
    const auto roots = m_engine.rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
}

// Gives the shown items whose text equals the wanted one in full, case included, in painting
// order, so the last is the topmost. Without a window the list is empty, which a poll reads as
// "not shown".
QList<QQuickItem *> ScenarioDriver::findText(QQuickWindow *window, const QString &text, bool mustBeEnabled)
{
    QList<QQuickItem *> found;
    if (!window)
        return found;
    collect(window->QQuickWindow::contentItem(), [&](QQuickItem *item) {
        // Any item type with a "text" property takes part, so a control and the label inside it
        // may both match. The validity test keeps items without the property from matching an
        // empty text.
        const QVariant value = item->property("text");
        if (!value.isValid() || value.toString() != text)
            return false;
        return effectivelyShown(item) && onScreen(item, window) && (!mustBeEnabled || item->isEnabled());
    }, found);
    return found;
}

// The topmost shown item of that name, or null. Whether it is enabled is left to the caller.
QQuickItem *ScenarioDriver::findObject(QQuickWindow *window, const QString &objectName)
{
    QList<QQuickItem *> found;
    if (window)
        collect(window->QQuickWindow::contentItem(), [&](QQuickItem *item) {
            // Part of the item on screen is enough; collect() has already passed over hidden
            // branches.
            return item->objectName() == objectName && effectivelyShown(item) && onScreen(item, window);
        }, found);
    return found.isEmpty() ? nullptr : found.constLast();
}

// Reads the whole script up front, so a later change to the file has no effect on this run.
// Failure and the first step alike are queued, never run from inside this call.
void ScenarioDriver::start()
{
    QFile in(m_file);
    if (!in.open(QIODevice::ReadOnly)) {
        // Queued because QCoreApplication::exit() does nothing before the event loop runs; called
        // directly from here, the failure could be printed and the application go on.
        QMetaObject::invokeMethod(this, [this] { fail(QStringLiteral("cannot read %1").arg(m_file)); }, Qt::QueuedConnection);
        return;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(in.readAll());
    if (!doc.isArray()) {
        QMetaObject::invokeMethod(this, [this] { fail(QStringLiteral("%1 is not a JSON array of steps").arg(m_file)); }, Qt::QueuedConnection);
        return;
    }
    m_steps = doc.array();
    // The engine's own reports, from the start: a short text may be spoken whole between two
    // looks at its state.
    if (Platform *platform = m_platform; platform && platform->speech())
        connect(platform->speech(), &SpeechEngine::stateChanged, this, [this](SpeechEngine::State state) {
            // The flag stays set after the engine falls silent, so expectSpeech() can still tell
            // that it spoke. The voice's language is noted at the same moment, as the engine may
            // have changed voice by the time of the check.
            if (state == SpeechEngine::State::Speaking) {
                m_spokeSinceCheck = true;
                m_spokenLanguage = m_platform->speech()->voiceLanguage();
            }
        });
    QMetaObject::invokeMethod(this, &ScenarioDriver::next, Qt::QueuedConnection);
}

// True when neither the view navigator nor the skin is moving. A missing app, navigator or skin
// counts as at rest, so steps can run before these exist.
bool ScenarioDriver::settled() const
{
    // Steps act on a still screen: a slide between views, or of the toolbar, counts as one moment.
    Vildra *app = m_app;
    if (app && app->navigator() && app->navigator()->isMoving())
        return false;
    const ApplicationSkin *skin = ApplicationSkin::instance();
    return !(skin && skin->isSliding());
}

// Takes the next step, or ends the run after the last. Each step must lead here exactly once: by
// the queued call below, or by the step's own timer or callback when it set async.
void ScenarioDriver::next()
{
    // Tries again every 20 ms while something slides. The index moves only after this test, so
    // waiting skips no step.
    if (!settled()) {
        QTimer::singleShot(20, this, &ScenarioDriver::next);
        return;
    }
    ++m_index;
    if (m_index >= m_steps.size()) {
        succeed();
        return;
    }
    // An empty object is refused here as well, so runStep() can count on at least one key.
    if (!m_steps.at(m_index).isObject() || m_steps.at(m_index).toObject().size() < 1) {
        fail(QStringLiteral("a step is an object with one verb"));
        return;
    }
    bool async = false;
    // A problem outranks the async flag: doubleTap's branch, for one, sets the flag before it
    // knows the outcome. Without either, the next step is queued rather than called, so the event
    // loop handles what this step caused and a long script does not deepen the stack.
    const QString problem = runStep(m_steps.at(m_index).toObject(), &async);
    if (!problem.isEmpty())
        fail(problem);
    else if (!async)
        QMetaObject::invokeMethod(this, &ScenarioDriver::next, Qt::QueuedConnection);
}

// Reports the step counted from 1, so index 0 prints as "step 1". The timer is stopped so that a
// pending wait cannot report a second problem while the application is ending.
void ScenarioDriver::fail(const QString &message)
{
    QTextStream(stderr) << "step " << (m_index + 1) << ": " << message << '\n';
    m_poll.stop();
    QCoreApplication::exit(1);
}

// Reached after the last step or by "quit". Exit code 0 tells the caller that no step failed.
void ScenarioDriver::succeed()
{
    QTextStream(stdout) << "scenario: " << m_steps.size() << " steps held\n";
    QCoreApplication::exit(0);
}

// The verbs are tried in the order written here and the first one present wins; other keys beside
// it, such as "timeout" or "on", are its arguments. Returns the problem or an empty text. A branch
// that sets async must see to it that next() is called later, or the script stands still.
QString ScenarioDriver::runStep(const QJsonObject &step, bool *async)
{
    QQuickWindow *win = window();
    if (!win)
        return QStringLiteral("no window");

    if (step.contains(QLatin1String("tapText"))) {
        const QString text = step.value(QLatin1String("tapText")).toString();
        // Disabled items are left out here, so a disabled button fails as if its text were not
        // there. With several matches the topmost is pressed.
        const auto items = findText(win, text, true);
        if (items.isEmpty())
            return QStringLiteral("no visible, enabled item shows \"%1\"").arg(text);
        return tapItem(items.constLast());
    }
    if (step.contains(QLatin1String("tap"))) {
        const QString name = step.value(QLatin1String("tap")).toString();
        QQuickItem *item = findObject(win, name);
        if (!item)
            return QStringLiteral("no visible item named \"%1\"").arg(name);
        // findObject() also returns disabled items, which gives this case a message of its own.
        if (!item->isEnabled())
            return QStringLiteral("\"%1\" is disabled").arg(name);
        // findObject() accepts an item that is only partly on screen, but the press lands at its
        // middle. In a window 360 wide, an item at x 350 with width 100 overlaps the window while
        // its middle, 400, lies outside.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        if (!QRectF(0, 0, win->width(), win->height()).contains(centre))
            return QStringLiteral("\"%1\" is off the screen").arg(name);
        return tapItem(item);
    }
    if (step.contains(QLatin1String("scrollTo")))
        return scrollTo(step.value(QLatin1String("scrollTo")).toString());
    if (step.contains(QLatin1String("back")))
        return sendBackKey();
    if (step.contains(QLatin1String("wait"))) {
        *async = true;
        // Milliseconds. A value that is no number counts as 0, and the script then goes on at the
        // next turn of the event loop. next() still waits for the screen to rest after that.
        QTimer::singleShot(step.value(QLatin1String("wait")).toInt(), this, &ScenarioDriver::next);
        return {};
    }
    if (step.contains(QLatin1String("waitForText"))) {
        *async = true;
        // Five seconds unless the step has a "timeout" beside the verb; "waitForNoText" does the
        // same with the opposite test.
        pollFor(step.value(QLatin1String("waitForText")).toString(), true, step.value(QLatin1String("timeout")).toInt(5000));
        return {};
    }
    if (step.contains(QLatin1String("waitForNoText"))) {
        *async = true;
        pollFor(step.value(QLatin1String("waitForNoText")).toString(), false, step.value(QLatin1String("timeout")).toInt(5000));
        return {};
    }
    if (step.contains(QLatin1String("expectText"))) {
        const QString text = step.value(QLatin1String("expectText")).toString();
        // One look, without waiting, and disabled items count as shown. Use "waitForText" for a
        // text that is still to come.
        return findText(win, text, false).isEmpty() ? QStringLiteral("\"%1\" is not shown").arg(text) : QString();
    }
    if (step.contains(QLatin1String("expectNoText"))) {
        const QString text = step.value(QLatin1String("expectNoText")).toString();
        return findText(win, text, false).isEmpty() ? QString() : QStringLiteral("\"%1\" is shown").arg(text);
    }
    if (step.contains(QLatin1String("expectObject"))) {
        const QString name = step.value(QLatin1String("expectObject")).toString();
        return findObject(win, name) ? QString() : QStringLiteral("no visible item named \"%1\"").arg(name);
    }
    if (step.contains(QLatin1String("expectProperty"))) {
        // With "timeout" (ms) inside: polls until the value holds, as for an engine coming up.
        const QJsonObject args = step.value(QLatin1String("expectProperty")).toObject();
        const int timeoutMs = args.value(QLatin1String("timeout")).toInt(0);
        // Without a time-out the answer is given at once and the step stays synchronous.
        if (timeoutMs <= 0)
            return expectProperty(args);
        *async = true;
        pollUntil([this, args] { return expectProperty(args); }, timeoutMs);
        return {};
    }
    if (step.contains(QLatin1String("position"))) {
        // Calling an empty std::function would throw, so its absence is reported as a problem
        // first.
        if (!positionHandler())
            return QStringLiteral("this build has no location service to deliver a position to");
        return positionHandler()(step.value(QLatin1String("position")).toObject());
    }
    if (step.contains(QLatin1String("expectPosition"))) {
        // {"latitude", "longitude", "tolerance" (degrees, default 1e-6), "timeout" (ms, default 0)}:
        // the location service's last position lies within the tolerance, now or within the time-out.
        const QJsonObject want = step.value(QLatin1String("expectPosition")).toObject();
        if (!want.value(QLatin1String("latitude")).isDouble() || !want.value(QLatin1String("longitude")).isDouble())
            return QStringLiteral("expectPosition needs numeric \"latitude\" and \"longitude\"");
        const double lat = want.value(QLatin1String("latitude")).toDouble();
        const double lon = want.value(QLatin1String("longitude")).toDouble();
        const double tolerance = want.value(QLatin1String("tolerance")).toDouble(1e-6);
        const int timeoutMs = want.value(QLatin1String("timeout")).toInt(0);
        // Compares plain differences in degrees, each coordinate by itself. With the default
        // tolerance, 59.3000005 passes for 59.3 (off by 5e-7) and 59.30001 does not (off by 1e-5).
        // Everything is captured by value because the poll runs it after this function has
        // returned.
        auto mismatch = [lat, lon, tolerance]() -> QString {
            const QVariantMap &geo = GeoLocationFinder::getInstance()->getGeoLocationValues();
            if (!geo.contains(GeoLocationFinder::LATITUDE))
                return QStringLiteral("no position has arrived");
            const double haveLat = geo.value(GeoLocationFinder::LATITUDE).toDouble();
            const double haveLon = geo.value(GeoLocationFinder::LONGITUDE).toDouble();
            // Written so that a NaN position never passes.
            if (std::abs(haveLat - lat) <= tolerance && std::abs(haveLon - lon) <= tolerance)
                return {};
            return QStringLiteral("the last position is %1, %2, expected %3, %4 (± %5)")
                .arg(haveLat, 0, 'f', 7).arg(haveLon, 0, 'f', 7).arg(lat, 0, 'f', 7).arg(lon, 0, 'f', 7).arg(tolerance);
        };
        if (timeoutMs <= 0)
            return mismatch();
        *async = true;
        // Only a real problem gets the time added: an empty text is the sign of success to
        // pollUntil() and must stay empty.
        pollUntil([mismatch, timeoutMs] {
            const QString problem = mismatch();
            return problem.isEmpty() ? problem : QStringLiteral("%1 after %2 ms").arg(problem).arg(timeoutMs);
        }, timeoutMs);
        return {};
    }
    if (step.contains(QLatin1String("screenReader"))) {
        // {"screenReader": {"speaking": true}}: the system's screen reader starts (or stops) speaking.
        if (!m_platform)
            return QStringLiteral("no platform");
        // Without "speaking" the value is false, so the step stops the reader.
        m_platform->setScreenReaderSpeaking(
            step.value(QLatin1String("screenReader")).toObject().value(QLatin1String("speaking")).toBool());
        return {};
    }
    if (step.contains(QLatin1String("expectSpeech"))) {
        const QJsonObject want = step.value(QLatin1String("expectSpeech")).toObject();
        *async = true;
        // Always polled, also for silence, because the engine starts and ends its speech in its
        // own time.
        pollUntil([this, want] { return expectSpeech(want); }, want.value(QLatin1String("timeout")).toInt(5000));
        return {};
    }
    if (step.contains(QLatin1String("deactivate"))) {
        // Hands the state straight to the app, so the step needs no help from a window system.
        // "activate" is its counterpart; without an app both hold and do nothing.
        if (Vildra *app = m_app)
            app->handleApplicationState(Qt::ApplicationInactive);
        return {};
    }
    if (step.contains(QLatin1String("activate"))) {
        if (Vildra *app = m_app)
            app->handleApplicationState(Qt::ApplicationActive);
        return {};
    }
    if (step.contains(QLatin1String("swipe")))
        return swipe(step.value(QLatin1String("swipe")).toString(), step.value(QLatin1String("on")).toString());
    // Both verbs take the same arguments. The step is asynchronous only when drag() found no
    // problem, for only then is a stroke under way that will call next() at its end.
    if (step.contains(QLatin1String("drag")) || step.contains(QLatin1String("fling"))) {
        const bool fling = step.contains(QLatin1String("fling"));
        const QString problem = drag(step.value(fling ? QLatin1String("fling") : QLatin1String("drag")).toObject(), fling);
        *async = problem.isEmpty();
        return problem;
    }
    if (step.contains(QLatin1String("resize"))) {
        // {"width", "height"} in logical pixels: the window takes the new size, as a desktop
        // window dragged by its corner or a phone turned; the next step follows a frame later.
        const QJsonObject size = step.value(QLatin1String("resize")).toObject();
        const int width = size.value(QLatin1String("width")).toInt(0);
        const int height = size.value(QLatin1String("height")).toInt(0);
        // A missing or non-numeric size has become 0 and is refused here too, before the window is
        // touched.
        if (width < 100 || height < 100 || width > 4000 || height > 4000)
            return QStringLiteral("resize needs a \"width\" and \"height\" of 100 to 4000");
        win->resize(width, height);
        *async = true;
        QTimer::singleShot(RESIZE_SETTLE_MS, this, &ScenarioDriver::next);
        return {};
    }
    // As with a drag, a refused tap starts no stroke, so async is set only on success.
    if (step.contains(QLatin1String("tapAt"))) {
        const QString problem = tapAt(step.value(QLatin1String("tapAt")).toObject());
        *async = problem.isEmpty();
        return problem;
    }
    if (step.contains(QLatin1String("doubleTap"))) {
        *async = true;
        // Needs no arguments: without "x" and "y" both taps land in the middle of the window.
        return doubleTap(step.value(QLatin1String("doubleTap")).toObject());
    }
    if (step.contains(QLatin1String("pinch")))
        return pinch(step.value(QLatin1String("pinch")).toObject());
    if (step.contains(QLatin1String("expectAccessible"))) {
        // Every control on screen has a spoken name and a hit area of the profile's least size.
        // Once a language is chosen, every name is one its table says (before, the language
        // screen speaks both).
        const Vildra *app = m_app;
        QStringList texts;
        const auto *languages = ApplicationFacade::getInstance()->retrieveProxy<LanguagesVo>(LanguagesVo::NAME);
        // Without a chosen language the list stays empty. An entry that is itself a list adds each
        // of its texts, any other entry adds its one text.
        if (languages && languages->language())
            for (const QVariant &value : *languages->language())
                texts += value.typeId() == QMetaType::QVariantList ? value.toStringList() : QStringList{value.toString()};
        // All problems are joined into one message, so a single run shows everything that falls
        // short. 44 stands in for the least size when there is no app.
        const QStringList problems = AccessibilityCheck::problems(win, app ? app->minimumTouchTarget() : 44, texts);
        return problems.isEmpty() ? QString() : problems.join(QStringLiteral("; "));
    }
    if (step.contains(QLatin1String("expectShownWhole"))) {
        // {"expectShownWhole": "objectName"}: that item is on the screen whole, cut off by
        // nothing and under no other control, as the visitor must find it without scrolling.
        const QString name = step.value(QLatin1String("expectShownWhole")).toString();
        QQuickItem *item = findObject(win, name);
        return item ? CoverCheck::shownWhole(win, item) : QStringLiteral("no shown %1").arg(name);
    }
    if (step.contains(QLatin1String("expectUncovered"))) {
        // {"expectUncovered": {"object": "map", "area": [x, y, width, height]}}: what the screen
        // shows of that area of the item (in its own units, map pixels for the map) lies under
        // no control.
        const QJsonObject args = step.value(QLatin1String("expectUncovered")).toObject();
        const QString name = args.value(QLatin1String("object")).toString();
        const QJsonArray a = args.value(QLatin1String("area")).toArray();
        // The size is checked before a[0] to a[3] are read below.
        if (a.size() != 4)
            return QStringLiteral("expectUncovered needs an area of four numbers");
        QQuickItem *item = findObject(win, name);
        return item ? CoverCheck::uncovered(win, item, QRectF(a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble()))
                    : QStringLiteral("no shown %1").arg(name);
    }
    if (step.contains(QLatin1String("expectReadable"))) {
        // Every text on screen stands out from its ground and is shown whole.
        const Vildra *app = m_app;
        // Without an app the unit is 1.0, one logical pixel per pixel at 160 DPI.
        const QStringList problems = ReadabilityCheck::problems(win, app ? app->unit() : 1.0);
        return problems.isEmpty() ? QString() : problems.join(QStringLiteral("; "));
    }
    if (step.contains(QLatin1String("screenshot")))
        return screenshot(step.value(QLatin1String("screenshot")).toString());
    // What is read from disk, or left on it by a stop, is what the saves handed to the writer
    // wrote: a check waits the few milliseconds they take, as a visitor's next look would.
    for (const char *verb : {"expectDataJson", "expectSiteFlags", "expectNoDataJson", "expectFile", "expectNoFile", "stop"})
        if (step.contains(QLatin1String(verb)))
            BackgroundFileWriter::waitForIdle();
    // The wait just above has to come before this and the other checks of stored files; a new verb
    // that reads them belongs in its list as well.
    if (step.contains(QLatin1String("expectDataJson")))
        return expectDataJson(step.value(QLatin1String("expectDataJson")));
    if (step.contains(QLatin1String("expectSiteFlags")))
        return expectSiteFlags(step.value(QLatin1String("expectSiteFlags")).toObject());
    if (step.contains(QLatin1String("expectNoDataJson")))
        return PersistedDataFile::exists() ? QStringLiteral("data.json exists") : QString();
    if (step.contains(QLatin1String("expectFile")))
        return expectFile(step.value(QLatin1String("expectFile")).toObject(), true);
    if (step.contains(QLatin1String("expectNoFile")))
        return expectFile(step.value(QLatin1String("expectNoFile")).toObject(), false);
    if (step.contains(QLatin1String("typeText")))
        return typeText(step.value(QLatin1String("typeText")).toString());
    if (step.contains(QLatin1String("importPicture")))
        return importPicture(step.value(QLatin1String("importPicture")).toString());
    if (step.contains(QLatin1String("capturePicture")))
        return capturePicture(step.value(QLatin1String("capturePicture")).toString());
    if (step.contains(QLatin1String("fillStorage")))
        return fillStorage();
    if (step.contains(QLatin1String("freeStorage")))
        return freeStorage();
    if (step.contains(QLatin1String("cameraFrame")))
        return cameraFrame(step.value(QLatin1String("cameraFrame")).toString());
    // The exit code is 0, the same as after succeed(), so a caller cannot tell the two apart by
    // the code alone. Saves already handed to the writer have been waited for above.
    if (step.contains(QLatin1String("stop"))) {
        // The app stopped at once, as the system ends it: no save, no clean-up, no scenario report.
        std::_Exit(0);
    }
    // The flag keeps next() from queuing another step after the exit has been asked for.
    if (step.contains(QLatin1String("quit"))) {
        *async = true;
        succeed();
        return {};
    }
    // The keys of a QJsonObject come sorted, not in the order of the script: {"waitForTxt": "A",
    // "timeout": 9} is reported as the unknown verb "timeout".
    return QStringLiteral("unknown verb \"%1\"").arg(step.keys().value(0));
}

// Calls the given check at each tick until it returns an empty text and the screen is at rest,
// then goes on to the next step; past the time-out it fails with the check's last text. The check
// runs after the caller has returned, so it must own what it uses, and it must bear being called
// many times.
void ScenarioDriver::pollUntil(std::function<QString()> problem, int timeoutMs)
{
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    // The timer is shared by all waits. Without this the check of an earlier wait would still be
    // connected, run beside the new one and move the script on or fail it wrongly.
    m_poll.disconnect(this);
    connect(&m_poll, &QTimer::timeout, this, [this, problem = std::move(problem), clock, timeoutMs] {
        const QString left = problem();
        // The condition is tested before the clock, so one that holds at the last tick passes even
        // if that tick comes late. If it holds while a view still slides, polling goes on.
        if (left.isEmpty() && settled()) {
            m_poll.stop();
            QMetaObject::invokeMethod(this, &ScenarioDriver::next, Qt::QueuedConnection);
        } else if (clock->elapsed() > timeoutMs) {
            m_poll.stop();
            // An empty text here means the condition held but something kept moving, which needs a
            // message of its own.
            fail(left.isEmpty() ? QStringLiteral("the screen did not come to rest within %1 ms").arg(timeoutMs) : left);
        }
    });
    // The first look comes one interval from now, not at once.
    m_poll.start();
}

// Called again and again by pollUntil(), so until the time-out a problem only means "not yet". It
// relies on the flag and the language that the connection made in start() records.
QString ScenarioDriver::expectSpeech(const QJsonObject &want)
{
    // {"language": "swedish" | "english", "speaking": true | false}: the engine speaks (now, or
    // has begun since the start or the last silent check) in a voice of that language; or it
    // is silent now.
    const SpeechEngine *engine = m_platform ? m_platform->speech() : nullptr;
    // A device without an engine fails even a check for silence.
    if (!engine)
        return QStringLiteral("the device has no speech engine");
    const bool speaking = want.value(QLatin1String("speaking")).toBool(true);
    const bool now = engine->state() == SpeechEngine::State::Speaking;
    if (!speaking) {
        if (now)
            return QStringLiteral("the engine is still speaking");
        // Only a check that finds silence clears the flag. Two checks for speech in a row can
        // therefore hold on the same speech; put a check for silence between them to demand new
        // speech.
        m_spokeSinceCheck = false;
        return {};
    }
    // Speech that began and ended between two ticks passes through the flag, which a look at the
    // engine's present state would miss.
    if (!now && !m_spokeSinceCheck)
        return QStringLiteral("the engine has not spoken (its state is %1)").arg(int(engine->state()));
    const QString language = want.value(QLatin1String("language")).toString();
    if (!language.isEmpty()) {
        // AnyLanguage marks a word that is neither of the two known ones, so that it is refused
        // below instead of compared.
        const QLocale::Language expected = language == QLatin1String("swedish") ? QLocale::Swedish
            : language == QLatin1String("english")                            ? QLocale::English
                                                                               : QLocale::AnyLanguage;
        if (expected == QLocale::AnyLanguage)
            return QStringLiteral("expectSpeech knows no language \"%1\"").arg(language);
        // While the engine speaks its present voice counts, after that the one noted when it last
        // began.
        const QLocale::Language voice = now ? engine->voiceLanguage() : m_spokenLanguage;
        if (voice != expected)
            return QStringLiteral("the voice speaks %1, expected %2").arg(QLocale::languageToString(voice), language);
    }
    return {};
}

// Waits for a text to appear (present true) or to be gone (present false).
void ScenarioDriver::pollFor(const QString &text, bool present, int timeoutMs)
{
    pollUntil([this, text, present, timeoutMs]() -> QString {
        // Reads as "found equals wanted". Text found and present true: false != true, so it holds.
        // Nothing found and present false: true != false, so it holds. The window is looked up
        // anew at each tick.
        if (findText(window(), text, false).isEmpty() != present)
            return {};
        return present ? QStringLiteral("\"%1\" did not appear within %2 ms").arg(text).arg(timeoutMs)
                       : QStringLiteral("\"%1\" was still shown after %2 ms").arg(text).arg(timeoutMs);
    }, timeoutMs);
}

// Presses and releases the left button at the middle of the item. Both events go to the window,
// which delivers them to whatever takes a press at that point, so an item lying on top gets the
// tap instead.
QString ScenarioDriver::tapItem(QQuickItem *item)
{
    QQuickWindow *win = window();
    const QPointF local(item->width() / 2, item->height() / 2);
    // All points are worked out before the press: its handlers run inside sendEvent() and may
    // remove the item, which is not used after this.
    const QPointF scene = item->mapToScene(local);
    const QPointF global = win->mapToGlobal(scene);
    const QPointingDevice *mouse = QPointingDevice::primaryPointingDevice();
    QMouseEvent press(QEvent::MouseButtonPress, scene, scene, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, mouse);
    QCoreApplication::sendEvent(win, &press);
    // The button that changed is the left one, while the set of buttons still down is now empty.
    QMouseEvent release(QEvent::MouseButtonRelease, scene, scene, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier, mouse);
    QCoreApplication::sendEvent(win, &release);
    return {};
}

// The direction is the way the pointer moves. All events are sent directly, so the whole gesture
// is over when this returns and the step needs no async.
QString ScenarioDriver::swipe(const QString &direction, const QString &onObject)
{
    if (direction != QLatin1String("left") && direction != QLatin1String("right"))
        return QStringLiteral("swipe is \"left\" or \"right\"");
    QQuickWindow *win = window();
    // Across the middle of the window, or of the item named by "on".
    QRectF area(0, 0, win->width(), win->height());
    if (!onObject.isEmpty()) {
        QQuickItem *item = findObject(win, onObject);
        if (!item)
            return QStringLiteral("no visible item named \"%1\"").arg(onObject);
        area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }
    const qreal y = area.center().y();
    // Runs from 80 % to 20 % of the width for "left", the reverse for "right", clear of the edges.
    // In an area 400 wide at x 0, "left" goes from 320 to 80 in ten moves of 24 pixels.
    const qreal from = area.left() + (direction == QLatin1String("left") ? area.width() * 0.8 : area.width() * 0.2);
    const qreal to = area.left() + (direction == QLatin1String("left") ? area.width() * 0.2 : area.width() * 0.8);
    const QPointingDevice *mouse = QPointingDevice::primaryPointingDevice();
    auto send = [&](QEvent::Type type, qreal x, Qt::MouseButtons buttons) {
        const QPointF p(x, y);
        // A move names no button of its own, as the window system sends it.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, p, p, win->mapToGlobal(p), button, buttons, Qt::NoModifier, mouse);
        QCoreApplication::sendEvent(win, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    // The moves come in steps because a gesture is recognised by movement after the press; the
    // tenth ends exactly at the release point.
    for (int i = 1; i <= 10; ++i)
        send(QEvent::MouseMove, from + (to - from) * i / 10, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    return {};
}

// Each coordinate falls back by itself: {"y": 100} in a window 400 wide gives (200, 100).
QPointF ScenarioDriver::pointArg(const QJsonObject &args) const
{
    // Window coordinates; the middle of the window when not given.
    QQuickWindow *win = window();
    return QPointF(args.value(QLatin1String("x")).toDouble(win->width() / 2.0),
                   args.value(QLatin1String("y")).toDouble(win->height() / 2.0));
}

// Sets the page's position directly, with no stroke and no animation, so the item can be tapped in
// the next step.
QString ScenarioDriver::scrollTo(const QString &name)
{
    // Scrolls the page that holds the item until the item's bottom edge is in view, as a visitor
    // would before pressing it.
    QList<QQuickItem *> found;
    // Unlike findObject() this does not ask for the item to be on screen, since being scrolled out
    // of view is the very case it is for.
    collect(window()->QQuickWindow::contentItem(), [&](QQuickItem *item) {
        return item->objectName() == name && effectivelyShown(item);
    }, found);
    if (found.isEmpty())
        return QStringLiteral("no item named \"%1\" is shown").arg(name);
    QQuickItem *item = found.constLast();
    QQuickItem *page = item->parentItem();
    // Finds the nearest scrolling ancestor. inherits() also accepts types derived from a
    // Flickable, such as a list view.
    while (page && !page->inherits("QQuickFlickable"))
        page = page->parentItem();
    if (!page)
        return QStringLiteral("\"%1\" lies on no scrolling page").arg(name);
    auto *content = page->property("contentItem").value<QQuickItem *>();
    if (!content)
        return QStringLiteral("the page of \"%1\" has no content").arg(name);
    // Measured in the content's own coordinates, which do not change with the present scroll
    // position.
    const qreal bottom = item->mapToItem(content, QPointF(0, item->height())).y();
    // The farthest the page can scroll, and 0 when the content is shorter than the page:
    // std::clamp needs its upper bound to be no less than its lower.
    const qreal most = std::max(0.0, page->property("contentHeight").toReal() - page->height());
    // Puts the item's bottom edge at the page's lower edge where it can. With a page 600 high and
    // content of 1500, a bottom at 1000 gives 400, one at 300 gives -300 and so 0, and one at 1500
    // gives the limit, 900.
    page->setProperty("contentY", std::clamp(bottom - page->height(), 0.0, most));
    return {};
}

// A mouse only when the profile says that it has no touch screen; without a platform, touch.
FingerStroke::Pointer ScenarioDriver::pointer() const
{
    const Platform *platform = m_platform;
    return platform && !platform->profile().touchScreen ? FingerStroke::Pointer::Mouse : FingerStroke::Pointer::Touch;
}

// Plays a stroke over time and goes on with the script when it is over. A step that calls this
// must be asynchronous, or next() would be called twice.
void ScenarioDriver::stroke(QList<QPointF> path, int restMs)
{
    auto *finger = new FingerStroke(window(), pointer(), this);
    finger->play(std::move(path), restMs, [this, finger] {
        // Deleted later, not at once, because this callback is run by the very object it disposes
        // of. The driver is its parent, so it is freed even if the stroke never ends.
        finger->deleteLater();
        QMetaObject::invokeMethod(this, &ScenarioDriver::next, Qt::QueuedConnection);
    });
}

QString ScenarioDriver::tapAt(const QJsonObject &args)
{
    // {"x", "y"} in window coordinates (logical pixels), or {"on": name}, the middle of that
    // shown item as the window shows it (a map marker's symbol): the finger rests there as
    // long as a tap's press lasts, then lifts. It lands on whatever is on top at that point.
    QPointF at;
    // "on" takes precedence over "x" and "y" when both are given.
    if (args.value(QLatin1String("on")).isString()) {
        const QString name = args.value(QLatin1String("on")).toString();
        QQuickItem *item = findObject(window(), name);
        if (!item)
            return QStringLiteral("no visible item named \"%1\"").arg(name);
        // Mapped through every transform above the item, so a scaled or moved map gives the point
        // where the symbol is now seen.
        at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    } else if (!args.value(QLatin1String("x")).isDouble() || !args.value(QLatin1String("y")).isDouble()) {
        // Unlike the other gestures, a tap does not fall back to the middle of the window: both
        // numbers must be given.
        return QStringLiteral("tapAt needs numeric \"x\" and \"y\", or \"on\"");
    } else {
        at = pointArg(args);
    }
    // An item found by name may be only partly on screen, with its middle outside, so this test
    // serves both ways of naming the point.
    if (!QRectF(0, 0, window()->width(), window()->height()).contains(at))
        return QStringLiteral("tapAt %1, %2 is outside the window").arg(at.x()).arg(at.y());
    // A path of a single point: the finger does not move, it only rests.
    stroke({at}, TAP_PRESS_MS);
    return {};
}

QString ScenarioDriver::drag(const QJsonObject &args, bool fling)
{
    // {"dx", "dy"} in window pixels, from {"x", "y"}. A drag moves at a steady hand's pace and
    // stops before the finger lifts, so what it moved stays where it was put; a fling covers
    // the same way in a few frames and lifts while still moving.
    const QString verb = fling ? QStringLiteral("fling") : QStringLiteral("drag");
    // One of the two is enough; the other then counts as 0, so {"dy": -200} moves straight up. The
    // start falls back to the middle of the window.
    if (!args.value(QLatin1String("dx")).isDouble() && !args.value(QLatin1String("dy")).isDouble())
        return QStringLiteral("%1 needs \"dx\" or \"dy\"").arg(verb);
    const QPointF from = pointArg(args);
    const QPointF by(args.value(QLatin1String("dx")).toDouble(), args.value(QLatin1String("dy")).toDouble());
    if (fling)
        stroke(FingerStroke::line(from, by, std::numeric_limits<double>::max(), FLING_FRAMES), 0);
    else
        stroke(FingerStroke::line(from, by, DRAG_PIXELS_PER_FRAME, DRAG_MIN_FRAMES), DRAG_REST_MS);
    return {};
}

// The first tap is sent before this returns, the second from a timer, so the event loop runs
// between them as it does between real taps. The caller has already marked the step as
// asynchronous.
QString ScenarioDriver::doubleTap(const QJsonObject &args)
{
    // Two taps at (x, y), 120 ms apart as a finger makes them; the next step follows the second.
    const QPointF at = pointArg(args);
    auto tap = [this, at] {
        QQuickWindow *win = window();
        const QPointingDevice *mouse = QPointingDevice::primaryPointingDevice();
        QMouseEvent press(QEvent::MouseButtonPress, at, at, win->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, mouse);
        QCoreApplication::sendEvent(win, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, win->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier, mouse);
        QCoreApplication::sendEvent(win, &release);
    };
    tap();
    // The driver is the timer's context: should it be destroyed within the 120 ms, the second tap
    // is dropped.
    QTimer::singleShot(120, this, [this, tap] {
        tap();
        QMetaObject::invokeMethod(this, &ScenarioDriver::next, Qt::QueuedConnection);
    });
    return {};
}

QString ScenarioDriver::pinch(const QJsonObject &args)
{
    // {"scale": s, "x", "y", "together"}: two fingers 100 window pixels apart about (x, y),
    // spread (or closed) to s times that distance in ten steps, then lifted. The touches go
    // through the window system's own queue, as a touchscreen's do.
    const double scale = args.value(QLatin1String("scale")).toDouble(-1);
    // Written as a negation so that NaN is refused too, along with 0, negative numbers and a
    // missing value, which reads as -1.
    if (!(scale > 0))
        return QStringLiteral("pinch needs a positive \"scale\"");
    QQuickWindow *win = window();
    QPointingDevice *touchscreen = FingerStroke::touchscreen();
    const QPointF centre = pointArg(args);
    // Half the distance between the fingers, as each stands this far from the centre.
    const double start = 50;
    // Side -1 is the left finger, 1 the right. The points are rounded to whole pixels.
    auto at = [&](double half, int side) { return (centre + QPointF(side * half, 0)).toPoint(); };
    // The first finger lands alone, then the second, as fingers mostly do; with "together"
    // both land in one touch event, as a screen that reports them at once gives them.
    if (args.value(QLatin1String("together")).toBool()) {
        QTest::touchEvent(win, touchscreen).press(1, at(start, -1), win).press(2, at(start, 1), win);
    } else {
        // Each QTest::touchEvent() statement is one touch event, sent when the temporary object
        // dies at its end. Splitting or joining these statements changes what the window receives.
        QTest::touchEvent(win, touchscreen).press(1, at(start, -1), win);
        // The first finger has to be named as stationary: an event lists all fingers that are
        // down, not only the one that changed.
        QTest::touchEvent(win, touchscreen).stationary(1).press(2, at(start, 1), win);
    }
    for (int i = 1; i <= 10; ++i) {
        // Grows evenly from the start to the wanted distance. For scale 2 the half distance goes
        // 55, 60 and so on to 100, so the fingers end 200 apart; for 0.5 it ends at 25, so 50
        // apart.
        const double half = start * (1 + (scale - 1) * i / 10.0);
        QTest::touchEvent(win, touchscreen).move(1, at(half, -1), win).move(2, at(half, 1), win);
        QCoreApplication::processEvents(); // a frame between steps, so each one commits
    }
    // Lifted one after the other, at the place of the last move, so lifting adds no movement.
    QTest::touchEvent(win, touchscreen).stationary(1).release(2, at(start * scale, 1), win);
    QTest::touchEvent(win, touchscreen).release(1, at(start * scale, -1), win);
    return {};
}

// Either closes the open photo library or sends the key, never both, so one step takes the visitor
// one level back.
QString ScenarioDriver::sendBackKey()
{
    // While the photo library is open the key is the library's: the visitor backs out of it.
    Platform *platform = m_platform;
    // The cast gives null for a platform with another kind of photo library or none, and the key
    // then goes to the window.
    if (auto *library = platform ? qobject_cast<DesktopPhotoLibrary *>(platform->photoLibrary()) : nullptr;
        library && library->isBrowsing()) {
        library->cancel();
        return {};
    }
    // The key goes to the window's focus object, as a real key would: an application-wide
    // filter sees it first.
    QQuickWindow *win = window();
    // With no focus object the window itself gets the key, so the step works before anything has
    // taken the focus.
    QObject *target = win->focusObject() ? win->focusObject() : win;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Back, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Back, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
    return {};
}

// Saves what the window shows now, with the status bar painted over it.
QString ScenarioDriver::screenshot(const QString &file)
{
    QImage image = window()->grabWindow();
    if (image.isNull())
        return QStringLiteral("the window could not be grabbed");
    // The grabbed image is in device pixels, while the window's width is in logical ones, so the
    // width is passed along with the image.
    StatusBarPainter::paint(image, m_app, window()->width());
    // A relative name counts from the working directory, not from the script's folder as
    // pictureFile() does.
    const QFileInfo info(file);
    QDir().mkpath(info.absolutePath());
    // QImage picks the format from the name's ending, so an unknown ending fails like a path that
    // cannot be written.
    return image.save(info.absoluteFilePath()) ? QString() : QStringLiteral("cannot write %1").arg(file);
}

// Checks only what the script names: keys of the file that are not mentioned are ignored unless
// "keys" is given. The first difference ends the check.
QString ScenarioDriver::expectDataJson(const QJsonValue &expected)
{
    QFile in(PersistedDataFile::path());
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("no data.json");
    const auto object = PersistedDataFile::parse(in.readAll());
    if (!object)
        return QStringLiteral("data.json is not a JSON object");
    const QJsonObject want = expected.toObject();
    // "keys": the exact set of top-level keys; every other key: that key's exact value; a
    // "<count>" object: {"sites": {"<count>": 34}} checks an array's length.
    for (auto it = want.begin(); it != want.end(); ++it) {
        if (it.key() == QLatin1String("keys")) {
            QStringList wanted;
            for (const QJsonValue &k : it->toArray())
                wanted.append(k.toString());
            // Both lists are sorted, so the order in the script does not matter, but a key too
            // many or too few does.
            wanted.sort();
            QStringList have = object->keys();
            have.sort();
            if (wanted != have)
                return QStringLiteral("data.json keys are %1, expected %2").arg(have.join(u','), wanted.join(u','));
            continue;
        }
        const QJsonValue actual = object->value(it.key());
        if (it->isObject() && it->toObject().contains(QLatin1String("<count>"))) {
            // {"sites": {"<count>": 34}} holds only for an array of exactly 34 entries; a value
            // that is no array fails whatever the count.
            const int count = it->toObject().value(QLatin1String("<count>")).toInt();
            if (!actual.isArray() || actual.toArray().size() != count)
                return QStringLiteral("data.json \"%1\" is %2, expected an array of %3").arg(it.key(), jsonText(actual)).arg(count);
            continue;
        }
        // Types count: 1 is not "1", and a key missing from the file differs even from an expected
        // null.
        if (actual != *it)
            return QStringLiteral("data.json \"%1\" is %2, expected %3").arg(it.key(), jsonText(actual), jsonText(*it));
    }
    return {};
}

// Finds the site by its id and compares just the flags named in the step.
QString ScenarioDriver::expectSiteFlags(const QJsonObject &args)
{
    // {"locationId": "71", "visited": true, "completed": false}: that site's entry in data.json
    // has these flags (those given).
    QFile in(PersistedDataFile::path());
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("no data.json");
    const auto object = PersistedDataFile::parse(in.readAll());
    if (!object)
        return QStringLiteral("data.json is not a JSON object");
    const QString id = args.value(QLatin1String("locationId")).toString();
    for (const QJsonValue &entry : object->value(QLatin1String(PersistedDataFile::Key::SITES)).toArray()) {
        const QJsonObject site = entry.toObject();
        // The id is compared as text, so the script gives it in quotes, as "71".
        if (site.value(QLatin1String(PersistedDataFile::Key::SITE_ID)).toString() != id)
            continue;
        for (const char *flag : {PersistedDataFile::Key::SITE_VISITED, PersistedDataFile::Key::SITE_COMPLETED}) {
            const QLatin1String key(flag);
            // A flag missing from the file is undefined and so differs from both true and false.
            if (args.contains(key) && site.value(key) != args.value(key))
                return QStringLiteral("site %1 in data.json has %2 %3").arg(id, key, jsonText(site.value(key)));
        }
        // The first entry with the id decides; later ones are not looked at.
        return {};
    }
    return QStringLiteral("data.json has no entry for site %1").arg(id);
}

// Reads one property of an item and compares it exactly, or against a tolerance or bounds. It may
// be run once or polled.
QString ScenarioDriver::expectProperty(const QJsonObject &args)
{
    // Any item with that name, shown or not, the last shown one first: {"object": "toolbar",
    // "property": "visible", "value": false}.
    const QString name = args.value(QLatin1String("object")).toString();
    const QString property = args.value(QLatin1String("property")).toString();
    QList<QQuickItem *> found;
    // A walk of its own, since collect() leaves out hidden items and this check must be able to
    // say that one is hidden.
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (!item)
            return;
        if (item->objectName() == name)
            found.append(item);
        for (QQuickItem *child : item->childItems())
            walk(child);
    };
    walk(window()->QQuickWindow::contentItem());
    if (found.isEmpty())
        return QStringLiteral("no item named \"%1\"").arg(name);
    // The one on screen when there is one: a screen kept for later (or leaving) may hold an
    // item of the same name.
    QQuickItem *item = found.constLast();
    // No break: among several shown items the last found wins, and if none is shown the last of
    // all stays chosen.
    for (QQuickItem *candidate : std::as_const(found))
        if (effectivelyShown(candidate) && onScreen(candidate, window()))
            item = candidate;
    const QVariant actual = item->property(property.toUtf8().constData());
    // An invalid value means that the item has no such property, so a misspelt name fails instead
    // of comparing as empty.
    if (!actual.isValid())
        return QStringLiteral("\"%1\" has no property \"%2\"").arg(name, property);
    const QJsonValue want = args.value(QLatin1String("value"));
    // "tolerance": a number within it of "value"; "above" / "below": a number beyond a bound.
    if (args.contains(QLatin1String("tolerance")) || args.contains(QLatin1String("above")) || args.contains(QLatin1String("below"))) {
        bool ok = false;
        // ok is false for a value that cannot be read as a number, which would otherwise pass on
        // as 0.
        const double have = actual.toDouble(&ok);
        if (!ok)
            return QStringLiteral("\"%1\".%2 is %3, not a number").arg(name, property, actual.toString());
        // Every comparison is negated so that NaN fails. Bounds can be combined and are strict:
        // with "above" 0 and "below" 10, 5 passes while 0 and 10 fail. The tolerance includes its
        // limit.
        if (args.contains(QLatin1String("tolerance")) && !(std::abs(have - want.toDouble()) <= args.value(QLatin1String("tolerance")).toDouble()))
            return QStringLiteral("\"%1\".%2 is %3, expected %4 ± %5").arg(name, property).arg(have).arg(want.toDouble()).arg(args.value(QLatin1String("tolerance")).toDouble());
        if (args.contains(QLatin1String("above")) && !(have > args.value(QLatin1String("above")).toDouble()))
            return QStringLiteral("\"%1\".%2 is %3, expected above %4").arg(name, property).arg(have).arg(args.value(QLatin1String("above")).toDouble());
        if (args.contains(QLatin1String("below")) && !(have < args.value(QLatin1String("below")).toDouble()))
            return QStringLiteral("\"%1\".%2 is %3, expected below %4").arg(name, property).arg(have).arg(args.value(QLatin1String("below")).toDouble());
        return {};
    }
    // Fails only when both forms differ, the JSON value and the text. The text form lets a type
    // that JSON lacks be given as it prints; it also means that false matches "false".
    if (QJsonValue::fromVariant(actual) != want && actual.toString() != want.toVariant().toString())
        return QStringLiteral("\"%1\".%2 is %3, expected %4")
            .arg(name, property, actual.toString(), jsonText(want));
    return {};
}

// Serves both "expectFile" and "expectNoFile"; present tells which. Without "dir" it looks in the
// private directory.
QString ScenarioDriver::expectFile(const QJsonObject &args, bool present)
{
    const QString dirName = args.value(QLatin1String("dir")).toString(QStringLiteral("private"));
    QString dir;
    if (dirName == QLatin1String("private"))
        dir = DataStorage::filePrivate();
    else if (dirName == QLatin1String("public"))
        dir = DataStorage::filePublic();
    else if (dirName == QLatin1String("cache"))
        dir = DataStorage::fileCache();
    else
        return QStringLiteral("\"dir\" is private, public or cache");
    // Must come before QDir is used: an empty path there means the working directory, and the
    // check would answer for the wrong place.
    if (dir.isEmpty())
        return QStringLiteral("the storage is not set up yet");
    const QString name = args.value(QLatin1String("name")).toString();
    QDir d(dir);
    // System: a pipe or a link to a device is a file here too.
    const QStringList matches = d.entryList({name}, QDir::Files | QDir::Hidden | QDir::System);
    if (present && matches.isEmpty())
        return QStringLiteral("no file %1 in the %2 directory").arg(name, dirName);
    if (!present && !matches.isEmpty())
        return QStringLiteral("%1 is in the %2 directory").arg(matches.first(), dirName);
    return {};
}

// A relative name counts from the folder of the script, so a script and its pictures can be moved
// together and run from anywhere.
QString ScenarioDriver::pictureFile(const QString &name) const
{
    return QFileInfo(name).isAbsolute() ? name : QFileInfo(m_file).absoluteDir().filePath(name);
}

QString ScenarioDriver::importPicture(const QString &name)
{
    Platform *platform = m_platform;
    auto *library = platform ? qobject_cast<DesktopPhotoLibrary *>(platform->photoLibrary()) : nullptr;
    if (!library)
        return QStringLiteral("this profile has no photo library");
    const QString path = pictureFile(name);
    // A directory or a missing file is refused here, before a pick is set.
    if (!QFileInfo(path).isFile())
        return QStringLiteral("no picture file %1").arg(path);
    // The visitor picks the file in the library: the same way in as a pick in the dialog.
    library->pickNext(path);
    // Sent only after the pick is in place, so that whatever this notification starts finds it.
    ApplicationFacade::getInstance()->sendNotification(ApplicationNotification::INITIALIZE_CAMERA_ROLL);
    return {};
}

QString ScenarioDriver::capturePicture(const QString &name)
{
    Platform *platform = m_platform;
    auto *camera = platform ? qobject_cast<DesktopCameraCapture *>(platform->cameraCapture()) : nullptr;
    if (!camera || !camera->isSupported())
        return QStringLiteral("this profile has no camera capture service");
    QFile file(pictureFile(name));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1").arg(file.fileName());
    // The file's bytes are passed on as they are, not decoded here, and before the notification
    // that starts the capture.
    camera->captureNext(file.readAll());
    // As a press on the toolbar's camera button: the busy indicator, then "takePicture".
    ApplicationFacade::getInstance()->sendNotification(ApplicationNotification::TOOL_CLICKED,
                                                       QVariant::fromValue(ToolClickBody{QStringLiteral("cameraLabel")}));
    return {};
}

// One place for the name, so that freeStorage() removes just what fillStorage() wrote. It lies
// beside the private directory: "/data/files" gives "/data/storage-filler". Empty while the
// storage is not set up.
QString ScenarioDriver::fillerFile() const
{
    const QString dir = DataStorage::filePrivate();
    return dir.isEmpty() ? QString() : QFileInfo(dir).absolutePath() + QStringLiteral("/storage-filler");
}

// Writes until the file system takes no more, so that later steps meet a full disk. freeStorage()
// undoes it.
QString ScenarioDriver::fillStorage()
{
    const QString file = fillerFile();
    if (file.isEmpty())
        return QStringLiteral("the storage is not set up yet");
    // Only a small file system of the session's own: filling the machine's disk would harm
    // everything else on it.
    constexpr qint64 kLargest = 64 * 1024 * 1024;
    // Asks about the directory, as the filler itself need not exist yet. Exactly 64 MB free is
    // still accepted.
    const QStorageInfo storage(QFileInfo(file).absolutePath());
    if (!storage.isValid() || storage.bytesAvailable() > kLargest)
        return QStringLiteral("the data directory's file system has %1 MB free; fill only a small one (run_scenario.sh --small-storage)")
            .arg(storage.bytesAvailable() / (1024 * 1024));
    // Unbuffered, so that write() tells what the file system really took and not what fitted in a
    // buffer. Append keeps an earlier filler and adds to it.
    QFile filler(file);
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return QStringLiteral("cannot write %1").arg(file);
    const QByteArray block(4096, '\0');
    // Ends at the first block not taken whole. With 10000 bytes to be had, two blocks take 8192
    // and the loops end only when the remaining 1808 are used up too.
    while (filler.write(block) == block.size()) {
    }
    // The last part block, byte by byte.
    while (filler.write(block.constData(), 1) == 1) {
    }
    return {};
}

// Without a filler this is a problem, so a script that frees what it never filled is noticed.
QString ScenarioDriver::freeStorage()
{
    const QString file = fillerFile();
    if (file.isEmpty() || !QFile::exists(file))
        return QStringLiteral("the storage was not filled");
    return QFile::remove(file) ? QString() : QStringLiteral("cannot remove %1").arg(file);
}

QString ScenarioDriver::cameraFrame(const QString &name)
{
    Platform *platform = m_platform;
    if (!platform)
        return QStringLiteral("no platform");
    const QImage picture(pictureFile(name));
    // Checked before the source is set up, so an unreadable picture leaves the platform's camera
    // as it was.
    if (picture.isNull())
        return QStringLiteral("cannot read the picture %1").arg(pictureFile(name));
    // Created by the first such step and kept; later steps only change its picture. The driver
    // owns it as its parent, while the platform is merely given it.
    if (!m_camera) {
        m_camera = new ScriptedCameraFrameSource(this);
        platform->setCameraFrames(m_camera);
    }
    m_camera->setPicture(picture);
    return {};
}

// Types into whatever has the focus, so an earlier step must have given it, for instance by a tap
// on the field.
QString ScenarioDriver::typeText(const QString &text)
{
    QQuickWindow *win = window();
    if (!win || !win->activeFocusItem())
        return QStringLiteral("nothing has the keyboard focus to type \"%1\" into").arg(text);
    for (const QChar c : text) {
        // Key code 0 with the character as text: an input field takes the text, while code that
        // looks for a certain key, such as Return, does not see one. Each character gets its press
        // and release before the next.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(win, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(win, &release);
    }
    return {};
}
