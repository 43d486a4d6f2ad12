/*
 * Keeps the bar's texts and numbers in step with the last position, the candidates and the
 * language. Each setter stores its input and calls refresh(), which does nothing until update()
 * has supplied a position, then recomputes every shown value before one changed() signal.
 */
#include "NextSiteModel.h"

#include "app/model/DistanceText.h"
#include "app/model/vo/SiteVo.h"

#include <cmath>

void NextSiteModel::setLanguage(const QLocale &locale, const QString &allVisitedText)
{
    m_locale = locale;
    m_allVisitedText = allVisitedText;
    refresh();
}

void NextSiteModel::setCandidates(const QList<SiteVo *> &sites)
{
    m_candidates.clear();
    for (SiteVo *site : sites)
        m_candidates.append(site);
    refresh();
}

void NextSiteModel::update(double latitude, double longitude)
{
    if (!std::isfinite(latitude) || !std::isfinite(longitude))
        return;
    m_latitude = latitude;
    m_longitude = longitude;
    refresh();
}

void NextSiteModel::refresh()
{
    // Latitude alone is enough to test: update() stores both coordinates only when finite, and
    // forget() clears both.
    if (!std::isfinite(m_latitude))
        return;
    // Destroyed sites drop out here, so choice.index counts in this list, not in m_candidates.
    QList<SiteVo *> sites;
    for (const QPointer<SiteVo> &site : m_candidates)
        if (site)
            sites.append(site.data());
    const NearestSite::Choice choice = NearestSite::find(m_latitude, m_longitude, sites);
    m_shown = true;
    m_allVisited = choice.index < 0;
    m_site = m_allVisited ? nullptr : sites.at(choice.index);
    m_siteName = m_site ? m_site->heading().value_or(QString()) : QString();
    m_metres = m_allVisited ? 0 : choice.metres;
    m_distanceText = m_allVisited ? QString() : DistanceText::format(choice.metres, m_locale);
    m_bearing = m_allVisited ? 0 : choice.bearing;
    emit changed();
}

void NextSiteModel::forget()
{
    m_latitude = qQNaN();
    m_longitude = qQNaN();
    m_shown = false;
    emit changed();
}

QString NextSiteModel::text() const
{
    // Checked first because forget() leaves the old name and distance in place.
    if (!m_shown)
        return {};
    if (m_allVisited)
        return m_allVisitedText;
    return m_siteName + QStringLiteral(", ") + m_distanceText;
}
