/*
 * Hands over picture bytes that are held in memory or read whole from a local file at the first
 * open(). That call settles the bytes and the failure flag, then either returns true or returns
 * false and emits one signal on a later event-loop turn. A reader therefore takes readAll() after
 * true or after completed().
 */
#include "MediaItem.h"

#include <QFile>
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
        QFile file(m_pathToRead);
        // Only regular files: a device or a pipe could be endless.
        const bool readable = file.open(QIODevice::ReadOnly) && !file.isSequential() && file.size() <= MAXIMUM_BYTES;
        m_bytes = readable ? file.readAll() : QByteArray();
        // A short read leaves fewer bytes than the file's size and counts as a failure, so no
        // partial picture is delivered.
        m_fails = !readable || m_bytes.size() != file.size();
        // With the path gone, a second open() answers from the bytes and flag already held.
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
