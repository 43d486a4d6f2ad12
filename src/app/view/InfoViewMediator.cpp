#include "InfoViewMediator.h"

#include "app/ApplicationConst.h"
#include "app/Vildra.h"
#include "app/component/Toolbar.h"
#include "app/model/proxy/LanguagesVo.h"
#include "app/skins/SkinStyle.h"
#include "app/util/ApplicationStateManager.h"
#include "lib/hub/Facade.h"
#include "lib/util/IndicatorManager.h"
#include "lib/view/MediatedView.h"
#include "lib/view/StyleSheet.h"

InfoViewMediator::InfoViewMediator(QQuickItem *view) : Mediator(NAME, view) {}

MediatedView *InfoViewMediator::view() const
{
    return qobject_cast<MediatedView *>(getViewComponent());
}

void InfoViewMediator::onRegister()
{
    const auto *language = facade()->retrieveProxy<LanguagesVo>(ApplicationConst::LANGUAGE_MODEL);
    const QVariantList info = language ? language->getLabel(QStringLiteral("infoText")).toList() : QVariantList();
    for (int i = 1; i <= LABEL_COUNT; ++i)
        m_texts.append(info.value(i).toString());
    m_backLabel = language ? language->label(QStringLiteral("backLabel")) : QString();
    for (const QString &property : ICON_PROPERTIES)
        m_icons.append(StyleSheet::instance()->image(STYLE_NAME, property));

    MediatedView *v = view();
    if (!v)
        return;
    v->setTitle(info.value(0).toString());
    connect(v, &MediatedView::action, this, &InfoViewMediator::onViewAction);
    // A view dropped without leaving the screen first must not leave its mediator behind.
    connect(v, &QObject::destroyed, this, [this] { leave(); });
    v->setProperty("mediator", QVariant::fromValue(this));
}

void InfoViewMediator::onViewAction(const MediatedEvent &event)
{
    if (!event.property().toBool()) {
        leave();
        return;
    }
    if (m_activated)
        return;
    m_activated = true;
    Toolbar::hideToolBar();
    IndicatorManager::removeBusyIndicator();
}

void InfoViewMediator::leave()
{
    MediatedView *v = view();
    if (v && v->destructionPolicy() == NavigatorView::Never)
        return;
    if (v)
        disconnect(v, nullptr, this, nullptr);
    if (facade() && facade()->retrieveMediator(NAME) == this)
        facade()->removeMediator(NAME);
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
    const Vildra *app = Vildra::instance();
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
