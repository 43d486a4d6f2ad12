/*
 * Serves the gallery grid from the picture list held by the images proxy and turns a tap into a
 * request for the full-screen viewer. The first activation fetches the list and the texts; later
 * ones only clear the choice that select() left behind. Going back is handed to the application
 * state manager.
 */
#include "PictureViewMediator.h"

#include "app/ApplicationConst.h"
#include "app/ApplicationNotification.h"
#include "app/Vildra.h"
#include "app/component/Toolbar.h"
#include "app/model/PictureViewerBody.h"
#include "app/model/proxy/ImagesInfoVo.h"
#include "app/model/proxy/ImagesListModel.h"
#include "app/util/ApplicationStateManager.h"
#include "lib/hub/Facade.h"
#include "lib/view/MediatedView.h"

PictureViewMediator::PictureViewMediator(QQuickItem *view) : ScreenMediator(NAME, view) {}

void PictureViewMediator::onRegister()
{
    if (MediatedView *v = view())
        v->setTitle(TITLE);
    attachToView();
}

qreal PictureViewMediator::cellPadding() const
{
    const Vildra *app = application();
    return CELL_PADDING * (app ? app->unit() : 1.0);
}

void PictureViewMediator::activated()
{
    Toolbar::showToolBar(TOOLBAR_BUTTON);
    ScreenMediator::activated();
    // While no list has been found, each activation tries again. The labels come in the same pass
    // because their properties are announced by imageListChanged too.
    if (!m_imageList) {
        const auto *images = facade() ? facade()->retrieveProxy<ImagesInfoVo>(ImagesInfoVo::NAME) : nullptr;
        m_imageList = images ? images->imagesModel() : nullptr;
        m_backLabel = label(QStringLiteral("backLabel"));
        m_waitingLabel = label(QStringLiteral("waitingToSend"));
        m_pictureSpoken = label(QStringLiteral("pictureNumberSpoken"));
        emit imageListChanged();
    } else {
        // Back from the viewer: no thumbnail stays chosen.
        setSelectedIndex(-1);
    }
}

void PictureViewMediator::setSelectedIndex(int index)
{
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    emit selectedIndexChanged();
}

void PictureViewMediator::select(int index)
{
    if (!m_imageList || index < 0 || index >= m_imageList->rowCount())
        return;
    // Chosen before the viewer is asked for; activated() resets it to -1 on return, so a second
    // tap on the same picture counts as a change again.
    setSelectedIndex(index);
    sendNotification(ApplicationNotification::CHANGE_VIEW,
                     QVariant::fromValue(PictureViewerBody{m_imageList.data(), {}, {}, index, false}),
                     ApplicationConst::VIEW_FULLSCREEN);
}

void PictureViewMediator::back()
{
    // A press while the screen slides out must not go back a second time.
    const Vildra *app = application();
    if (app && app->navigator() && app->navigator()->isMoving())
        return;
    ApplicationStateManager::getInstance()->performBackOperation();
}

QString PictureViewMediator::spokenName(int index, bool waiting) const
{
    // Positions count from 0 and spoken numbers from 1, so index 0 is read as picture 1.
    const QString name = m_pictureSpoken.arg(index + 1);
    return waiting && !m_waitingLabel.isEmpty() ? name + QStringLiteral(", ") + m_waitingLabel : name;
}
