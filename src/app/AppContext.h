#pragma once

class ApplicationFacade;
class Facade;
class GeoLocationFinder;
class Platform;
class Vildra;

// The owner of the app-wide objects, made by main and by the tests alike: it installs the
// device, makes the application object and the hub (which hands both to its commands and the
// screens' mediators), and ends all of them, with the few class-wide services the screens
// reach by name (location finder, file writer, back stack, busy indicator, storage), in the
// reverse order. One lives at a time; a second made after the first has ended starts from nothing.
class AppContext
{
public:
    // `platform` is not owned and outlives the context.
    explicit AppContext(Platform &platform);
    ~AppContext();
    AppContext(const AppContext &) = delete;
    AppContext &operator=(const AppContext &) = delete;

    Platform &platform() const { return m_platform; }
    Vildra &app() const { return *m_app; }
    ApplicationFacade &hub() const;
    GeoLocationFinder &locationFinder() const;

    // The context that made this hub; null for a hub made on its own (the hub's own tests).
    static AppContext *of(const Facade *hub);
    static Vildra *appOf(const Facade *hub);
    static Platform *platformOf(const Facade *hub);

private:
    Platform &m_platform;
    Vildra *m_app = nullptr;
};
