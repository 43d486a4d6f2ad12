/*
 * Reads the picture list and the index from the view's body once, at registration, and offers the
 * screen one picture address, a title and the back label. All of it is filled in before
 * attachToView(), because the properties are declared constant.
 */
#include "FullScreenStandInMediator.h"

#include "app/component/Toolbar.h"
#include "app/util/ApplicationStateManager.h"
#include "lib/view/MediatedView.h"

#include <algorithm>

FullScreenStandInMediator::FullScreenStandInMediator(QQuickItem *view) : ScreenMediator(NAME, view) {}

void FullScreenStandInMediator::onRegister()
{
    m_backLabel = label(QStringLiteral("backLabel"));
    if (MediatedView *v = view()) {
        const QVariantMap body = v->viewData().toMap();
        const QVariantList pictures = body.value(QStringLiteral("imageList")).toList();
        // Index 7 in a list of 3 becomes 2; an empty list gives 0.
        m_index = std::clamp(body.value(QStringLiteral("index")).toInt(), 0, std::max(0, int(pictures.size()) - 1));
        const QString path = pictures.value(m_index).toMap().value(QStringLiteral("url")).toString();
        // A bare path such as images/a.png becomes qrc:/images/a.png.
        if (!path.isEmpty())
            m_picture = QUrl(path.contains(QLatin1String(":/")) ? path : QStringLiteral("qrc:/") + path);
        m_commentsAndUpload = !body.value(QStringLiteral("disableCommentsUpload")).toBool();
        v->setTitle(QStringLiteral("%1 / %2").arg(m_index + 1).arg(pictures.size()));
    }
    attachToView();
}

void FullScreenStandInMediator::activated()
{
    Toolbar::hideToolBar();
    ScreenMediator::activated();
}

void FullScreenStandInMediator::back()
{
    if (m_backPressed)
        return;
    m_backPressed = true;
    ApplicationStateManager::getInstance()->performBackOperation();
}
