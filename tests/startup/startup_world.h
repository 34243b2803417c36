// A headless world playing the start-up scene, with a stand-in main menu at position 1 of the scene
// list so that the hand-over can be watched without the real menu's own behaviour.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "content/startup_scene.h"
#include "platform/driver.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "progress/scene_names.h"

namespace startup_test {

constexpr float kFrame = rt::Driver::kFrameSeconds;

// A driver whose failed taps fail the test.
inline void failTests(rt::Driver& driver) {
    driver.setFailureHandler([](const std::string& expected, const std::string& found) {
        ADD_FAILURE() << "expected " << expected << ", found " << found;
    });
}

// A finger on the centre of the object at `path`, pressed and lifted before the next frame: the press
// reaches whatever is on top there, which may not be that object.
inline void touch(rt::Driver& driver, std::string_view path) {
    rt::World& world = driver.world();
    rt::Vec2 centre = world.ui().screenRect(*world.find(path)).center();
    world.input().pressPointer(centre);
    world.input().releasePointer(centre);
    driver.tick();
}

class StartupWorld {
public:
    // `withMainMenu`: whether position 1 of the scene list exists yet.
    explicit StartupWorld(bool withMainMenu = true) {
        failTests(driver);
        world.scenes().add(std::string(game::scene::kStartup), content::buildStartupScene);
        if (withMainMenu)
            world.scenes().add(std::string(game::scene::kMainMenu),
                               [](rt::SceneBuilder& b) { b.object("Menu"); });
    }
    // The player launches the game: the start-up scene is on screen after one frame.
    void launch() {
        world.scenes().load(0);
        driver.tick();
    }
    rt::World world;
    rt::Driver driver{world};
};

}  // namespace startup_test
