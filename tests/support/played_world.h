// A headless world played the way a player plays it: a driver whose failed taps fail the test, and a
// finger that presses any object's centre.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "platform/driver.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace test_support {

// Turns the driver's failures into test failures.
inline void failTests(rt::Driver& driver) {
    driver.setFailureHandler([](const std::string& expected, const std::string& found) {
        ADD_FAILURE() << "expected " << expected << ", found " << found;
    });
}

// A finger on the centre of the object at `path`, pressed and lifted before the next frame: the press
// reaches whatever is on top there, which may not be that object.
inline void touch(rt::Driver& driver, std::string_view path) {
    rt::World& world = driver.world();
    rt::SceneObject* target = world.find(path);
    if (!target) throw std::runtime_error("no object at " + std::string(path));
    rt::Vec2 centre = world.ui().restingRect(*target).center();
    world.input().pressPointer(centre);
    world.input().releasePointer(centre);
    driver.tick();
}

class PlayedWorld {
public:
    explicit PlayedWorld(rt::WorldOptions options = {}) : world(std::move(options)) { failTests(driver); }
    rt::SceneObject& at(std::string_view path) {
        rt::SceneObject* o = world.find(path);
        if (!o) throw std::runtime_error("no object at " + std::string(path));
        return *o;
    }
    void touch(std::string_view path) { test_support::touch(driver, path); }

    rt::World world;
    rt::Driver driver{world};
};

}  // namespace test_support
