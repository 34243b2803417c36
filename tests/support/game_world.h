// A headless world with the whole game in it, as the front end makes it: the scene list, the classes and
// the names the game declares.
#pragma once

#include <string>
#include <vector>

#include "content/catalogue.h"
#include "support/played_world.h"

namespace test_support {

class GameWorld : public test_support::PlayedWorld {
public:
    GameWorld() {
        content::addScenes(world.scenes());
        content::registerClasses(world.classes());
        content::declareNames(world.names());
    }
    // The scene taken over, its objects awake and started.
    void open(const std::string& scene) {
        world.scenes().load(scene);
        driver.tick();
    }
};

inline std::vector<std::string> sceneNames() {
    rt::World world;
    content::addScenes(world.scenes());
    std::vector<std::string> names;
    for (int i = 0; i < world.scenes().count(); ++i) names.push_back(world.scenes().nameAt(i));
    return names;
}

}  // namespace test_support
