// A world with the whole game in it, as the front end makes it: the scene list, the classes, the names,
// and a stored state in which every scene can be opened (the first level chosen).
#pragma once

#include <string>
#include <vector>

#include "content/catalogue.h"
#include "progress/keys.h"
#include "support/played_world.h"

namespace content_test {

class GameWorld : public test_support::PlayedWorld {
public:
    GameWorld() {
        content::addScenes(world.scenes());
        content::registerClasses(world.classes());
        content::declareNames(world.names());
        world.prefs().setInt(game::key::kLevel, 1);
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

}  // namespace content_test
