/*
 * Keeps the sites as a shared list of variants holding pointers, and matches them by locationId
 * against tour ids or stored JSON entries. The matching loops walk the site list and use up a
 * private copy of the ids or entries, so one id or entry serves one site. Tour completion and tour
 * iterators both rest on sitesNamed(). The visit state leaves through siteEntries() and comes back
 * through setVisited().
 */
#include "SitesVo.h"

#include "RecordPointers.h"

#include "app/model/PersistedDataFile.h"
#include "lib/interfaces/IIterator.h"
#include "lib/util/Iterator.h"

#include <QJsonObject>
#include <QJsonValue>

#include <algorithm>
#include <cmath>

SitesVo::SitesVo(const QList<SiteVo *> &sites, const QString &name) : Proxy(name)
{
    for (SiteVo *site : sites) {
        // Nulls are kept out here because the loops over the records dereference them unchecked.
        if (!site)
            continue;
        // The list holds bare pointers; it is the QObject parent that deletes each site along with
        // the proxy.
        site->setParent(this);
        m_siteList->append(QVariant::fromValue(site));
    }
}

SitesVo::~SitesVo() = default;

QList<SiteVo *> SitesVo::siteList() const
{
    return recordPointers<SiteVo>(*m_siteList);
}

std::unique_ptr<IIterator> SitesVo::getSitesIterator() const
{
    return std::make_unique<Iterator>(m_siteList);
}

QList<SiteVo *> SitesVo::sitesNamed(const QStringList &ids, qsizetype *unmatched) const
{
    QList<SiteVo *> found;
    QStringList remaining = ids;
    for (SiteVo *site : siteList()) {
        if (remaining.isEmpty())
            break;
        if (!site->locationId())
            continue;
        const qsizetype at = remaining.indexOf(*site->locationId());
        if (at < 0)
            continue;
        found.append(site);
        // Using up the id makes repeats count: for ids "a", "a" and a single site "a", one id is
        // left over and unmatched becomes 1.
        remaining.removeAt(at);
    }
    if (unmatched)
        *unmatched = remaining.size();
    return found;
}

bool SitesVo::isAllTourSiteVisited(const QStringList &ids) const
{
    qsizetype unmatched = 0;
    const QList<SiteVo *> sites = sitesNamed(ids, &unmatched);
    // The count is needed because all_of is true for an empty list: a lone unknown id finds no
    // sites, and only unmatched == 1 makes the answer false.
    return unmatched == 0 && std::all_of(sites.cbegin(), sites.cend(), [](const SiteVo *site) { return site->completed(); });
}

void SitesVo::setVisited(const QJsonArray &entries)
{
    QJsonArray remaining = entries;
    if (remaining.isEmpty())
        return;
    for (SiteVo *site : siteList()) {
        if (!site->locationId())
            continue;
        for (qsizetype i = 0; i < remaining.size(); ++i) {
            const QJsonObject entry = remaining.at(i).toObject();
            const QJsonValue id = entry.value(QLatin1String(PersistedDataFile::Key::SITE_ID));
            if (!id.isString() || id.toString() != *site->locationId())
                continue;
            // A flag that is missing or not a boolean reads as false, so a matching entry can also
            // clear a flag.
            site->setCompleted(entry.value(QLatin1String(PersistedDataFile::Key::SITE_COMPLETED)).toBool());
            site->setVisited(entry.value(QLatin1String(PersistedDataFile::Key::SITE_VISITED)).toBool());
            // Optional: files written before it was kept have none. Only a whole number of
            // milliseconds in this era counts.
            const double at = entry.value(QLatin1String(PersistedDataFile::Key::SITE_VISITED_AT)).toDouble(0);
            // Uses the visited flag set just above, so an unvisited site gets 0. Below 1e15 a
            // double holds every whole number exactly, so the cast loses nothing; 1500.5 fails the
            // floor test and gives 0.
            site->setVisitedAt(site->visited() && at > 0 && at < 1e15 && at == std::floor(at) ? qint64(at) : 0);
            // A second site with the same id then takes the next matching entry.
            remaining.removeAt(i);
            break;
        }
    }
}

std::unique_ptr<IIterator> SitesVo::getSitesByTour(const QStringList &ids) const
{
    auto result = std::make_shared<QList<QVariant>>();
    for (SiteVo *site : sitesNamed(ids))
        result->append(QVariant::fromValue(site));
    return std::make_unique<Iterator>(result);
}

QVariant SitesVo::getData() const
{
    return QVariant::fromValue(siteEntries());
}

QJsonArray SitesVo::siteEntries() const
{
    QJsonArray entries;
    for (SiteVo *site : siteList())
        entries.append(site->getData());
    return entries;
}

QVariant SitesVo::clone(const QVariant &value)
{
    return QJsonValue::fromVariant(value).toVariant();
}
