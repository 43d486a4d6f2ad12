#include "CameraViewMediator.h"

#include "app/component/Toolbar.h"
#include "app/util/ApplicationStateManager.h"
#include "lib/view/MediatedView.h"

CameraViewMediator::CameraViewMediator(QQuickItem *view) : ScreenMediator(NAME, view) {}

void CameraViewMediator::onRegister()
{
    m_message = MESSAGE;
    m_backLabel = label(QStringLiteral("backLabel"));
    if (MediatedView *v = view())
        v->setTitle(label(QStringLiteral("cameraLabel")));
    attachToView();
}

void CameraViewMediator::activated()
{
    Toolbar::showToolBar(QStringLiteral("cameraLabel"));
    ScreenMediator::activated();
}

void CameraViewMediator::back()
{
    if (m_backPressed)
        return;
    m_backPressed = true;
    ApplicationStateManager::getInstance()->performBackOperation();
}
