#pragma once

class MediaBackend;

// Loads the media library on first use and keeps its backend for the rest of the run. Without
// the library (a broken installation) there is no camera and no sound, with one warning.
class MediaBackendLibrary
{
public:
    static MediaBackend *backend();
};
