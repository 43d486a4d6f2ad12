/*
 * Turns the last position fix, the clock, the site list and the language's texts into ready
 * strings for the card. Each of the four sources is a replaceable function, called anew when
 * needed, so nothing read from them is kept but the finished strings. show() fills the strings
 * before it announces the card as open and starts the timer, whose ticks run refresh() until
 * close() stops it. The call note has its own course: call() sets it, show() clears it, and
 * refresh() leaves it alone.
 */
#include "WhereAmICard.h"

#include "app/ApplicationFacade.h"
#include "app/gps/CoordinateFormatError.h"
#include "app/gps/GPSCoordinateSet.h"
#include "app/gps/Sweref99TM.h"
#include "app/gps/VincentyInverse.h"
#include "app/model/DistanceText.h"
#include "app/model/NextSiteModel.h"
#include "app/model/proxy/LanguagesVo.h"
#include "app/model/proxy/SitesVo.h"
#include "app/util/ApplicationStateManager.h"
#include "app/model/vo/SiteVo.h"
#include "lib/util/GeoLocationFinder.h"
#include "lib/util/TimeScale.h"
#include "platform/Platform.h"

#include <QDateTime>

#include <cmath>

namespace {
// Clockwise from north in eighths of a turn. refresh() picks an entry by the index
// directionIndex() gives, so another order would name a wrong direction.
const QStringList DIRECTION_KEYS = {
    QStringLiteral("directionNorth"), QStringLiteral("directionNorthEast"), QStringLiteral("directionEast"),
    QStringLiteral("directionSouthEast"), QStringLiteral("directionSouth"), QStringLiteral("directionSouthWest"),
    QStringLiteral("directionWest"), QStringLiteral("directionNorthWest")};

double numberAt(const QVariantMap &fix, const QString &key)
{
    const QVariant value = fix.value(key);
    return value.isValid() ? value.toDouble() : qQNaN();
}
} // namespace

WhereAmICard::WhereAmICard(QObject *parent) : QObject(parent)
{
    // The hub and the proxy are looked up at each call, so a language chosen later shows at the
    // next read; without either, the text is empty.
    m_labels = [](const QString &key) {
        const Facade *hub = ApplicationFacade::getInstance();
        const auto *language = hub ? hub->retrieveProxy<LanguagesVo>(LanguagesVo::NAME) : nullptr;
        return language ? language->label(key) : QString();
    };
    m_fix = [] { return GeoLocationFinder::getInstance()->getGeoLocationValues(); };
    m_sites = [] {
        const Facade *hub = ApplicationFacade::getInstance();
        const auto *sites = hub ? hub->retrieveProxy<SitesVo>(SitesVo::NAME) : nullptr;
        return sites ? sites->siteList() : QList<SiteVo *>();
    };
    m_now = [] { return QDateTime::currentMSecsSinceEpoch(); };
    m_refresh.setInterval(TimeScale::ms(REFRESH_MS));
    connect(&m_refresh, &QTimer::timeout, this, &WhereAmICard::refresh);
}

QString WhereAmICard::text(const QString &key) const
{
    return m_labels ? m_labels(key) : QString();
}

QLocale WhereAmICard::locale() const
{
    return DistanceText::localeNamed(text(QStringLiteral("numberLocale")));
}

void WhereAmICard::show()
{
    // Cleared before refresh(), whose changed() then announces this as well.
    m_callNote.clear();
    refresh();
    if (!m_open) {
        m_open = true;
        // The back key closes the card before it leaves the map.
        ApplicationStateManager::getInstance()->registerItem(QByteArrayLiteral("close"), {}, this);
        emit openChanged();
    }
    // Starting a running timer restarts its interval, so the next tick comes a full interval after
    // the refresh above.
    m_refresh.start();
}

void WhereAmICard::close()
{
    // Stopped before the early return, which keeps a second close() from unregistering or
    // signalling twice.
    m_refresh.stop();
    if (!m_open)
        return;
    ApplicationStateManager::getInstance()->unregisterItem(QByteArrayLiteral("close"), this);
    m_open = false;
    emit openChanged();
}

// The note stays through the timer's refreshes until the next tap or show().
void WhereAmICard::call()
{
    Platform *platform = Platform::instance();
    if (!platform || !platform->has(DeviceProfile::PhoneDialler))
        m_callNote = text(QStringLiteral("call112NoDiallerMsg"));
    else if (!platform->dial(EMERGENCY_NUMBER))
        m_callNote = text(QStringLiteral("call112FailedMsg"));
    else
        m_callNote.clear();
    emit changed();
}

