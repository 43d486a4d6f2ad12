/*
 * Holds one tour as plain values: texts that may be absent, lists of style names and site ids,
 * difficulties and map data. Getters of texts, lists and map data hand out references into the
 * object, and setters overwrite one field without checks or signals. No field is derived from
 * another here, so whoever changes the sites must also decide about the completed flag.
 */
#pragma once

#include "DifficultyVo.h"
#include "MapInfoVo.h"
#include "Text.h"

#include <QList>
#include <QMetaType>
#include <QStringList>

// A marked tour. `completed` is computed from its sites only when the stored state is loaded.
class TourVo
{
public:
    bool completed() const { return m_completed; }
    void setCompleted(bool completed) { m_completed = completed; }
    // The reference points into this object: it shows later changes made by the setter and must
    // not outlive the tour. Copy the text to keep it.
    const Text &rewardId() const { return m_rewardId; }
    void setRewardId(const Text &rewardId) { m_rewardId = rewardId; }
    const Text &distance() const { return m_distance; }
    void setDistance(const Text &distance) { m_distance = distance; }
    const Text &time() const { return m_time; }
    void setTime(const Text &time) { m_time = time; }
    const Text &tourId() const { return m_tourId; }
    void setTourId(const Text &tourId) { m_tourId = tourId; }
    const Text &title() const { return m_title; }
    void setTitle(const Text &title) { m_title = title; }
    const Text &subTitle() const { return m_subTitle; }
    void setSubTitle(const Text &subTitle) { m_subTitle = subTitle; }
    const Text &description() const { return m_description; }
    void setDescription(const Text &description) { m_description = description; }
    const Text &facebookMessage() const { return m_facebookMessage; }
    void setFacebookMessage(const Text &facebookMessage) { m_facebookMessage = facebookMessage; }
    const Text &completeMessage() const { return m_completeMessage; }
    void setCompleteMessage(const Text &completeMessage) { m_completeMessage = completeMessage; }
    // Style names of the tour's small symbols.
    const QStringList &icons() const { return m_icons; }
    void setIcons(const QStringList &icons) { m_icons = icons; }
    // The ids of the tour's sites.
    const QStringList &sites() const { return m_sites; }
    void setSites(const QStringList &sites) { m_sites = sites; }
    const QList<DifficultyVo> &difficulties() const { return m_difficulties; }
    void setDifficulties(const QList<DifficultyVo> &difficulties) { m_difficulties = difficulties; }
    // mapInfo and mapInfoVo are the same field.
    const MapInfoVo &mapInfo() const { return m_mapInfo; }
    // Gives write access to the stored map data, so a change through it alters the tour in place
    // without setMapInfo().
    MapInfoVo &mapInfo() { return m_mapInfo; }
    void setMapInfo(const MapInfoVo &mapInfo) { m_mapInfo = mapInfo; }
    const MapInfoVo &mapInfoVo() const { return m_mapInfo; }
    MapInfoVo &mapInfoVo() { return m_mapInfo; }
    void setMapInfoVo(const MapInfoVo &mapInfo) { m_mapInfo = mapInfo; }

    // Exact comparison: "09" is not "9".
    bool containsSite(const QString &id) const { return m_sites.contains(id, Qt::CaseSensitive); }

private:
    bool m_completed = false;
    // The texts start present but empty, not absent, because QString() fills the optional.
    // toJson() of an untouched field therefore gives "" and not null; a setter given std::nullopt
    // makes it absent.
    Text m_rewardId = QString();
    Text m_distance = QString();
    Text m_time = QString();
    Text m_tourId = QString();
    Text m_title = QString();
    Text m_subTitle = QString();
    Text m_description = QString();
    Text m_facebookMessage = QString();
    Text m_completeMessage = QString();
    QStringList m_icons;
    QStringList m_sites;
    QList<DifficultyVo> m_difficulties;
    MapInfoVo m_mapInfo;
};

// Lets a QVariant carry a pointer to a tour. The variant holds just the address and does not own
// the tour, which must live as long as the pointer is used.
Q_DECLARE_METATYPE(TourVo *)
