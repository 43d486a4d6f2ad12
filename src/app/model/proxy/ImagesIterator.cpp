#include "ImagesIterator.h"

#include "ImagesInfoVo.h"

ImagesIterator::ImagesIterator(ImagesInfoVo *owner, std::shared_ptr<QList<QVariant>> list)
    : m_owner(owner), m_cursor(std::move(list))
{
}

bool ImagesIterator::addItem(const QVariant &item)
{
    // Once the owner is gone its records are too; the list is no longer anyone's truth.
    return m_owner && m_owner->addItem(item);
}

bool ImagesIterator::removeItem(const QVariant &item)
{
    return m_owner && m_owner->removeItem(item);
}
