/*
 * Keeps stored site objects and plain id texts in one list that iterators share.
 */
#include "SiteVisitedVo.h"

#include "lib/interfaces/IIterator.h"
#include "lib/util/Iterator.h"

SiteVisitedVo::SiteVisitedVo(const QJsonArray &sites, const QString &name) : Proxy(name)
{
    *m_list = sites.toVariantList();
}

std::unique_ptr<IIterator> SiteVisitedVo::getIterator() const
{
    return std::make_unique<Iterator>(m_list);
}

bool SiteVisitedVo::addSiteId(const QString &id)
{
    for (const QVariant &item : std::as_const(*m_list)) {
        // The type is tested first because a map's toString() is empty and would match an empty
        // id.
        if (item.typeId() == QMetaType::QString && item.toString() == id)
            return false;
    }
    m_list->append(id);
    return true;
}
