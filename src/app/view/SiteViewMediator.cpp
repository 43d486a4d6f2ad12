#include "SiteViewMediator.h"

#include "app/component/Toolbar.h"
#include "app/model/vo/SiteVo.h"
#include "app/util/ApplicationStateManager.h"
#include "lib/view/MediatedView.h"

SiteViewMediator::SiteViewMediator(QQuickItem *view) : ScreenMediator(NAME, view) {}

void SiteViewMediator::onRegister()
{
    m_backLabel = label(QStringLiteral("backLabel"));
    if (MediatedView *v = view()) {
        const auto *site = v->viewData().toMap().value(QStringLiteral("site")).value<SiteVo *>();
        m_siteName = site ? site->heading().value_or(QString()) : QString();
        v->setTitle(m_siteName);
    }
    attachToView();
}

void SiteViewMediator::activated()
{
    Toolbar::showToolBar();
    ScreenMediator::activated();
}

void SiteViewMediator::back()
{
    if (m_backPressed)
        return;
    m_backPressed = true;
    ApplicationStateManager::getInstance()->performBackOperation();
}
