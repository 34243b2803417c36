/*
 * Drives a van into a wall at two speeds and checks that the faster hit throws over twice as many
 * sparks, within the component's maximum. Both hits happen in one world, so each ends by clearing
 * its wall and standing the van still near its start before the next begins.
 */
#include "level/crash_sparks.h"
#include "level_fixture.h"
#include "platform/drive/vehicle_builder.h"
#include "platform/drive/vehicle_controller.h"

namespace level_test {
namespace {

// A van on flat ground driven into a wall at a speed.
class CrashSparksTest : public LevelWorld {
protected:
    rt::VehicleController* van = nullptr;
    game::CrashSparks* sparks = nullptr;

    void SetUp() override {
        rt::SceneObject& ground = object("Ground", {0, -0.5f, 0});
        ground.addComponent<rt::BoxCollider>().size = {400, 1, 800};
        van = &rt::makeVehicle(world, "Van");
        sparks = &van->object().addComponent<game::CrashSparks>();
        run(1);
    }
    // The sparks thrown by a hit at `kmh`.
    int hitAt(float kmh) {
        world.input().press(rt::Key::Up);
        EXPECT_TRUE(runUntil(kmh)) << kmh;
        world.input().release(rt::Key::Up);
        // With the wall 1 deep, its near face is 5.5 ahead of the van's position, so little speed
        // is lost before the hit.
        rt::SceneObject& wall = object("Wall", van->object().position() + rt::Vec3{0, 1.5f, 6});
        wall.addComponent<rt::BoxCollider>().size = {40, 3, 1};
        int before = sparks->thrown;
        int crashes = van->crashes();
        // Gives up after 120 frames; a hit that never came would return 0 and fail the caller's
        // check.
        for (int i = 0; i < 120 && van->crashes() == crashes; ++i) frames(1);
        frames(1);
        int thrown = sparks->thrown - before;
        // Holds only if no spark from an earlier hit still burns, since burning is a total and
        // thrown a difference.
        EXPECT_EQ(sparks->burning, thrown) << kmh;
        run(1);
        EXPECT_EQ(sparks->burning, 0) << kmh;
        wall.setActive(false);
        van->object().transform().setPosition({0, van->object().position().y, 0});
        van->object().getComponent<rt::Rigidbody>()->setVelocity({});
        run(1);
        return thrown;
    }
    bool runUntil(float kmh) {
        for (int i = 0; i < 1200; ++i) {
            if (van->speed() >= kmh) return true;
            frames(1);
        }
        return false;
    }
};

TEST_F(CrashSparksTest, AHarderHitThrowsMoreSparksAndTheyBurnOut) {
    EXPECT_EQ(sparks->thrown, 0);  // driving on throws none
    int gentle = hitAt(20);
    int hard = hitAt(70);
    EXPECT_GT(gentle, 0);
    EXPECT_GT(hard, 2 * gentle);
    EXPECT_LE(hard, sparks->maxSparks);
}

}  // namespace
}  // namespace level_test
