/*
 * Stands in for the camera and the photo library: opening one only counts the call, and the
 * outcome goes out as a signal, synchronously, when the test calls a method such as deliver(),
 * pick() or cancel().
 */
#pragma once

#include "platform/CameraCaptureService.h"
#include "platform/MediaItem.h"
#include "platform/PhotoLibrary.h"

#include <QRect>

// The system camera and photo picker as tests drive them: each records that it was opened
// and ends only when the test says how.
class FakeCameraCapture : public CameraCaptureService
{
public:
    bool supported = true;
    // A count and not a flag, so that a test can notice a second launch.
    int launches = 0;

    bool isSupported() const override { return supported; }
    void launch() override { ++launches; }

    void deliver(const QByteArray &bytes, const QUrl &file = {}, MediaItem::Delivery delivery = MediaItem::Delivery::AtOnce)
    {
        emit captured(new MediaItem(bytes, file, delivery, this));
    }
    void deliverUnreadable() { emit captured(MediaItem::failing(this)); }
    void cancel() { emit cancelled(); }
    void fail() { emit failed(); }
};

class FakePhotoLibrary : public PhotoLibrary
{
public:
    bool browsable = true;
    int opened = 0;
    QRect anchor;

    bool canBrowseForImage() const override { return browsable; }
    void browseForImage(const QRect &rect) override
    {
        ++opened;
        // Keeps the rectangle of the latest call only; earlier ones are overwritten.
        anchor = rect;
    }

    void pick(const QByteArray &bytes, const QUrl &file = {}, MediaItem::Delivery delivery = MediaItem::Delivery::AtOnce)
    {
        emit picked(new MediaItem(bytes, file, delivery, this));
    }
    void backOut() { emit cancelled(); }
};
