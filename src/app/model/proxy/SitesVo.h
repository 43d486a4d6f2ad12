#pragma once

#include "app/model/vo/SiteVo.h"
#include "lib/hub/Proxy.h"

#include <QJsonArray>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <memory>

class IIterator;

// All sites, in content order. The proxy owns the records; iterators share its list.
class SitesVo : public Proxy
{
    Q_OBJECT
public:
    static inline const QString NAME = QStringLiteral("SitesVO");

    // Takes ownership of the sites.
    explicit SitesVo(const QList<SiteVo *> &sites = {}, const QString &name = NAME);
    ~SitesVo() override;

    // The records in list order.
    QList<SiteVo *> siteList() const;
    std::unique_ptr<IIterator> getSitesIterator() const;

    // True when every id names a completed site; an empty list is true, an unknown id or an
    // id given twice is false. The ids are not changed.
    bool isAllTourSiteVisited(const QStringList &ids) const;
    // Puts stored site entries back: each site takes "completed" (announcing it) and then
    // "visited" (with "visitedAt" where the entry has it) of the first entry with its locationId. Unknown ids and entries that are not
    // objects are ignored; sites without an entry keep their flags.
    void setVisited(const QJsonArray &entries);
    // The sites named by the ids, each at most once, in site-list order.
    std::unique_ptr<IIterator> getSitesByTour(const QStringList &ids) const;
    // The same as a list; `unmatched`, when given, counts the ids that named no site (an
    // unknown id, or one given more often than sites have it).
    QList<SiteVo *> sitesNamed(const QStringList &ids, qsizetype *unmatched = nullptr) const;

    // The "sites" of data.json: a new QJsonArray, one entry per site in list order.
    QVariant getData() const override;
    QJsonArray siteEntries() const;

    // A deep copy of a plain value (texts, numbers, booleans, lists, maps), made by writing it
    // as JSON and reading it back.
    static QVariant clone(const QVariant &value);

private:
    std::shared_ptr<QList<QVariant>> m_siteList = std::make_shared<QList<QVariant>>();
};
