#pragma once

#include "app/model/vo/SiteVo.h"

#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QStringList>

// A site page's request: the site, the tour it was reached from (empty on the plain map),
// whether it counts as visited, and whether the visitor came by the arrival prompt.
struct SiteViewBody {
    QPointer<SiteVo> site;
    QString tourId;
    QString rewardId;
    QStringList sites;
    bool visited = false;
    bool arrived = false;
};

Q_DECLARE_METATYPE(SiteViewBody)
