/*
 * Loads the game's test drive scene into a fresh world for each test and plays it frame by frame:
 * the opening state, the route to the first checkpoint, a minute of traffic and the restart
 * button. SetUp registers scenes and classes before it loads, ticks twice and only then looks up
 * the player's vehicle, which the tests read. The tests act through the world's key input, a
 * button click or the traffic density, then run frames and check the result.
 */
#include "content/catalogue.h"
#include "content/test_drive_scene.h"
#include "level/arrow_script.h"
#include "level/hud_camera_script.h"
#include "platform/drive/chase_camera.h"
#include "platform/drive/traffic_light.h"
#include "platform/drive/traffic_system.h"
#include "platform/drive/vehicle_sounds.h"
#include "vehicle_fixture.h"

namespace vehicle_test {
namespace {

class TestDriveScene : public ::testing::Test {
protected:
    rt::World world;
    rt::VehicleController* vehicle = nullptr;

    void SetUp() override {
        content::addScenes(world.scenes());
        content::registerClasses(world.classes());
        world.scenes().load(content::kTestDriveScene);
        world.tick(kFrame);
        world.tick(kFrame);
        vehicle = world.findObjectOfType<rt::VehicleController>();
        ASSERT_NE(vehicle, nullptr);
    }
    void run(float seconds) {
        // Rounds to whole frames: 0.1 s gives 6 and 60 s gives 3600. Less than half a frame runs
        // nothing.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) world.tick(kFrame);
    }
};

TEST_F(TestDriveScene, OpensWithADrivableAmbulanceTrafficAndLights) {
    EXPECT_EQ(world.scenes().current(), content::kTestDriveScene);
    EXPECT_EQ(vehicle->object().tag(), "Player");
    EXPECT_NE(world.find("All Audio Sources"), nullptr);
    auto* traffic = world.findObjectOfType<rt::TrafficSystem>();
    ASSERT_NE(traffic, nullptr);
    EXPECT_GT(traffic->carCount(), 15);
    EXPECT_NE(world.findObjectOfType<rt::TrafficLight>(), nullptr);
    auto* chase = world.findObjectOfType<rt::ChaseCamera>();
    ASSERT_NE(chase, nullptr);
    EXPECT_EQ(chase->target.get(), &vehicle->object());
    // SetUp loaded the scene in this same world, so complaints logged while loading count here
    // too.
    for (const auto& line : world.log().lines()) EXPECT_NE(line.level, rt::LogLevel::Error) << line.text;
    for (const auto& line : world.log().lines()) EXPECT_NE(line.level, rt::LogLevel::Warning) << line.text;
}

TEST_F(TestDriveScene, DrivingEastFromTheSquareReachesTheFirstCheckpoint) {
    world.findObjectOfType<rt::TrafficSystem>()->SetDensity(0);  // an empty road: this is about the route
    run(1);
    rt::Vec3 start = vehicle->object().position();
    EXPECT_EQ(vehicle->groundedWheels(), 4);
    auto* arrow = world.findObjectOfType<game::ArrowScript>();
    ASSERT_NE(arrow, nullptr);
    // The key stays down through the loop below, at most 1200 frames (20 s), with no steering
    // pressed.
    world.input().press(rt::Key::Up);
    // Keep to the middle street until the first checkpoint has been passed.
    for (int i = 0; i < 20 * 60 && arrow->WPindexPointer == 0; ++i) world.tick(kFrame);
    world.input().release(rt::Key::Up);
    EXPECT_EQ(arrow->WPindexPointer, 1);
    EXPECT_GT(vehicle->object().position().x, start.x + 60);
    // 0.95 is the cosine of about 18 degrees, the most the vehicle may lean.
    EXPECT_GT(vehicle->object().transform().up().y, 0.95f);
    EXPECT_FALSE(world.find("Checkpoints/Checkpoint 1")->activeSelf());
}

TEST_F(TestDriveScene, AMinuteOfTrafficStaysOnTheGroundAndFinite) {
    run(60);
    auto* traffic = world.findObjectOfType<rt::TrafficSystem>();
    int moving = 0;
    for (const auto& car : traffic->cars()) {
        EXPECT_TRUE(car->object().position().finite());
        EXPECT_NEAR(car->object().position().y, 0.0f, 0.01f);
        moving += car->speed > 1;
    }
    // Integer division: with 20 cars the bound is 6, so at least 7 must be moving.
    EXPECT_GT(moving, traffic->carCount() / 3);
    EXPECT_TRUE(vehicle->object().position().finite());
}

TEST_F(TestDriveScene, RestartLoadsTheSceneAgain) {
    run(0.5f);
    rt::Button* restart = world.find("Canvas/Restart")->getComponent<rt::Button>();
    ASSERT_TRUE(restart->pressable());
    restart->click();
    run(0.1f);
    // Looked up anew, because `vehicle` still points at the object SetUp found before the reload.
    EXPECT_NEAR(world.findObjectOfType<rt::VehicleController>()->object().position().x, -30.0f, 0.05f);
}

}  // namespace
}  // namespace vehicle_test
