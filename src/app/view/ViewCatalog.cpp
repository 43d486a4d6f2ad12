/*
 * Looks screens up by view id and translates between a view class and the address of its QML file.
 * Both directions consult the same table of overrides first, so a replaced address still leads
 * back to its class.
 */
#include "ViewCatalog.h"

#include "app/Vildra.h"
#include "lib/view/ViewNavigator.h"

#include <QFileInfo>

QHash<QString, QUrl> &ViewCatalog::overrides()
{
    static QHash<QString, QUrl> table;
    return table;
}

const ViewCatalog::Screen *ViewCatalog::byViewId(QStringView viewId)
{
    for (const Screen &screen : SCREENS)
        if (viewId == QLatin1String(screen.viewId))
            return &screen;
    return nullptr;
}

QUrl ViewCatalog::url(const QString &viewClass)
{
    const auto it = overrides().constFind(viewClass);
    return it != overrides().cend() ? *it : Vildra::viewUrl(viewClass);
}

QString ViewCatalog::classAt(const ViewNavigator *navigator, int index)
{
    if (!navigator || navigator->depth() == 0)
        return {};
    // A negative index means the top view: at depth 3 it reads index 2.
    const QUrl at = navigator->urlAt(index < 0 ? navigator->depth() - 1 : index);
    for (auto it = overrides().cbegin(); it != overrides().cend(); ++it)
        if (it.value() == at)
            return it.key();
    // Without an override the file name gives the class: "MapView.qml" becomes "MapView".
    return QFileInfo(at.path()).completeBaseName();
}

void ViewCatalog::setUrl(const QString &viewClass, const QUrl &url)
{
    overrides().insert(viewClass, url);
}

void ViewCatalog::resetUrls()
{
    overrides().clear();
}
