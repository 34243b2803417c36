// The whole game's scene list in a headless world, started straight in the level scene the way the
// level selection leaves it: "Level" and "Vehicle" stored, then "GamePlay" loaded.
#pragma once

#include <string>

#include "level/autopilot.h"
#include "level/game_manager.h"
#include "level/hud_camera_script.h"
#include "platform/world.h"
#include "progress/keys.h"
#include "progress/scene_names.h"
#include "support/game_world.h"

namespace level_test {

class LevelScene : public test_support::GameWorld {
public:
    rt::Prefs& prefs() { return world.prefs(); }
    // Stores the choice and plays the level's first frame. The tutorial is taken as done unless asked.
    void startLevel(int level, int vehicle = 0, bool tutorialDone = true) {
        prefs().setInt(game::key::kLevel, level);
        prefs().setInt(game::key::kVehicle, vehicle);
        if (tutorialDone) prefs().setInt(game::key::kOn, 1);
        world.scenes().load(std::string(game::scene::kGamePlay));
        driver.tick();
    }
    game::HudCameraScript& hud() { return *game::HudCameraScript::instance; }
    game::GameManager& manager() { return *game::GameManager::instance; }
    void autopilot(bool on) { world.findObjectOfType<game::Autopilot>(true)->setEnabled(on); }
    std::string outcome() { return prefs().getString(game::key::kGameOver); }
    bool inLevel() { return world.scenes().current() == game::scene::kGamePlay; }
};

}  // namespace level_test
