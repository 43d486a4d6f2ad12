/*
 * A plain record of a reward's texts, pictures and progress. The setters only store, so the
 * completed flag does not follow the two counts: whoever changes a count must set the flag as
 * well, and keep completedSites within totalSites.
 */
#pragma once

#include "Text.h"

#include <QMetaType>

// The reward of one tour; `id` equals the tour's rewardId.
class RewardVo
{
public:
    const Text &id() const { return m_id; }
    void setId(const Text &id) { m_id = id; }
    const Text &image() const { return m_image; }
    void setImage(const Text &image) { m_image = image; }
    const Text &checkIcon() const { return m_checkIcon; }
    void setCheckIcon(const Text &checkIcon) { m_checkIcon = checkIcon; }
    bool completed() const { return m_completed; }
    void setCompleted(bool completed) { m_completed = completed; }
    double totalSites() const { return m_totalSites; }
    void setTotalSites(double totalSites) { m_totalSites = totalSites; }
    double completedSites() const { return m_completedSites; }
    void setCompletedSites(double completedSites) { m_completedSites = completedSites; }
    const Text &title() const { return m_title; }
    void setTitle(const Text &title) { m_title = title; }
    const Text &statusMessage() const { return m_statusMessage; }
    void setStatusMessage(const Text &statusMessage) { m_statusMessage = statusMessage; }
    const Text &facebookMessage() const { return m_facebookMessage; }
    void setFacebookMessage(const Text &facebookMessage) { m_facebookMessage = facebookMessage; }
    const Text &completeMessage() const { return m_completeMessage; }
    void setCompleteMessage(const Text &completeMessage) { m_completeMessage = completeMessage; }

private:
    // The texts start present but null; one becomes absent only when a setter is given an absent
    // text.
    Text m_id = QString();
    Text m_image = QString();
    Text m_checkIcon = QString();
    bool m_completed = false;
    // As doubles the counts divide without truncation: 3 of 4 gives 0.75. While both are still 0
    // the ratio is not-a-number, so check totalSites first.
    double m_totalSites = 0;
    double m_completedSites = 0;
    Text m_title = QString();
    Text m_statusMessage = QString();
    Text m_facebookMessage = QString();
    Text m_completeMessage = QString();
};

// Lets a QVariant carry the pointer, as the list in RewardsVo does; the variant does not own the
// record.
Q_DECLARE_METATYPE(RewardVo *)
