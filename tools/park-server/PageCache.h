#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>

#include <optional>

// Whole public pages as they were last made, so that a busy page is not made again for every
// visitor. A page is kept for a second at most (other servers on the same database change what
// it shows without this one knowing) and only while this server's store is at the generation it
// was made from; at most `maxPages` pages are kept, since their keys come from the visitor.
class PageCache
{
public:
    explicit PageCache(int maxPages = 64, int maxAgeMs = 1000);

    std::optional<QByteArray> find(const QByteArray &key, quint64 generation) const;
    void insert(const QByteArray &key, quint64 generation, const QByteArray &page);

private:
    struct Entry {
        QByteArray page;
        quint64 generation = 0;
        QElapsedTimer made;
    };
    QHash<QByteArray, Entry> m_pages;
    int m_maxPages;
    int m_maxAgeMs;
};
