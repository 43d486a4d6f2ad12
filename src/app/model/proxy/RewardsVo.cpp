/*
 * Keeps the rewards in two containers filled together by the constructor: m_owned frees them,
 * m_rewards shows them as variants to lookups and iterators.
 */
#include "RewardsVo.h"

#include "lib/interfaces/IIterator.h"
#include "lib/util/Iterator.h"

RewardsVo::RewardsVo(const QList<RewardVo *> &rewards, const QString &name) : Proxy(name)
{
    for (RewardVo *reward : rewards) {
        if (!reward)
            continue;
        m_owned.emplace_back(reward);
        m_rewards->append(QVariant::fromValue(reward));
    }
}

RewardsVo::~RewardsVo() = default;

QList<RewardVo *> RewardsVo::rewardList() const
{
    QList<RewardVo *> rewards;
    rewards.reserve(m_rewards->size());
    for (const QVariant &item : std::as_const(*m_rewards)) {
        // Iterators share this list, so an entry that holds no reward pointer is skipped, not
        // returned as null.
        if (auto *reward = item.value<RewardVo *>())
            rewards.append(reward);
    }
    return rewards;
}

std::unique_ptr<IIterator> RewardsVo::getRewardIterator() const
{
    return std::make_unique<Iterator>(m_rewards);
}

RewardVo *RewardsVo::getRewardData(const QString &id) const
{
    for (RewardVo *reward : rewardList()) {
        // An absent id equals no text, not even an empty one.
        if (reward->id() == id)
            return reward;
    }
    return nullptr;
}
