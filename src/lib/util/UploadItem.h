#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

// One picture as the upload sends it: the texts of its query, and its bytes, or where to read
// them when it has none in memory.
struct UploadItem {
    QString comments;  // the caption
    QString longitude; // degrees as text, empty when unknown
    QString latitude;
    QString dateTake; // as the record shows the date the picture was taken
    QString url;      // the picture's file, read when `bytes` is empty
    QString uploadId; // sent only when it is 32 hexadecimal digits
    quint32 orientation = 0;
    QByteArray bytes;

    bool operator==(const UploadItem &other) const
    {
        return comments == other.comments && longitude == other.longitude && latitude == other.latitude
            && dateTake == other.dateTake && url == other.url && uploadId == other.uploadId
            && orientation == other.orientation && bytes == other.bytes;
    }
};

Q_DECLARE_METATYPE(UploadItem)
