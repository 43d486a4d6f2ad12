/*
 * Gathers what the information screen shows once, in onRegister, and keeps it in members that the
 * QML properties read. The spacing getters and the two read-aloud getters are worked out afresh at
 * each call, so nothing here caches them. Activation hides the toolbar, and the back button hands
 * over to the application's state manager.
 */
#include "InfoViewMediator.h"

#include "app/model/DistanceText.h"
#include "app/model/ReadAloudSetting.h"
#include "platform/Platform.h"

#include "app/ApplicationConst.h"
#include "app/Vildra.h"
#include "app/component/Toolbar.h"
#include "app/model/proxy/LanguagesVo.h"
#include "app/skins/SkinStyle.h"
#include "app/util/ApplicationStateManager.h"
#include "lib/hub/Facade.h"
#include "lib/view/MediatedView.h"
#include "lib/view/StyleSheet.h"

InfoViewMediator::InfoViewMediator(QQuickItem *view) : ScreenMediator(NAME, view) {}

void InfoViewMediator::onRegister()
{
    const auto *language = facade()->retrieveProxy<LanguagesVo>(LanguagesVo::NAME);
    const QVariantList info = language ? language->getLabel(QStringLiteral("infoText")).toList() : QVariantList();
    // Entry 0 is the page title, set further down, so the texts start at 1. A missing entry gives
    // an empty string, which keeps the list at LABEL_COUNT items even without a language table.
    for (int i = 1; i <= LABEL_COUNT; ++i)
        m_texts.append(info.value(i).toString());
    m_backLabel = language ? language->label(QStringLiteral("backLabel")) : QString();
    for (const QString &property : ICON_PROPERTIES)
        m_icons.append(StyleSheet::instance()->image(STYLE_NAME, property));
    const QVariantList captions = language ? language->getLabel(QStringLiteral("infoIconCaptions")).toList() : QVariantList();
    for (int i = 0; i < ICON_PROPERTIES.size(); ++i)
        m_iconCaptions.append(captions.value(i).toString());

    m_readAloudLabel = label(QStringLiteral("readAloudOnArrivalLabel"));
    m_locale = DistanceText::localeNamed(label(QStringLiteral("numberLocale")));
    // m_locale is set before this point because speechAvailable() tests it, and the signal is
    // connected before prepare() so that voices reported during that call are not missed.
    if (const Platform *platform = device(); platform && platform->speech()) {
        connect(platform->speech(), &SpeechEngine::voicesChanged, this, &InfoViewMediator::speechAvailableChanged);
        platform->speech()->prepare();
    }

    if (MediatedView *v = view())
        v->setTitle(info.value(0).toString());
    // Comes last because the CONSTANT properties have no change signal: a value filled in after
    // QML has read it would not show.
    attachToView();
}

bool InfoViewMediator::speechAvailable() const
{
    const Platform *platform = device();
    return platform && platform->speech() && platform->speech()->hasVoiceFor(m_locale);
}

bool InfoViewMediator::readAloudOnArrival() const
{
    return ReadAloudSetting::enabled(facade());
}

void InfoViewMediator::setReadAloudOnArrival(bool on)
{
    if (on == readAloudOnArrival())
        return;
    ReadAloudSetting::setEnabled(facade(), on);
    emit readAloudOnArrivalChanged();
}

void InfoViewMediator::activated()
{
    if (m_activated)
        return;
    m_activated = true;
    Toolbar::hideToolBar();
    ScreenMediator::activated();
}

void InfoViewMediator::back()
{
    // The screen is on its way out after the first press; a second one must not go back twice.
    if (m_backPressed)
        return;
    m_backPressed = true;
    ApplicationStateManager::getInstance()->performBackOperation();
}

qreal InfoViewMediator::styleSize(const QString &property) const
{
    const Vildra *app = application();
    // A style number of 8 with a unit of 1.5 gives 12; without an application it stays 8.
    return SkinStyle::number(STYLE_NAME, property) * (app ? app->unit() : 1.0);
}

qreal InfoViewMediator::groupPadding() const
{
    return styleSize(QStringLiteral("groupPadding"));
}

qreal InfoViewMediator::gap() const
{
    return styleSize(QStringLiteral("gap"));
}

qreal InfoViewMediator::itemPadding() const
{
    return styleSize(QStringLiteral("itemPadding"));
}
