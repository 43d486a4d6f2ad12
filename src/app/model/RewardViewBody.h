#pragma once

#include <QMetaType>
#include <QString>

// The reward screen's request: which tour's reward to show.
struct RewardViewBody {
    QString rewardId;
};

Q_DECLARE_METATYPE(RewardViewBody)
