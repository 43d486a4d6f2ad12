#include "SitesVo.h"

#include "app/model/PersistedDataFile.h"
#include "lib/interfaces/IIterator.h"
#include "lib/util/Iterator.h"

#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

SitesVo::SitesVo(const QList<SiteVo *> &sites, const QString &name) : Proxy(name)
{
    for (SiteVo *site : sites) {
        if (!site)
            continue;
        site->setParent(this);
        m_siteList->append(QVariant::fromValue(site));
    }
}

SitesVo::~SitesVo() = default;

QList<SiteVo *> SitesVo::siteList() const
{
    QList<SiteVo *> sites;
    sites.reserve(m_siteList->size());
    for (const QVariant &item : std::as_const(*m_siteList)) {
        if (auto *site = item.value<SiteVo *>())
            sites.append(site);
    }
    return sites;
}

std::unique_ptr<IIterator> SitesVo::getSitesIterator() const
{
    return std::make_unique<Iterator>(m_siteList);
}

bool SitesVo::isAllTourSiteVisited(const QStringList &ids) const
{
    QStringList remaining = ids;
    for (SiteVo *site : siteList()) {
        if (remaining.isEmpty())
            break;
        if (!site->locationId())
            continue;
        const qsizetype found = remaining.indexOf(*site->locationId());
        if (found < 0)
            continue;
        if (!site->completed())
            return false;
        remaining.removeAt(found);
    }
    return remaining.isEmpty();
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
            site->setCompleted(entry.value(QLatin1String(PersistedDataFile::Key::SITE_COMPLETED)).toBool());
            site->setVisited(entry.value(QLatin1String(PersistedDataFile::Key::SITE_VISITED)).toBool());
            // Optional: files written before it was kept have none. Only a whole number of
            // milliseconds in this era counts.
            const double at = entry.value(QLatin1String(PersistedDataFile::Key::SITE_VISITED_AT)).toDouble(0);
            site->setVisitedAt(site->visited() && at > 0 && at < 1e15 && at == std::floor(at) ? qint64(at) : 0);
            remaining.removeAt(i);
            break;
        }
    }
}

std::unique_ptr<IIterator> SitesVo::getSitesByTour(const QStringList &ids) const
{
    auto result = std::make_shared<QList<QVariant>>();
    QStringList remaining = ids;
    for (SiteVo *site : siteList()) {
        if (remaining.isEmpty())
            break;
        if (!site->locationId())
            continue;
        const qsizetype found = remaining.indexOf(*site->locationId());
        if (found < 0)
            continue;
        result->append(QVariant::fromValue(site));
        remaining.removeAt(found);
    }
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
