#include "lib/util/Iterator.h"

#include <QMetaType>
#include <QObject>

#include <limits>

Iterator::Iterator(std::shared_ptr<QList<QVariant>> list)
    : m_list(list ? std::move(list) : std::make_shared<QList<QVariant>>())
{
}

namespace {
bool holdsPointer(const QVariant &v)
{
    const QMetaType::TypeFlags flags = v.metaType().flags();
    return flags.testFlag(QMetaType::PointerToQObject) || flags.testFlag(QMetaType::IsPointer);
}
} // namespace

bool Iterator::sameItem(const QVariant &a, const QVariant &b)
{
    const bool pa = holdsPointer(a);
    const bool pb = holdsPointer(b);
    if (pa || pb) {
        if (pa != pb)
            return false;
        // The same object held as different pointer types (a subclass and QObject*) is still
        // the same record; compare the addresses, never the contents.
        return *static_cast<void *const *>(a.constData()) == *static_cast<void *const *>(b.constData());
    }
    return a == b;
}

int Iterator::indexOf(const QVariant &item) const
{
    for (int i = 0; i < m_list->size(); ++i) {
        if (sameItem(m_list->at(i), item))
            return i;
    }
    return -1;
}

bool Iterator::addItem(const QVariant &item)
{
    if (indexOf(item) >= 0)
        return false;
    m_list->append(item);
    return true;
}

bool Iterator::removeItem(const QVariant &item)
{
    const int i = indexOf(item);
    if (i < 0)
        return false;
    m_list->removeAt(i);
    return true;
}

bool Iterator::hasNext()
{
    // The cursor moves on every call, past the end too; only int overflow is guarded.
    if (m_cursor < std::numeric_limits<int>::max())
        ++m_cursor;
    return m_cursor < length();
}

void Iterator::reset()
{
    m_cursor = -1;
}

QVariant Iterator::getItem() const
{
    if (m_cursor < 0 || m_cursor >= length())
        return {};
    return m_list->at(m_cursor);
}
