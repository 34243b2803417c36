#include "menus/pause_menu.h"

#include "platform/world.h"
#include "progress/scene_names.h"

namespace game {

void PauseMenu::describe(rt::Describer<PauseMenu>& d) {
    d.base<rt::Component>().method("OnContinue", &PauseMenu::OnContinue).method("OnHome", &PauseMenu::OnHome);
}

void PauseMenu::awake() {
    // Reached from a menu, never from a paused level: nothing here is frozen.
    world().clock().setTimeScale(1);
}

void PauseMenu::update() {
    if (world().input().backDown()) OnHome();
}

void PauseMenu::OnContinue() {
    world().scenes().load(scene::kAmbulanceSelection);
}

void PauseMenu::OnHome() {
    world().scenes().load(scene::kMainMenu);
}

}  // namespace game
