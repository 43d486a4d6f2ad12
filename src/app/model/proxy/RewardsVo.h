#pragma once

#include "app/model/vo/RewardVo.h"
#include "lib/hub/Proxy.h"

#include <QList>
#include <QVariant>

#include <memory>
#include <vector>

class IIterator;

// One reward per tour, in tour order. The proxy owns the records; iterators share its list.
class RewardsVo : public Proxy
{
    Q_OBJECT
public:
    static inline const QString NAME = QStringLiteral("RewardsVo");

    // Takes ownership of the rewards.
    explicit RewardsVo(const QList<RewardVo *> &rewards = {}, const QString &name = NAME);
    ~RewardsVo() override;

    QList<RewardVo *> rewardList() const;
    std::unique_ptr<IIterator> getRewardIterator() const;
    // The first reward with this id, or none.
    RewardVo *getRewardData(const QString &id) const;

    // Kept with the list; nothing sets or reads it yet.
    const QString &rewardImagePath() const { return m_rewardImagePath; }
    void setRewardImagePath(const QString &path) { m_rewardImagePath = path; }

    // The list of records itself, as a QVariantList of RewardVo pointers.
    QVariant getData() const override { return QVariant(*m_rewards); }

private:
    std::vector<std::unique_ptr<RewardVo>> m_owned;
    std::shared_ptr<QList<QVariant>> m_rewards = std::make_shared<QList<QVariant>>();
    QString m_rewardImagePath;
};
