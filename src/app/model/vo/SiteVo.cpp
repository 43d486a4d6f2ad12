/*
 * Writes a site's visit state as its stored entry, signals completion and makes independent copies
 * of the record.
 */
#include "SiteVo.h"

#include "app/model/PersistedDataFile.h"
#include "lib/interfaces/IIterator.h"
#include "lib/util/Iterator.h"

SiteVo::SiteVo(QObject *parent) : QObject(parent) {}

SiteVo::~SiteVo() = default;

void SiteVo::setCompleted(bool completed)
{
    m_completed = completed;
    emit complete();
}

QJsonObject SiteVo::getData() const
{
    QJsonObject entry{
        {QLatin1String(PersistedDataFile::Key::SITE_VISITED), m_visited},
        {QLatin1String(PersistedDataFile::Key::SITE_COMPLETED), m_completed},
        {QLatin1String(PersistedDataFile::Key::SITE_ID), toJson(m_locationId)},
    };
    // Both tests are needed: setVisited(false) leaves m_visitedAt as it was, so an unvisited site
    // can still hold an old time, which must not be stored.
    if (m_visited && m_visitedAt > 0)
        entry.insert(QLatin1String(PersistedDataFile::Key::SITE_VISITED_AT), double(m_visitedAt));
    return entry;
}

std::unique_ptr<SiteVo> SiteVo::clone() const
{
    // The copy gets no QObject parent, so the unique_ptr is its sole owner. Writing the members
    // directly also avoids emitting complete().
    auto copy = std::make_unique<SiteVo>();
    copy->m_lattitudeLeft = m_lattitudeLeft;
    copy->m_longitudeTop = m_longitudeTop;
    copy->m_heading = m_heading;
    copy->m_description = m_description;
    copy->m_locationId = m_locationId;
    copy->m_theme = m_theme;
    copy->m_visited = m_visited;
    copy->m_visitedAt = m_visitedAt;
    copy->m_completed = m_completed;
    return copy;
}

std::unique_ptr<IIterator> SiteVo::getPicturesIterator() const
{
    return std::make_unique<Iterator>(m_pictures);
}
