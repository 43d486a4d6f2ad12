#pragma once

class Facade;

// "Read aloud when I arrive": kept in data.json as an optional boolean
// (PersistedDataFile::Key::READ_ALOUD_ON_ARRIVAL). A file without it, or with anything but a boolean there, means off; it is written
// only once the visitor has turned it on or off, so older files load and save as they were.
class ReadAloudSetting
{
public:
    ReadAloudSetting() = delete;

    static bool enabled(const Facade *hub);
    // Changes the persisted object and saves it at once.
    static void setEnabled(Facade *hub, bool on);
};
