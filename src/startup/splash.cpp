/*
 * Starts a routine that waits three seconds and then loads the main menu by name, with no consent
 * check on the way.
 */
#include "startup/splash.h"

#include "platform/world.h"
#include "progress/scene_names.h"

namespace game {

void Splash::describe(rt::Describer<Splash>& d) {
    d.base<rt::Component>().routine("LoadScene", &Splash::loadScene);
}

void Splash::start() {
    startRoutine(&Splash::loadScene);
}

rt::Routine Splash::loadScene() {
    co_await rt::seconds(3.0);
    world().scenes().load(scene::kMainMenu);
}

}  // namespace game
