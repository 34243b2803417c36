// A headless world with the three menu scenes in the scene list, played frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "content/ambulance_selection_scene.h"
#include "content/level_selection_scene.h"
#include "content/main_menu_scene.h"
#include "platform/driver.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "progress/scene_names.h"

namespace menus_test {

class MenuWorld {
public:
    MenuWorld() {
        driver.setFailureHandler([](const std::string& expected, const std::string& found) {
            ADD_FAILURE() << "expected " << expected << ", found " << found;
        });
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
    rt::SceneObject& at(std::string_view path) {
        rt::SceneObject* o = world.find(path);
        if (!o) throw std::runtime_error("no object at " + std::string(path));
        return *o;
    }
    // A finger on the centre of the object at `path`, pressed and lifted before the next frame: the
    // press reaches whatever is on top there.
    void touch(std::string_view path) {
        rt::Vec2 centre = world.ui().screenRect(at(path)).center();
        world.input().pressPointer(centre);
        world.input().releasePointer(centre);
        driver.tick();
    }
    rt::World world;
    rt::Driver driver{world};
};

}  // namespace menus_test
