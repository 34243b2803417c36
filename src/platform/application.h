// The app's life on a device: going to the background and coming back, and the system's warnings of
// low memory. Front ends report them between two frames (the window from SDL's events and from
// minimising, scripts with `background`, `foreground` and `low-memory`); the runtime answers alike
// everywhere.
//
// In the background nothing is drawn, sound is paused, game time stands still and the preference store
// is on disk. The game's own answer (a level pauses itself) is its components' onApplicationPause().
#pragma once

#include <functional>
#include <vector>

namespace rt {

class World;

class Application {
public:
    // What happened to the app, as a recorder of the play hears it.
    enum class Change { Background, Foreground, LowMemory };

    explicit Application(World& world) : world_(world) {}
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    bool inBackground() const { return background_; }
    // First the components' onApplicationPause(true), in scene order, so that what they change (a pause,
    // a save) is part of what follows; then the time scale they leave is kept and time stops, sound
    // pauses and the preference store is synced. Nothing happens when the app is already there.
    void enterBackground();
    // The reverse: sound, the time scale as it was kept, then onApplicationPause(false) in scene order.
    void enterForeground();

    // Drops what can be made again: models nobody holds, decoded sounds not playing, the caches of the
    // services that listen (the window's textures of screens not on show), then the components'
    // onLowMemory(). Files stay.
    void lowMemory();
    int lowMemoryWarnings() const { return lowMemoryWarnings_; }

    // A service with caches of its own listens while it lives; the id removes it.
    int addLowMemoryListener(std::function<void()> listener);
    void removeLowMemoryListener(int id);

    // Told of each change as it begins (a move to where the app already is changes nothing). Empty:
    // nobody listens.
    void setObserver(std::function<void(Change)> observer) { observer_ = std::move(observer); }

private:
    void tell(Change change) const {
        if (observer_) observer_(change);
    }

    World& world_;
    bool background_ = false;
    float keptTimeScale_ = 1;
    int lowMemoryWarnings_ = 0;
    int nextListener_ = 0;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    std::function<void(Change)> observer_;
};

}  // namespace rt
