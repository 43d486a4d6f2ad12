/*
 * Ties the window, the hub and the device's profile together for the whole run. AppContext makes
 * the object, the QML engine receives the same one through create(), and start() sends the
 * start-up command before it makes the picture sender and starts the location service. Setting the
 * navigator leads to the first-frame signal, and changes of Qt's application state drive saving
 * and sending. The layout getters read the platform's profile and fall back to fixed values when
 * there is no platform.
 */
#include "Vildra.h"

#include "ApplicationConst.h"
#include "ApplicationFacade.h"
#include "ApplicationNotification.h"
#include "Fonts.h"
#include "app/model/proxy/LanguagesVo.h"
#include "app/skins/CachedSvgImageProvider.h"
#include "app/util/WaitingPictureSender.h"
#include "lib/util/GeoLocationFinder.h"
#include "lib/util/ScaledRetryTimer.h"
#include "lib/view/FirstFrame.h"
#include "app/view/ViewCatalog.h"
#include "lib/util/DataStorage.h"
#include "platform/Platform.h"
#include "platform/ScreenFit.h"

#include <QDir>
#include <QGuiApplication>
#include <QJSEngine>
#include <QScreen>

namespace {
Vildra *s_instance = nullptr;
}

Vildra::Vildra(Platform *platform, QObject *parent) : QObject(parent), m_platform(platform)
{
    s_instance = this;
    // Without a GUI application the cast gives null, and the state stays active, as the member is
    // initialised.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        m_state = app->applicationState();
        connect(app, &QGuiApplication::applicationStateChanged, this, &Vildra::handleApplicationState);
    }
}

Vildra::~Vildra()
{
    // Cleared only if it still points here, so ending an older object does not unset a newer one.
    if (s_instance == this)
        s_instance = nullptr;
}

Vildra *Vildra::instance()
{
    return s_instance;
}

// Called by the QML engine to obtain the singleton, so the C++ object must already exist by then.
Vildra *Vildra::create(QQmlEngine *engine, QJSEngine *)
{
    CachedSvgImageProvider::install(engine);
    // AppContext deletes this object. Without the mark the engine would take ownership of it and
    // delete it as well.
    QJSEngine::setObjectOwnership(s_instance, QJSEngine::CppOwnership);
    return s_instance;
}

QUrl Vildra::svgPicture(const QUrl &source) const
{
    return CachedSvgImageProvider::urlFor(source);
}

QUrl Vildra::viewUrl(const QString &fileBaseName)
{
    return QUrl(QStringLiteral("qrc:/Vildra/app/view/%1.qml").arg(fileBaseName));
}

void Vildra::start()
{
    // The hub is the context's, made with it: the start-up command runs now.
    ApplicationFacade::getInstance()->sendNotification(ApplicationNotification::INITIALIZE_APP,
                                                       QVariant::fromValue<QObject *>(this),
                                                       ApplicationConst::LANG_SELECTION_VIEW);
    // Made once: a repeated start() keeps the sender and only brings its active state up to date.
    if (!m_sender)
        m_sender = new WaitingPictureSender(ApplicationConst::UPLOAD_URL(), new ScaledRetryTimer, m_platform, this);
    // State changes that came before the sender existed were kept only in m_state, so they are
    // handed over here.
    m_sender->setActive(m_state == Qt::ApplicationActive);
    // Early, so that the sensor is already gathering positions when the map opens.
    GeoLocationFinder::getInstance()->start();
}

void Vildra::setNavigator(ViewNavigator *navigator)
{
    if (m_navigator == navigator)
        return;
    // Held in a QPointer, which turns null by itself when the window destroys the navigator.
    m_navigator = navigator;
    emit navigatorChanged();
    if (navigator && !m_firstFrameShown)
        FirstFrame::after(navigator, [this] {
            // What waits for the first frame has texts (the action bar's title, the toast): the
            // embedded face comes first, or they would keep a fallback face.
            Fonts::install();
            // Set before the signal, so that bindings reading the property in response already see
            // true.
            m_firstFrameShown = true;
            emit firstFrameShownChanged();
        });
}

QString Vildra::deviceName() const
{
    return m_platform ? m_platform->profile().name : QString();
}

int Vildra::applicationDpi() const
{
    // 160 is the density sizes are written for, so the fallback makes dpiScale() exactly 1.
    return m_platform ? m_platform->profile().applicationDpi : 160;
}

double Vildra::densityFactor() const
{
    // unit() divides by this factor, so a zero or negative one is replaced by 1. With 320 DPI and
    // a factor of 2, dpiScale() is 2 and unit() is 1, making the side margin 14 logical pixels.
    return m_platform && m_platform->profile().densityFactor > 0 ? m_platform->profile().densityFactor : 1.0;
}

int Vildra::windowWidth() const
{
    return m_platform ? m_platform->profile().windowSize.width() : 480;
}

int Vildra::windowHeight() const
{
    return m_platform ? m_platform->profile().windowSize.height() : 800;
}

bool Vildra::fullScreen() const
{
    // A headless run keeps the profile's window, so that its screenshots are the phone's.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return false;
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no screen the answer is false, and the window keeps the profile's size.
    return screen && ScreenFit::fillsScreen(screen->size());
}

int Vildra::safeTop() const
{
    // A full-screen window covers the system's bars (a Linux phone hides them): no edge is drawn over.
    if (fullScreen())
        return 0;
    // A negative inset counts as none, so the result can be used directly as a distance.
    return m_platform ? qMax(0, m_platform->profile().safeArea.top()) : 0;
}

int Vildra::safeBottom() const
{
    if (fullScreen())
        return 0;
    return m_platform ? qMax(0, m_platform->profile().safeArea.bottom()) : 0;
}

int Vildra::minimumTouchTarget() const
{
    return m_platform ? m_platform->profile().minimumTouchTarget : 44;
}

void Vildra::beginFirstStart()
{
    // The backup exclusion is asked for before the language screen appears, and so before the
    // visitor can choose anything there.
    if (m_platform && m_platform->profile().isIphone())
        m_platform->excludeFromBackup(QDir::toNativeSeparators(DataStorage::filePrivate()));
    // Without a navigator nothing is pushed, so the window has to set it before the first start is
    // handled.
    if (m_navigator)
        m_navigator->pushView(ViewCatalog::url(ViewCatalog::LANGUAGE_VIEW));
}

void Vildra::handleApplicationState(Qt::ApplicationState state)
{
    // Worked out before m_state is overwritten. Going from active to inactive to hidden therefore
    // saves once, at the first step.
    const bool leavesForeground = m_state == Qt::ApplicationActive && state != Qt::ApplicationActive;
    m_state = state;
    if (m_sender)
        m_sender->setActive(state == Qt::ApplicationActive);
    if (leavesForeground) {
        // The save is sent before leftForeground(), so what listens to that signal runs after the
        // save command was called.
        ApplicationFacade::getInstance()->sendNotification(ApplicationNotification::SAVE_PERSISTED_DATA);
        emit leftForeground();
    }
}

QString Vildra::label(const QString &key) const
{
    // Looked up at each call, so the answer follows the proxy registered at that moment; none
    // gives an empty text.
    const auto *languages = ApplicationFacade::getInstance()->retrieveProxy<LanguagesVo>(LanguagesVo::NAME);
    return languages ? languages->label(key) : QString();
}
