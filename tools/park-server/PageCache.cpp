/*
 * Keeps finished pages in a hash by key and hands one back only while its generation matches and
 * its age is within the limit; a stale entry stays until it is overwritten or cleared.
 */
#include "PageCache.h"

PageCache::PageCache(int maxPages, int maxAgeMs) : m_maxPages(maxPages), m_maxAgeMs(maxAgeMs) {}

std::optional<QByteArray> PageCache::find(const QByteArray &key, quint64 generation) const
{
    const auto it = m_pages.constFind(key);
    if (it == m_pages.constEnd() || it->generation != generation || it->made.hasExpired(m_maxAgeMs))
        return std::nullopt;
    return it->page;
}

void PageCache::insert(const QByteArray &key, quint64 generation, const QByteArray &page)
{
    // A full cache is emptied whole; replacing a key already held adds no entry, so then the
    // others stay.
    if (m_pages.size() >= m_maxPages && !m_pages.contains(key))
        m_pages.clear();
    Entry &entry = m_pages[key];
    entry.page = page;
    entry.generation = generation;
    entry.made.start();
}
