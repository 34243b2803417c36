// A headless world with the three menu scenes in the scene list, played frame by frame.
#pragma once

#include <string>
#include <string_view>

#include "content/ambulance_selection_scene.h"
#include "content/level_selection_scene.h"
#include "content/main_menu_scene.h"
#include "progress/scene_names.h"
#include "support/played_world.h"

namespace menus_test {

class MenuWorld : public test_support::PlayedWorld {
public:
    explicit MenuWorld(rt::WorldOptions options = {}) : PlayedWorld(std::move(options)) {
        world.scenes().add("Start", [](rt::SceneBuilder& b) { b.object("Start"); });
        world.scenes().add(std::string(game::scene::kMainMenu), content::buildMainMenuScene);
        world.scenes().add(std::string(game::scene::kAmbulanceSelection),
                           content::buildAmbulanceSelectionScene);
        world.scenes().add(std::string(game::scene::kLevelSelection), content::buildLevelSelectionScene);
    }
    // The scene is on screen, awake and started.
    void open(std::string_view scene) {
        world.scenes().load(scene);
        driver.tick();
    }
};

}  // namespace menus_test