// Units are whole and rounded down: 119000 ms is 119 seconds, and 119 / 60 gives 1 minute. A fix
// stamped ahead of the clock has a negative age, which counts as 0 and reads as just now.
QString WhereAmICard::ageInWords(qint64 ageMs, const Labels &labels)
{
    const qint64 seconds = std::max<qint64>(0, ageMs / 1000);
    if (seconds < 5)
        return labels(QStringLiteral("whereAmIJustNow"));
    if (seconds < 60)
        return labels(QStringLiteral("whereAmISeconds")).arg(seconds);
    if (seconds < 3600)
        return labels(QStringLiteral("whereAmIMinutes")).arg(seconds / 60);
    return labels(QStringLiteral("whereAmIHours")).arg(seconds / 3600);
}

void WhereAmICard::refresh()
{
    const QVariantMap fix = m_fix ? m_fix() : QVariantMap();
    const double latitude = numberAt(fix, GeoLocationFinder::LATITUDE);
    const double longitude = numberAt(fix, GeoLocationFinder::LONGITUDE);
    // NaN from a missing key fails here too, so the grid and distance calculations below get only
    // finite degrees within range.
    m_hasFix = std::isfinite(latitude) && std::isfinite(longitude) && std::fabs(latitude) <= 90
        && std::fabs(longitude) <= 180;
    // Emptied first, so that a lost fix leaves no text of the earlier one on the card.
    m_positionText.clear();
    m_northingText.clear();
    m_eastingText.clear();
    m_accuracyText.clear();
    m_ageText.clear();
    m_nearestText.clear();
    if (!m_hasFix) {
        m_positionText = text(QStringLiteral("whereAmINoFixMsg"));
        emit changed();
        return;
    }
    const QLocale numbers = locale();
    // If the formatter rejects the values, plain degrees still give a position; five decimals are
    // about a metre of latitude.
    try {
        m_positionText = GPSCoordinateSet(latitude, longitude).toGPSString();
    } catch (const CoordinateFormatError &) {
        m_positionText = QStringLiteral("%1, %2").arg(latitude, 0, 'f', 5).arg(longitude, 0, 'f', 5);
    }
    // Whole metres: what a caller reads out, and all that a phone's fix can hold.
    const Sweref99TM::GridPoint grid = Sweref99TM::fromLatLon(latitude, longitude);
    m_northingText = text(QStringLiteral("whereAmINorthing")).arg(qRound64(grid.northing));
    m_eastingText = text(QStringLiteral("whereAmIEasting")).arg(qRound64(grid.easting));

    const double accuracy = numberAt(fix, GeoLocationFinder::ACCURACY);
    m_accuracyText = std::isfinite(accuracy) && accuracy >= 0
        ? text(QStringLiteral("whereAmIAccuracy")).arg(DistanceText::format(accuracy, numbers))
        : text(QStringLiteral("whereAmIAccuracyUnknown"));
    const double taken = numberAt(fix, GeoLocationFinder::TIMESTAMP);
    m_ageText = std::isfinite(taken) && m_now
        ? text(QStringLiteral("whereAmIAge")).arg(ageInWords(m_now() - qint64(taken), m_labels))
        : text(QStringLiteral("whereAmIAgeUnknown"));

    // The nearest site of all, visited or not: any named place helps a rescuer.
    const SiteVo *nearest = nullptr;
    GeodesicDistance best;
    for (const SiteVo *site : m_sites ? m_sites() : QList<SiteVo *>()) {
        // A NaN coordinate would make the distance meaningless, so such a site is passed over.
        if (!site || !std::isfinite(site->lattitudeLeft()) || !std::isfinite(site->longitudeTop()))
            continue;
        const GeodesicDistance d = VincentyInverse::solve(latitude, longitude, site->lattitudeLeft(), site->longitudeTop());
        if (!d.converged || !std::isfinite(d.distance))
            continue;
        // The first usable site is taken whatever best holds; after that only a strictly shorter
        // distance wins, so of two equally near sites the earlier in the list stays.
        if (!nearest || d.distance < best.distance) {
            nearest = site;
            best = d;
        }
    }
    if (nearest) {
        // Brings the bearing into 0 to 360: -90 becomes 270, while 90 becomes 450 and then 90
        // again. At distance 0 there is no direction, and 0 stands in.
        const double bearing = best.distance > 0 ? std::fmod(best.forward + 360.0, 360.0) : 0.0;
        // One arg() call with all three texts fills the places in a single pass, so a "%2" within
        // a site's heading is not taken for a place.
        m_nearestText = text(QStringLiteral("whereAmINearest"))
                            .arg(nearest->heading().value_or(QString()), DistanceText::format(best.distance, numbers),
                                 text(DIRECTION_KEYS.at(NextSiteModel::directionIndex(bearing))));
    }
    emit changed();
}
