/*
 * Finds a reward by scanning the owned list in order.
 */
#include "RewardsVo.h"

#include "lib/interfaces/IIterator.h"

RewardVo *RewardsVo::getRewardData(const QString &id) const
{
    return m_rewards.first([&id](const RewardVo &reward) { return reward.id() == id; });
}
