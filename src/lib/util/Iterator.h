#pragma once

#include "lib/interfaces/IIterator.h"

#include <QList>
#include <QVariant>

#include <memory>

// The plain cursor over a shared list. The list is not copied: additions and removals made
// here are seen by everyone holding the same list. Texts (and other values) compare by value,
// records (QObject or other pointers) by identity.
class Iterator : public IIterator
{
public:
    // A null list is treated as an empty one of the iterator's own, so no call can crash.
    explicit Iterator(std::shared_ptr<QList<QVariant>> list);

    bool addItem(const QVariant &item) override;
    bool removeItem(const QVariant &item) override;
    bool hasNext() override;
    void reset() override;
    QVariant getItem() const override;
    int index() const override { return m_cursor; }
    int length() const override { return int(m_list->size()); }

    // The equality both addItem and removeItem use; public so that lists built on this one
    // agree with it.
    static bool sameItem(const QVariant &a, const QVariant &b);

private:
    int indexOf(const QVariant &item) const;

    std::shared_ptr<QList<QVariant>> m_list;
    int m_cursor = -1;
};
