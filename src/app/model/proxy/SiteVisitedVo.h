#pragma once

#include "lib/hub/Proxy.h"

#include <QJsonArray>
#include <QList>
#include <QVariant>

#include <memory>

class IIterator;

// The "sites" list of the persisted object: stored site entries (as QVariantMaps) after a
// load, and ids added with addSiteId. The saved site state comes from SitesVo, not from here.
class SiteVisitedVo : public Proxy
{
    Q_OBJECT
public:
    static inline const QString NAME = QStringLiteral("SiteList");

    explicit SiteVisitedVo(const QJsonArray &sites = {}, const QString &name = NAME);

    // The list as it is now. It is shared with the iterators, so changes made through
    // getIterator() or addSiteId() show in the next getData().
    QVariant getData() const override { return QVariant(*m_list); }
    std::unique_ptr<IIterator> getIterator() const;
    // False when the list already holds the id as a text; otherwise appends it. Stored entry
    // objects never count as equal.
    bool addSiteId(const QString &id);

private:
    std::shared_ptr<QList<QVariant>> m_list = std::make_shared<QList<QVariant>>();
};
