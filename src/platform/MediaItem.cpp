#include "MediaItem.h"

#include "lib/util/RegularFile.h"

#include <QTimer>

MediaItem::MediaItem(QByteArray bytes, QUrl file, Delivery delivery, QObject *parent)
    : QObject(parent), m_bytes(std::move(bytes)), m_file(std::move(file)), m_delivery(delivery)
{
}

MediaItem::MediaItem(QUrl file, QObject *parent) : QObject(parent), m_file(std::move(file)) {}

MediaItem *MediaItem::fromLocalFile(const QString &path, QObject *parent)
{
    auto *item = new MediaItem(QUrl::fromLocalFile(path), parent);
    item->m_pathToRead = path;
    return item;
}

MediaItem *MediaItem::failing(QObject *parent)
{
    auto *item = new MediaItem(QUrl(), parent);
    item->m_fails = true;
    return item;
}

bool MediaItem::open()
{
    m_open = true;
    if (!m_pathToRead.isEmpty()) {
        // Only regular files, opened without waiting: a device could be endless, and a pipe
        // would hold the app until something writes into it.
        std::optional<QByteArray> bytes = RegularFile::readAll(m_pathToRead, MAXIMUM_BYTES);
        m_fails = !bytes;
        m_bytes = bytes ? std::move(*bytes) : QByteArray();
        m_pathToRead.clear();
    }
    if (m_bytes.size() > MAXIMUM_BYTES) {
        m_bytes.clear();
        m_fails = true;
    }
    if (!m_fails && m_delivery == Delivery::AtOnce)
        return true;
    // Reported on the next turn, as a real source does, so the reader can connect first.
    QTimer::singleShot(0, this, [this] {
        if (m_fails)
            emit failed();
        else
            emit completed();
    });
    return false;
}

void MediaItem::close()
{
    m_open = false;
}
