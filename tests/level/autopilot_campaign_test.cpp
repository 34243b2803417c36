// Every level can be finished by the autopilot inside its time limit, driving as a player drives,
// through the level's own traffic, in every ambulance and on several seeds of the traffic: a
// designer who breaks a route, narrows a street or tightens a clock finds out here. One case per
// ambulance and seed, each playing the twenty levels, so that ctest runs them side by side.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>

#include "level_scene.h"

namespace level_test {
namespace {

constexpr int kAmbulances = 6;
constexpr int kSeeds = 7;  // seeds 1 to 7

class AutopilotCampaign : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(AutopilotCampaign, FinishesEveryLevelInsideItsLimitWithRoomToSpare) {
    auto [ambulance, seed] = GetParam();
    for (int level = 1; level <= game::HudCameraScript::kLevels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        LevelScene game;
        game.world.random().seed(static_cast<uint64_t>(seed));
        game.startLevel(level, ambulance);
        ASSERT_TRUE(game.inLevel());
        ASSERT_EQ(game.hud().vehicles.size(), static_cast<size_t>(kAmbulances))
            << "the table has every ambulance";
        float limit = game::HudCameraScript::timeLimit(level);
        game.autopilot(true);
        bool ended = game.driver.runUntil([&] { return !game.outcome().empty(); }, limit + 30);
        ASSERT_TRUE(ended) << "never ended";
        EXPECT_EQ(game.outcome(), "LevelComplete");
        int left = game.prefs().getInt(game::key::kTime);
        std::printf("ambulance %d, seed %d, level %d: %s, %d s of %d left\n", ambulance + 1, seed, level,
                    game.outcome().c_str(), left, static_cast<int>(limit));
        // A player is slower than the autopilot: it must leave a good part of the clock in the first
        // ambulance on the first seed, and some of it whatever the ambulance and the traffic's queues.
        float room = ambulance == 0 && seed == 1 ? 0.2f : 0.05f;
        EXPECT_GE(left, limit * room) << "too tight";
        EXPECT_EQ(game.prefs().getInt(game::key::kTake001), 1);
        game.driver.runUntil([&] { return !game.inLevel(); }, 2);
        EXPECT_EQ(game.world.scenes().current(), "Game Over");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryAmbulanceAndSeed, AutopilotCampaign,
                         ::testing::Combine(::testing::Range(0, kAmbulances),
                                            ::testing::Range(1, kSeeds + 1)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& i) {
                             return "Ambulance" + std::to_string(std::get<0>(i.param) + 1) + "Seed" +
                                    std::to_string(std::get<1>(i.param));
                         });

}  // namespace
}  // namespace level_test
