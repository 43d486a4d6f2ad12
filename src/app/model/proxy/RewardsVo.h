#pragma once

#include "OwnedRecordList.h"
#include "app/model/vo/RewardVo.h"
#include "lib/hub/Proxy.h"

#include <QList>
#include <QVariant>

#include <memory>

class IIterator;

// One reward per tour, in tour order. The proxy owns the records; iterators share its list.
class RewardsVo : public Proxy
{
    Q_OBJECT
public:
    static inline const QString NAME = QStringLiteral("RewardsVo");

    // Takes ownership of the rewards.
    explicit RewardsVo(const QList<RewardVo *> &rewards = {}, const QString &name = NAME) : Proxy(name), m_rewards(rewards) {}

    QList<RewardVo *> rewardList() const { return m_rewards.records(); }
    std::unique_ptr<IIterator> getRewardIterator() const { return m_rewards.iterator(); }
    // The first reward with this id, or none.
    RewardVo *getRewardData(const QString &id) const;

    // Kept with the list; nothing sets or reads it yet.
    const QString &rewardImagePath() const { return m_rewardImagePath; }
    void setRewardImagePath(const QString &path) { m_rewardImagePath = path; }

    // The list of records itself, as a QVariantList of RewardVo pointers.
    QVariant getData() const override { return m_rewards.data(); }

private:
    OwnedRecordList<RewardVo> m_rewards;
    QString m_rewardImagePath;
};
