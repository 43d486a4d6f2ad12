#pragma once

#include "platform/MediaItem.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <optional>

// One picture on its way in through the picture command: where it came from and what has been
// learnt of it so far. A new capture or pick starts from a fresh one.
struct IncomingPicture
{
    // The system camera's picture goes through the capture steps (its record made from its
    // tags and the fix); a picked one is looked up among the records first.
    enum class Source { Camera, Library };

    Source source = Source::Library;
    QPointer<MediaItem> media;
    // The picture's file: the one it came with, the app's JPEG copy, or where the app kept it.
    QString url;
    // The camera handed over bytes without a file: the app keeps them, and the viewer opens on
    // the whole gallery.
    bool withoutFile = false;
    // When the app stored the bytes itself: the time its file was named by.
    std::optional<qint64> storedAtMs;
    // The EXIF tags read from the bytes.
    QVariantMap tags;
};
