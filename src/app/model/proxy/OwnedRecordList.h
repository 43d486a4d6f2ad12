#pragma once

#include "RecordPointers.h"
#include "lib/util/Iterator.h"

#include <QList>
#include <QVariant>

#include <memory>
#include <vector>

// A proxy's records in content order: owned here, and listed as QVariants of their pointers in
// one shared list that the proxy's iterators walk and its getData hands out.
template <typename Record>
class OwnedRecordList
{
public:
    // Takes ownership of the records; null ones are left out.
    explicit OwnedRecordList(const QList<Record *> &records)
    {
        for (Record *record : records) {
            if (!record)
                continue;
            m_owned.emplace_back(record);
            m_list->append(QVariant::fromValue(record));
        }
    }

    QList<Record *> records() const { return recordPointers<Record>(*m_list); }

    std::unique_ptr<Iterator> iterator() const { return std::make_unique<Iterator>(m_list); }
    // The list itself, as a QVariantList of record pointers.
    QVariant data() const { return QVariant(*m_list); }

    // The first record for which `matches` holds, or none.
    template <typename Predicate>
    Record *first(Predicate matches) const
    {
        for (Record *record : records()) {
            if (matches(*record))
                return record;
        }
        return nullptr;
    }

private:
    std::vector<std::unique_ptr<Record>> m_owned;
    std::shared_ptr<QList<QVariant>> m_list = std::make_shared<QList<QVariant>>();
};
