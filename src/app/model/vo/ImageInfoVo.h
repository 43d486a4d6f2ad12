#pragma once

#include "Text.h"
#include "lib/util/UploadItem.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMetaType>
#include <QVariantMap>

#include <optional>

// One of the visitor's pictures. `url` identifies it. `dateTake` and `mediaPromise` live only
// in memory: the date is copied from `name` again whenever the record is built from a stored
// entry.
class ImageInfoVo
{
public:
    const Text &url() const { return m_url; }
    void setUrl(const Text &url) { m_url = url; m_entry.reset(); }
    const Text &comments() const { return m_comments; }
    void setComments(const Text &comments) { m_comments = comments; m_entry.reset(); }
    const Text &longitude() const { return m_longitude; }
    void setLongitude(const Text &longitude) { m_longitude = longitude; m_entry.reset(); }
    const Text &latitude() const { return m_latitude; }
    void setLatitude(const Text &latitude) { m_latitude = latitude; m_entry.reset(); }
    const Text &name() const { return m_name; }
    void setName(const Text &name) { m_name = name; m_entry.reset(); }
    // The picture's encoded bytes, while it has been opened during this run.
    const std::optional<QByteArray> &mediaPromise() const { return m_mediaPromise; }
    void setMediaPromise(const std::optional<QByteArray> &bytes) { m_mediaPromise = bytes; }
    const Text &dateTake() const { return m_dateTake; }
    void setDateTake(const Text &dateTake) { m_dateTake = dateTake; }
    // EXIF orientation code 1 to 8; 0 when the picture has none.
    quint32 orientation() const { return m_orientation; }
    void setOrientation(quint32 orientation) { m_orientation = orientation; m_entry.reset(); }
    // The id the park knows this picture by, given when it is first sent (32 hexadecimal
    // digits), so that tries after a lost answer store no second copy; empty before.
    const QString &uploadId() const { return m_uploadId; }
    void setUploadId(const QString &id) { m_uploadId = id; m_entry.reset(); }
    // A send failed for want of a connection: the app sends it by itself later.
    bool waitingToSend() const { return m_waitingToSend; }
    void setWaitingToSend(bool waiting) { m_waitingToSend = waiting; m_entry.reset(); }

    // What the upload sends of this picture: its texts (empty when absent), orientation,
    // upload id and the bytes held in memory, if any.
    UploadItem uploadItem() const;

    // A record from a stored picture entry. A text key that is missing or not a text leaves its
    // field absent; an orientation that is missing or not a whole number from 0 to 2^32 - 1
    // gives 0. dateTake is the entry's name. The upload id and the waiting flag may be missing
    // (files of older versions): no id, not waiting; an id that is not 32 hexadecimal digits is
    // dropped. The keys are PersistedDataFile::Key's PICTURE_ ones.
    static ImageInfoVo fromEntry(const QJsonObject &entry);
    // The stored entry: name, comments, url, latitude, longitude (null when absent) and
    // orientation; the upload id once there is one, the waiting flag (true) while waiting.
    // Kept made until a field of it changes: every save asks for all of a gallery's entries.
    QJsonObject getData() const;

private:
    mutable std::optional<QJsonObject> m_entry;
    Text m_url = QString();
    Text m_comments = QString();
    Text m_longitude = QString();
    Text m_latitude = QString();
    Text m_name = QString();
    std::optional<QByteArray> m_mediaPromise;
    Text m_dateTake = QString();
    quint32 m_orientation = 0;
    QString m_uploadId;
    bool m_waitingToSend = false;
};

Q_DECLARE_METATYPE(ImageInfoVo *)
