// A headless world playing the start-up scene, with a stand-in main menu at position 1 of the scene
// list so that the hand-over can be watched without the real menu's own behaviour.
#pragma once

#include <string>
#include <string_view>

#include "content/startup_scene.h"
#include "platform/world.h"
#include "progress/scene_names.h"
#include "support/played_world.h"

namespace startup_test {

constexpr float kFrame = rt::Driver::kFrameSeconds;

using test_support::failTests;
using test_support::touch;

class StartupWorld : public test_support::PlayedWorld {
public:
    // `withMainMenu`: whether position 1 of the scene list exists yet.
    explicit StartupWorld(bool withMainMenu = true) {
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
};

}  // namespace startup_test
