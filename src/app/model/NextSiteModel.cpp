#include "NextSiteModel.h"

#include "app/gps/VincentyInverse.h"
#include "app/model/DistanceText.h"
#include "app/model/TourGuide.h"
#include "app/model/vo/SiteVo.h"

#include <cmath>

namespace {
QList<SiteVo *> present(const QList<QPointer<SiteVo>> &sites)
{
    QList<SiteVo *> out;
    for (const QPointer<SiteVo> &site : sites)
        if (site)
            out.append(site.data());
    return out;
}
} // namespace

void NextSiteModel::setTexts(const Texts &texts)
{
    m_texts = texts;
    refresh();
}


void NextSiteModel::setCandidates(const QList<SiteVo *> &sites, const QList<SiteVo *> &tourOrder)
{
    m_candidates.clear();
    for (SiteVo *site : sites)
        m_candidates.append(site);
    m_tour.clear();
    for (SiteVo *site : tourOrder)
        m_tour.append(site);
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
    if (!std::isfinite(m_latitude))
        return;
    const bool wasShown = m_shown;
    const bool wasAllVisited = m_allVisited;
    const QPointer<SiteVo> wasSite = m_site;
    const QString wasText = text();
    const QString wasSpoken = spokenText();
    const QString wasProgress = m_progressText;
    m_site = nullptr;
    m_metres = 0;
    m_bearing = 0;
    m_stop = 0;
    m_stops = 0;
    const QList<SiteVo *> tour = present(m_tour);
    if (!tour.isEmpty()) {
        const int i = TourGuide::next(tour, m_latitude, m_longitude);
        m_stops = int(tour.size());
        if (i >= 0) {
            m_site = tour.at(i);
            m_stop = i + 1;
            const GeodesicDistance d = VincentyInverse::solve(m_latitude, m_longitude, m_site->lattitudeLeft(), m_site->longitudeTop());
            m_metres = d.converged && std::isfinite(d.distance) ? d.distance : 0;
            m_bearing = d.converged && d.distance > 0 ? std::fmod(d.forward, 360.0) : 0.0;
        }
    } else {
        const QList<SiteVo *> sites = present(m_candidates);
        const NearestSite::Choice choice = NearestSite::find(m_latitude, m_longitude, sites);
        if (choice.index >= 0) {
            m_site = sites.at(choice.index);
            m_metres = choice.metres;
            m_bearing = choice.bearing;
        }
    }
    m_shown = true;
    m_allVisited = m_site == nullptr;
    m_siteName = m_site ? m_site->heading().value_or(QString()) : QString();
    m_distanceText = m_site ? DistanceText::format(m_metres, m_texts.locale) : QString();
    m_progressText = m_stop > 0 ? m_texts.stop.arg(m_stop).arg(m_stops) : QString();
    const double turn = std::abs(std::remainder(m_bearing - m_shownBearing, 360.0));
    if (!wasShown || turn >= BEARING_STEP) {
        m_shownBearing = m_bearing;
        emit bearingChanged();
    }
    if (!wasShown || wasSite != m_site || wasAllVisited != m_allVisited || wasProgress != m_progressText)
        emit changed();
    if (!wasShown || wasText != text())
        emit textChanged();
    if (!wasShown || wasSpoken != spokenText())
        emit spokenTextChanged();
}

void NextSiteModel::forget()
{
    m_latitude = qQNaN();
    m_longitude = qQNaN();
    if (!m_shown)
        return;
    m_shown = false;
    emit changed();
    emit textChanged();
    emit spokenTextChanged();
}

QString NextSiteModel::text() const
{
    if (!m_shown)
        return {};
    if (m_allVisited)
        return m_texts.allVisited;
    // A dash, not a comma: site names hold commas of their own ("Vårdkasen, the beacon").
    return m_siteName + QStringLiteral(" \u2013 ") + m_distanceText;
}

int NextSiteModel::directionIndex(double bearing)
{
    if (!std::isfinite(bearing))
        return 0;
    double b = std::fmod(bearing, 360.0);
    if (b < 0)
        b += 360.0;
    return int(std::floor((b + 22.5) / 45.0)) % 8;
}

QString NextSiteModel::spokenDistance(double metres, const Texts &texts)
{
    const double whole = std::round(metres);
    if (whole == 1)
        return texts.metre;
    if (whole < 1000)
        return texts.metres.arg(texts.locale.toString(int(whole)));
    return texts.kilometres.arg(texts.locale.toString(metres / 1000.0, 'f', 1));
}

QString NextSiteModel::spokenText() const
{
    if (!m_shown)
        return {};
    if (m_allVisited)
        return m_texts.allVisited;
    const QString direction = m_texts.directions.value(directionIndex(m_bearing));
    QString line = m_texts.spoken.arg(m_siteName, spokenDistance(m_metres, m_texts), direction);
    if (m_stop > 0)
        line += QStringLiteral(", ") + m_texts.stopSpoken.arg(m_stop).arg(m_stops);
    return line;
}
