#pragma once

class Facade;

// "Read aloud when I arrive": kept in data.json as the optional "readAloudOnArrival" (true or
// false). A file without it, or with anything but a boolean there, means off; it is written
// only once the visitor has turned it on or off, so older files load and save as they were.
class ReadAloudSetting
{
public:
    ReadAloudSetting() = delete;

    static inline constexpr const char *KEY = "readAloudOnArrival";

    static bool enabled(const Facade *hub);
    // Changes the persisted object and saves it at once.
    static void setEnabled(Facade *hub, bool on);
};
