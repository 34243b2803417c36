// The autopilot drives as a player does, the pedals on the keys and its own hands on the steering wheel;
// switched off, it hands both back: the ambulance rolls on straight and the player's keys steer again.
#include <gtest/gtest.h>

#include <cmath>

#include "level_scene.h"
#include "platform/drive/vehicle_controller.h"

namespace level_test {
namespace {

TEST(AutopilotHands, SwitchedOffItHandsTheKeysAndTheWheelBack) {
    LevelScene game;
    game.startLevel(1);
    auto& vehicle = *game.vehicle().getComponent<rt::VehicleController>();
    game.autopilot(true);
    ASSERT_TRUE(game.driver.runUntil(
        [&] { return std::fabs(vehicle.steering()) > 0.2f && vehicle.input().throttle > 0; }, 60))
        << "it takes a bend under way";
    game.autopilot(false);
    game.driver.run(0.3);
    EXPECT_EQ(vehicle.input().steer, 0);
    EXPECT_EQ(vehicle.input().throttle, 0);
    EXPECT_EQ(vehicle.steering(), 0) << "the wheels are back in the middle";
    game.world.input().press(rt::Key::Right);
    game.driver.run(0.3);
    EXPECT_EQ(vehicle.input().steer, 1) << "the player's key steers";
    EXPECT_GT(vehicle.steering(), 0);
}

}  // namespace
}  // namespace level_test
