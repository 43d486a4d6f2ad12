#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

// What the map screen is asked to show: the whole park (all empty) or one tour, with the tour's
// site ids and its reward.
struct MapViewBody {
    QString tourId;
    QStringList sites;
    QString rewardId;
};

Q_DECLARE_METATYPE(MapViewBody)
