#pragma once

#include <QObject>
#include <QRect>

class MediaItem;

// The system's photo picker. It opens with an anchor rectangle (where a tablet places it) and
// ends with picked(), or cancelled() where the system reports a back-out (not every system
// does). The item handed over is the library's child until the receiver adopts it.
class PhotoLibrary : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool canBrowseForImage() const = 0;
    virtual void browseForImage(const QRect &anchor) = 0;

signals:
    void picked(MediaItem *media);
    void cancelled();
    void failed();
};
