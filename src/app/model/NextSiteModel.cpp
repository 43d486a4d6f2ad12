/*
 * Keeps the bar's texts and bearing in step with the last position. Every setter and update() ends
 * in refresh(), which picks a site, remakes only the texts whose inputs changed and then emits
 * only the signals that apply. m_stale forces all texts to be remade; it stays set while no
 * position is known, so texts and candidates may be set before the first fix. forget() drops the
 * position and hides the bar until update() brings another.
 */
#include "NextSiteModel.h"

#include "app/gps/VincentyInverse.h"
#include "app/model/DistanceText.h"
#include "app/model/TourGuide.h"
#include "app/model/vo/SiteVo.h"

#include <cmath>

namespace {
// Drops sites destroyed since setCandidates(), whose QPointer is now null. Indexes from the
// choosers below count in this shortened list, not in the stored one.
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
    m_stale = true;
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
    m_stale = true;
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
    // update() stores both coordinates together and only when finite, so checking the latitude
    // covers the longitude too.
    if (!std::isfinite(m_latitude))
        return;
    // The old values are saved before the reset below, since the signals at the end are decided by
    // comparing with them.
    const bool wasShown = m_shown;
    const bool wasAllVisited = m_allVisited;
    const QPointer<SiteVo> wasSite = m_site;
    const QString wasProgress = m_progressText;
    const int wasStop = m_stop;
    const int wasStops = m_stops;
    m_site = nullptr;
    m_metres = 0;
    m_bearing = 0;
    m_stop = 0;
    m_stops = 0;
    const QList<SiteVo *> tour = present(m_tour);
    if (!tour.isEmpty()) {
        // A negative index means no stop is left: m_site stays null, which makes m_allVisited
        // true, and m_stop stays 0, which empties the progress text.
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
    const bool stale = m_stale || !wasShown;
    m_stale = false;
    bool textMoved = stale;
    // m_namedSite is only compared, never dereferenced, so it may outlive its site.
    if (stale || m_namedSite != m_site.data()) {
        m_namedSite = m_site.data();
        m_siteName = m_site ? m_site->heading().value_or(QString()) : QString();
        textMoved = true;
    }
    const double shownMetres = m_site ? DistanceText::stepped(m_metres) : qQNaN();
    // NaN stands for no site and never equals itself, so two NaNs must be matched explicitly or
    // the text would be remade on every fix.
    if (stale || !(shownMetres == m_shownMetres || (std::isnan(shownMetres) && std::isnan(m_shownMetres)))) {
        m_shownMetres = shownMetres;
        m_distanceText = m_site ? DistanceText::format(shownMetres, m_texts.locale) : QString();
        textMoved = true;
    }
    if (stale || wasStop != m_stop || wasStops != m_stops)
        m_progressText = m_stop > 0 ? m_texts.stop.arg(m_stop).arg(m_stops) : QString();
    const QString wasText = m_text;
    if (textMoved)
        m_text = makeText();
    const QString wasSpoken = m_spoken;
    const SpokenKey key = spokenKey();
    // The key of an all-visited bar equals a default one, so without the stale check the first
    // such line would stay empty.
    if (stale || key != m_spokenKey) {
        m_spokenKey = key;
        m_spoken = makeSpokenText();
    }
    // remainder() takes the short way round: from 359° to 1° is -358°, which becomes 2° and counts
    // as a turn. Comparing with the shown bearing lets small turns add up.
    const double turn = std::abs(std::remainder(m_bearing - m_shownBearing, 360.0));
    if (!wasShown || turn >= BEARING_STEP) {
        m_shownBearing = m_bearing;
        emit bearingChanged();
    }
    // All texts are final before the first signal goes out, so a slot never reads a mix of old and
    // new ones.
    if (!wasShown || wasSite != m_site || wasAllVisited != m_allVisited || wasProgress != m_progressText)
        emit changed();
    if (!wasShown || wasText != m_text)
        emit textChanged();
    if (!wasShown || wasSpoken != m_spoken)
        emit spokenTextChanged();
}

void NextSiteModel::forget()
{
    m_latitude = qQNaN();
    m_longitude = qQNaN();
    if (!m_shown)
        return;
    m_shown = false;
    // The next refresh must remake the texts cleared here, even if it finds the same site at the
    // same distance.
    m_stale = true;
    m_text.clear();
    m_spoken.clear();
    emit changed();
    emit textChanged();
    emit spokenTextChanged();
}

QString NextSiteModel::makeText() const
{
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
    // The half-sector shift centres each direction on its bearing: 350° gives 372.5 / 45, floored
    // to 8, and the modulo wraps that to 0, north.
    return int(std::floor((b + 22.5) / 45.0)) % 8;
}

QString NextSiteModel::spokenDistance(double metres, const Texts &texts)
{
    const double whole = std::round(metres);
    if (whole == 1)
        return texts.metre;
    if (whole < 1000)
        return texts.metres.arg(texts.locale.toString(int(whole)));
    // Tenths of a kilometre counted first, so that spokenKey() knows when the words change.
    return texts.kilometres.arg(texts.locale.toString(double(std::llround(metres / 100.0)) / 10.0, 'f', 1));
}

NextSiteModel::SpokenKey NextSiteModel::spokenKey() const
{
    SpokenKey key;
    key.site = m_site.data();
    if (!m_site)
        return key;
    // As spokenDistance() words it: whole metres, or tenths of a kilometre from 1000 m on.
    const double whole = std::round(m_metres);
    // The bias of 2^40 keeps the two units apart: 12 m and 1200 m (12 tenths) would otherwise
    // share a key and leave the old words standing.
    key.distance = whole < 1000 ? qint64(whole) : (qint64(1) << 40) + qint64(std::llround(m_metres / 100.0));
    key.direction = directionIndex(m_bearing);
    key.stop = m_stop;
    return key;
}

QString NextSiteModel::makeSpokenText() const
{
    if (m_allVisited)
        return m_texts.allVisited;
    // value() gives an empty string if the table holds fewer than eight directions, where indexing
    // would run out of range.
    const QString direction = m_texts.directions.value(directionIndex(m_bearing));
    QString line = m_texts.spoken.arg(m_siteName, spokenDistance(m_metres, m_texts), direction);
    if (m_stop > 0)
        line += QStringLiteral(", ") + m_texts.stopSpoken.arg(m_stop).arg(m_stops);
    return line;
}
