#pragma once

#include <QImage>
#include <QSize>
#include <QUrl>

#include <functional>

// The camera and the sounds through QtMultimedia, kept in a library of their own that is loaded
// the first time either is needed: QtMultimedia and the audio stack it brings (the sound server's
// client, the codecs) would otherwise be loaded and relocated at every start, for a screen the
// visitor may never open. Plain virtual functions only, so that the library needs nothing from
// the program that loads it.
class MediaBackend
{
public:
    virtual ~MediaBackend() = default;

    virtual bool hasCamera() const = 0;
    // Starts the default camera in the mode nearest to `size` at `framesPerSecond`; each frame
    // goes to `onFrame` on the thread that called this. Nothing happens without a camera.
    virtual void startCamera(const QSize &size, int framesPerSecond, std::function<void(const QImage &)> onFrame) = 0;
    virtual void stopCamera() = 0;
    // Plays the sound on the default audio output; nothing without one.
    virtual void playSound(const QUrl &sound) = 0;
};

// The one function the library exports: a new backend, owned by the caller.
extern "C" typedef MediaBackend *(*MediaBackendFactory)();
#define VILDRA_MEDIA_BACKEND_FACTORY "vildraCreateMediaBackend"
