/*
 * Waits three seconds in a routine begun by start, then loads the main menu by its position in the
 * scene list. Attaching the component is what schedules the load.
 */
#include "startup/loading_splash_privacy.h"

#include "platform/world.h"
#include "progress/scene_names.h"

namespace game {

void LoadingSplashPrivacy::describe(rt::Describer<LoadingSplashPrivacy>& d) {
    d.base<rt::Component>().routine("LoadScene", &LoadingSplashPrivacy::loadScene);
}

void LoadingSplashPrivacy::start() {
    startRoutine(&LoadingSplashPrivacy::loadScene);
}

rt::Routine LoadingSplashPrivacy::loadScene() {
    co_await rt::seconds(3.0);  // scaled: attached only once time runs again
    world().scenes().load(scene::kMainMenuPosition);
}

}  // namespace game
