/*
 * Moves the app between foreground and background and answers low memory, by driving the world's
 * clock, audio, preferences and component hooks. The background flag makes a repeated report do
 * nothing, and the time scale kept on the way out is what the way back restores.
 */
#include "platform/application.h"

#include <algorithm>

#include "platform/value.h"
#include "platform/world.h"

namespace rt {

void Application::enterBackground() {
    if (background_) return;
    tell(Change::Background);
    // Set before the hooks run, so a nested call from one of them returns at once.
    background_ = true;
    world_.notifyComponents(&HookMask::onApplicationPause, "onApplicationPause",
                            [](Component& c) { c.onApplicationPause(true); });
    // Read after the hooks: if a component paused the game by setting the scale to 0, then 0 is
    // kept and the game is still paused on return.
    keptTimeScale_ = world_.clock().timeScale();
    world_.clock().setTimeScale(0);
    world_.audio().setPaused(true);
    bool synced = world_.prefs().sync();
    world_.log().info(std::string("In the background: nothing is drawn, sound is paused, time stands still") +
                      (synced ? ", saved data synced" : "; saved data could not be synced"));
}

void Application::enterForeground() {
    if (!background_) return;
    tell(Change::Foreground);
    background_ = false;
    world_.audio().setPaused(false);
    // Restored before the hooks, so a scale that a component sets in onApplicationPause(false) is
    // the one that stays.
    world_.clock().setTimeScale(keptTimeScale_);
    world_.log().info("Back from the background: time scale " + Value(keptTimeScale_).describe() +
                      " as it was");
    world_.notifyComponents(&HookMask::onApplicationPause, "onApplicationPause",
                            [](Component& c) { c.onApplicationPause(false); });
}

void Application::lowMemory() {
    tell(Change::LowMemory);
    ++lowMemoryWarnings_;
    size_t models = world_.meshAssets().dropUnused();
    world_.audio().backend().dropUnused();
    // A listener may remove itself or add another while it runs.
    std::vector<std::pair<int, std::function<void()>>> listeners = listeners_;
    for (auto& [id, listener] : listeners) listener();
    world_.notifyComponents(&HookMask::onLowMemory, "onLowMemory", [](Component& c) { c.onLowMemory(); });
    world_.log().warning("Low memory: caches dropped (" + std::to_string(models) + " models)");
}

int Application::addLowMemoryListener(std::function<void()> listener) {
    // Ids count up from 1 and are not reused, so a late removal cannot hit another listener.
    listeners_.emplace_back(++nextListener_, std::move(listener));
    return nextListener_;
}

void Application::removeLowMemoryListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

}  // namespace rt
