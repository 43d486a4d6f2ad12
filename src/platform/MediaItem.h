#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>

// A picture as the camera or the photo library hands it over: an optional file of its own and a
// byte source. open() answers whether the bytes can be read at once; when not, completed() or
// failed() follows later.
class MediaItem : public QObject
{
    Q_OBJECT
public:
    enum class Delivery { AtOnce, Later };

    // Bytes held in memory, with or without a file of their own.
    MediaItem(QByteArray bytes, QUrl file, Delivery delivery = Delivery::AtOnce, QObject *parent = nullptr);
    // A local file, read when the item is opened.
    static MediaItem *fromLocalFile(const QString &path, QObject *parent = nullptr);
    // An item whose bytes can never be read.
    static MediaItem *failing(QObject *parent = nullptr);

    // Larger sources are refused: a picture is read whole into memory.
    static constexpr qint64 MAXIMUM_BYTES = 128 * 1024 * 1024;

    bool hasFile() const { return m_file.isValid() && !m_file.isEmpty(); }
    QUrl fileUrl() const { return m_file; }

    bool open();
    // Every byte of the source; empty when it could not be read.
    QByteArray readAll() const { return m_bytes; }
    void close();
    bool isOpen() const { return m_open; }

signals:
    void completed();
    void failed();

private:
    MediaItem(QUrl file, QObject *parent);

    QByteArray m_bytes;
    QUrl m_file;
    QString m_pathToRead;
    Delivery m_delivery = Delivery::AtOnce;
    bool m_fails = false;
    bool m_open = false;
};
