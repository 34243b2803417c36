// The autopilot gets itself out of a wedge: with a wall across its lane that it cannot see (as road works
// reaching into the street once did), and the traffic queueing behind it, it backs off and steers round
// through the other lane instead of standing until the clock runs out.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "level/route_path.h"
#include "level_scene.h"
#include "platform/physics/collider.h"
#include "platform/scene_object.h"

namespace level_test {
namespace {

struct Wedge {
    int level;
    float from;  // metres along the route from which a straight stretch is looked for
    friend std::ostream& operator<<(std::ostream& out, const Wedge& w) {
        return out << "level " << w.level << " from " << w.from << " m";
    }
};

class AutopilotWedge : public ::testing::TestWithParam<Wedge> {};

// The first distance past `from` with the route straight for 20 m either side.
float straightStretch(const game::RoutePath& path, float from) {
    for (float at = from; at < path.length() - 20; at += 2)
        if (rt::dot(path.directionAt(at - 20), path.directionAt(at + 20)) > 0.999f &&
            rt::dot(path.directionAt(at - 10), path.directionAt(at + 10)) > 0.999f)
            return at;
    return -1;
}

TEST_P(AutopilotWedge, BacksOffAndSteersRoundAWallAcrossItsLane) {
    LevelScene game;
    game.startLevel(GetParam().level);
    const game::RoutePath& path =
        game.manager().m_targetThingParent->getComponent<game::MissionRoute>()->path;
    float at = straightStretch(path, GetParam().from);
    ASSERT_GT(at, 0) << "the route has a straight stretch";
    // From the kerb to just past the middle of the lane, as the road works stood.
    rt::Vec3 ahead = path.directionAt(at), right{ahead.z, 0, -ahead.x};
    rt::SceneObject& wall = game.world.createObject("Wall");
    wall.transform().localPosition = path.pointAt(at) + right * 1.1f + rt::Vec3{0, 0.5f, 0};
    wall.transform().localRotation = rt::Quat::lookRotation(ahead);
    wall.transform().localScale = {3.8f, 1, 0.3f};
    wall.addComponent<rt::BoxCollider>();

    game.autopilot(true);
    auto& pilot = *game.world.findObjectOfType<game::Autopilot>();
    bool passed = game.driver.runUntil([&] { return pilot.progress > at + 20; }, 120);
    EXPECT_TRUE(passed) << "still at " << pilot.progress << " m, the wall at " << at << " m, " << pilot.state;
    EXPECT_TRUE(game.world.log().contains(rt::LogLevel::Info, "going round")) << "it had to go round";
}

INSTANTIATE_TEST_SUITE_P(Levels, AutopilotWedge,
                         ::testing::Values(Wedge{20, 40}, Wedge{3, 40}, Wedge{12, 80}),
                         [](const ::testing::TestParamInfo<Wedge>& i) {
                             return "Level" + std::to_string(i.param.level);
                         });

}  // namespace
}  // namespace level_test
