#pragma once

#include <QList>
#include <QVariant>

// The records a proxy's shared list holds, as the QVariants of their pointers, in list order;
// an entry of another kind is skipped.
template <typename Record>
QList<Record *> recordPointers(const QList<QVariant> &list)
{
    QList<Record *> records;
    records.reserve(list.size());
    for (const QVariant &item : list) {
        if (auto *record = item.value<Record *>())
            records.append(record);
    }
    return records;
}
